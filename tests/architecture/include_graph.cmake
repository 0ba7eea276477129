cmake_minimum_required(VERSION 3.25)
# Which folder may include which: the module sees only the host interface and itself, the
# host never sees the module, the build tools never see the host, and inside the host the
# layers below the window never see it. Inside the module no two folders may depend on each
# other, however indirectly, so that each can be read from the bottom up. Run as a test with
# -DSOURCE_DIR=<the repository>.
set(rules
    # folder       | allowed first folders of its quoted includes
    "hostapi|hostapi"
    "plugin|hostapi shell geometry view snapping display artwork tool prefsdialog entry"
    "host|host hostapi"
    "apps|host hostapi apps"
    "tools|tools hostapi")
set(forbidden
    # folder        | folders none of its quoted includes may lie in
    "host/session|host/ui"
    "host/rendering|host/ui"
    "host/editing|host/ui"
    "host/readout|host/ui")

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

# The edges between module folders, each with the first include that makes it.
set(module_folders "")
quoted_includes(plugin pairs)
foreach(pair ${pairs})
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 shown)
    list(GET pair 1 included)
    string(REGEX REPLACE "/.*" "" first "${included}")
    if(shown MATCHES "^plugin/([^/]+)/" AND NOT first STREQUAL "hostapi")
        set(from ${CMAKE_MATCH_1})
        if(NOT first STREQUAL from AND NOT first IN_LIST uses_${from})
            list(APPEND module_folders ${from} ${first})
            list(APPEND uses_${from} ${first})
            set(why_${from}_${first} "${shown} includes \"${included}\"")
        endif()
    endif()
endforeach()

# A folder that reaches itself through the folders it includes closes a cycle; the shortest
# path back, each step with the include that makes it, tells where to cut it.
list(REMOVE_DUPLICATES module_folders)
foreach(start ${module_folders})
    set(queue ${uses_${start}})
    set(seen ${uses_${start}})
    foreach(next ${uses_${start}})
        set(came_${next} ${start})
    endforeach()
    while(queue)
        list(POP_FRONT queue at)
        if(at STREQUAL start)
            set(cycle "")
            set(step ${start})
            while(TRUE)
                set(before ${came_${step}})
                string(PREPEND cycle "\n    ${why_${before}_${step}}")
                set(step ${before})
                if(step STREQUAL start)
                    break()
                endif()
            endwhile()
            string(APPEND problems "\n  plugin folders in a cycle through ${start}:${cycle}")
            break()
        endif()
        foreach(next ${uses_${at}})
            if(NOT next IN_LIST seen)
                list(APPEND seen ${next})
                list(APPEND queue ${next})
                set(came_${next} ${at})
            endif()
        endforeach()
    endwhile()
    foreach(folder ${module_folders})
        unset(came_${folder})
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "includes that cross a boundary:${problems}")
endif()
