# The one-definition check on a fixture of two libraries, in both of the build's ways of running it: the link
# under the check fails, naming the type, once both records share a name, and succeeds while each has its own; the
# program linked as usual beside it (continuous integration) links and counts right either way.
# cmake -DFIXTURE=<folder> -DWORK=<folder> -DCMAKE_DIR=<folder> -DCXX=<compiler> [-DLINKER_FLAGS=...] -P OdrCheckTest.cmake
foreach(mode IN ITEMS every product)
    foreach(planted IN ITEMS ON OFF)
        set(build ${WORK}/${mode}-planted-${planted})
        file(REMOVE_RECURSE ${build})
        execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${build} -G Ninja -DCMAKE_BUILD_TYPE=Release
                -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}" -DORVANEL_CMAKE_DIR=${CMAKE_DIR}
                -DPLANTED=${planted} -DMODE=${mode}
            RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(configured)
            message(FATAL_ERROR "The fixture does not configure (${mode}):\n${output}")
        endif()
        if(mode STREQUAL "product")
            # The program as the tests would run it, alone: no check in its link.
            execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target PackageCount
                RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
            if(failed OR output MATCHES "One Definition Rule")
                message(FATAL_ERROR "The program's own link (${mode}, planted ${planted}) was not a plain one:\n${output}")
            endif()
            execute_process(COMMAND ${build}/PackageCount RESULT_VARIABLE wrong)
            if(wrong)
                message(FATAL_ERROR "The program linked as usual counts wrong: ${wrong}")
            endif()
        endif()
        # The product's check links stand apart from the default build, in the target the test command builds.
        set(targets all)
        if(mode STREQUAL "product")
            list(APPEND targets odr-check)
        endif()
        execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --target ${targets}
            RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(planted)
            if(NOT failed)
                message(FATAL_ERROR "Two definitions of Package linked into one program (${mode}):\n${output}")
            endif()
            if(NOT output MATCHES "type [^ ]*struct Package[^ ]* violates the C\\+\\+ One Definition Rule")
                message(FATAL_ERROR "The link failed for another reason than the two definitions (${mode}):\n${output}")
            endif()
        else()
            if(failed)
                message(FATAL_ERROR "Distinct records failed the check (${mode}):\n${output}")
            endif()
            execute_process(COMMAND ${build}/PackageCount RESULT_VARIABLE wrong)
            if(wrong)
                message(FATAL_ERROR "The program linked under the check counts wrong (${mode}): ${wrong}")
            endif()
        endif()
    endforeach()
endforeach()
