# The Windows module is a 32-bit library whose only export is PluginMain, that needs no
# MinGW runtime DLL beside it, and whose own objects import no allocation function (the C
# runtime's start-up code linked into the file does, so the objects are what is checked).
# cmake -DOBJDUMP=... -DNM=... -DMODULE=Gaugewren.aip -DOBJECTS=a.a|b.obj -P check_module_file.cmake

function(fail text)
    message(FATAL_ERROR "${MODULE}: ${text}")
endfunction()

execute_process(COMMAND ${OBJDUMP} -p ${MODULE} OUTPUT_VARIABLE headers RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    fail("objdump -p failed")
endif()
if(NOT headers MATCHES "file format pei-i386" OR NOT headers MATCHES "Magic[ \t]+010b[ \t]+\\(PE32\\)")
    fail("is not a 32-bit (PE32, i386) library")
endif()

# The names listed in the export table, one "[ n] name" line each below its heading.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([ \t]+\\[[ 0-9]+\\] [^\n]+\n)*)" table
       "${headers}")
string(REGEX MATCHALL "\\] [^\n]+" entries "${CMAKE_MATCH_1}")
list(TRANSFORM entries REPLACE "^\\] " "")
if(NOT entries STREQUAL "PluginMain")
    fail("exports '${entries}', not PluginMain alone")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" dlls "${headers}")
list(TRANSFORM dlls REPLACE "^DLL Name: " "")
message(STATUS "exports: ${entries}; imports from: ${dlls}")
foreach(dll ${dlls})
    # libgcc_s_*, libstdc++-6, libwinpthread-1: the MinGW runtime, not on a user's machine.
    if(dll MATCHES "^lib")
        fail("needs the MinGW runtime DLL ${dll}")
    endif()
endforeach()

string(REPLACE "|" ";" objects "${OBJECTS}")
execute_process(COMMAND ${NM} --undefined-only ${objects} OUTPUT_VARIABLE undefined
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    fail("nm failed on ${objects}")
endif()
# 32-bit Windows names carry a leading underscore: _malloc, __Znwj (operator new).
string(REGEX MATCHALL "[ \t]U[ \t]+_(malloc|calloc|realloc|_Znw[^\n]*|_Zna[^\n]*)\n" allocations
       "${undefined}")
if(allocations)
    fail("its own objects import allocation functions: ${allocations}")
endif()
string(REGEX MATCHALL "[ \t]U[ \t]" imports "${undefined}")
list(LENGTH imports importCount)
if(importCount EQUAL 0)
    fail("no undefined symbols read from ${objects}")
endif()
message(STATUS "${importCount} undefined symbols in the module's objects, no allocation among them")
