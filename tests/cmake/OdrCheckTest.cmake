# The one-definition check on a fixture of two libraries: the link fails, naming the type, once both records share a
# name, and succeeds while each has its own.
# cmake -DFIXTURE=<folder> -DWORK=<folder> -DCMAKE_DIR=<folder> -DCXX=<compiler> [-DLINKER_FLAGS=...] -P OdrCheckTest.cmake
foreach(planted IN ITEMS ON OFF)
    set(build ${WORK}/planted-${planted})
    file(REMOVE_RECURSE ${build})
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${FIXTURE} -B ${build} -G Ninja -DCMAKE_BUILD_TYPE=Release
            -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_EXE_LINKER_FLAGS=${LINKER_FLAGS}" -DORVANEL_CMAKE_DIR=${CMAKE_DIR}
            -DPLANTED=${planted}
        RESULT_VARIABLE configured OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(configured)
        message(FATAL_ERROR "The fixture does not configure:\n${output}")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} --build ${build}
        RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(planted)
        if(NOT failed)
            message(FATAL_ERROR "Two definitions of Package linked into one program:\n${output}")
        endif()
        if(NOT output MATCHES "type [^ ]*struct Package[^ ]* violates the C\\+\\+ One Definition Rule")
            message(FATAL_ERROR "The link failed for another reason than the two definitions:\n${output}")
        endif()
    else()
        if(failed)
            message(FATAL_ERROR "Distinct records failed the check:\n${output}")
        endif()
        execute_process(COMMAND ${build}/PackageCount RESULT_VARIABLE wrong)
        if(wrong)
            message(FATAL_ERROR "The program linked under the check counts wrong: ${wrong}")
        endif()
    endif()
endforeach()
