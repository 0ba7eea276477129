cmake_minimum_required(VERSION 3.25)
# Which folder may include which: the module sees only the host interface and itself, the
# host never sees the module, and the build tools never see the host. Run as a test with
# -DSOURCE_DIR=<the repository>.
set(rules
    # folder       | allowed first folders of its quoted includes
    "hostapi|hostapi"
    "plugin|hostapi shell geometry snapping tool display artwork prefsdialog"
    "host|host hostapi"
    "apps|host hostapi apps"
    "tools|tools hostapi")
set(problems "")
foreach(rule ${rules})
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 allowed)
    string(REPLACE " " ";" allowed "${allowed}")
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file ${files})
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
            string(REGEX REPLACE "/.*" "" first "${included}")
            if(NOT first IN_LIST allowed)
                file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
                string(APPEND problems "\n  ${shown} includes \"${included}\"")
            endif()
        endforeach()
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "includes that cross a boundary:${problems}")
endif()
