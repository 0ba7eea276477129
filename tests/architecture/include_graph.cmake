cmake_minimum_required(VERSION 3.25)
# Which folder may include which: the module sees only the host interface and itself, the
# host never sees the module, the build tools never see the host, and inside the host the
# layers below the window never see it. Run as a test with -DSOURCE_DIR=<the repository>.
set(rules
    # folder       | allowed first folders of its quoted includes
    "hostapi|hostapi"
    "plugin|hostapi shell geometry snapping tool display artwork prefsdialog"
    "host|host hostapi"
    "apps|host hostapi apps"
    "tools|tools hostapi")
set(forbidden
    # folder        | folders none of its quoted includes may lie in
    "host/rendering|host/ui")

# The quoted includes of every source file under folder, as "file|included" pairs.
function(quoted_includes folder out)
    set(found "")
    file(GLOB_RECURSE files ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
    foreach(file ${files})
        file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
        file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
        foreach(line ${lines})
            string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" included "${line}")
            list(APPEND found "${shown}|${included}")
        endforeach()
    endforeach()
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(problems "")
foreach(rule ${rules} ${forbidden})
    string(REPLACE "|" ";" parts "${rule}")
    list(GET parts 0 folder)
    list(GET parts 1 listed)
    string(REPLACE " " ";" listed "${listed}")
    set(refusing OFF)
    if(rule IN_LIST forbidden)
        set(refusing ON)
    endif()
    quoted_includes(${folder} pairs)
    foreach(pair ${pairs})
        string(REPLACE "|" ";" pair "${pair}")
        list(GET pair 0 shown)
        list(GET pair 1 included)
        set(crossing OFF)
        if(refusing)
            foreach(below ${listed})
                string(FIND "${included}" "${below}/" at)
                if(at EQUAL 0)
                    set(crossing ON)
                endif()
            endforeach()
        else()
            string(REGEX REPLACE "/.*" "" first "${included}")
            if(NOT first IN_LIST listed)
                set(crossing ON)
            endif()
        endif()
        if(crossing)
            string(APPEND problems "\n  ${shown} includes \"${included}\"")
        endif()
    endforeach()
endforeach()
if(problems)
    message(FATAL_ERROR "includes that cross a boundary:${problems}")
endif()
