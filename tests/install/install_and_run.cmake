# Installs the build into PREFIX, then runs the installed host on the installed demo session
# from a folder of its own, as a person who installed it would.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BINARY_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(installed bin/gaugewren-host lib/gaugewren/plug-ins/Gaugewren.aip
        share/applications/gaugewren-host.desktop share/icons/hicolor/32x32/apps/gaugewren-host.png
        share/doc/Gaugewren/README.md share/doc/Gaugewren/session-scripts.md)
    if(NOT EXISTS ${PREFIX}/${installed})
        message(FATAL_ERROR "not installed: ${installed}")
    endif()
endforeach()

set(work ${PREFIX}/work)
file(MAKE_DIRECTORY ${work}/out) # the demo writes its picture there, as run.sh prepares it
file(COPY ${PREFIX}/share/doc/Gaugewren/examples DESTINATION ${work})
execute_process(COMMAND ${PREFIX}/bin/gaugewren-host run examples/demo.session --log demo.log
                WORKING_DIRECTORY ${work} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed host failed on the demo session: ${result}")
endif()
file(READ ${work}/demo.log log)
if(NOT log MATCHES "\"selector\":\"Startup\"")
    message(FATAL_ERROR "the installed host did not start the module: ${work}/demo.log")
endif()
if(NOT EXISTS ${work}/out/demo.png)
    message(FATAL_ERROR "the demo session wrote no picture")
endif()
