# Unity builds: a target's sources compiled a few at a time in one translation unit, which parses the precompiled
# header, the project's headers and their template instantiations once per group instead of once per source (most
# of a source's compile time at these optimisation levels). Sources join a group only where none of them can see a
# file-scope name of another (cmake/UnityGroups.py); the others compile alone. Off by default: a change to one source
# recompiles its whole group, and a source that lacks an include another of its group has compiles only there, so the
# default and run presets, which compile each source alone, are where a missing include shows.
#
#   orvanel_unity(<target> <largest group>)   marks a target
#   orvanel_unity_groups()                    once every target is defined: shares their sources out

option(ORVANEL_UNITY "Compile the sources of the libraries and test programs in groups" OFF)

function(orvanel_unity target largest)
    if(ORVANEL_UNITY)
        set_property(GLOBAL APPEND PROPERTY ORVANEL_UNITY_TARGETS "${target}=${largest}")
    endif()
endfunction()

function(orvanel_unity_groups)
    get_property(marked GLOBAL PROPERTY ORVANEL_UNITY_TARGETS)
    if(NOT marked)
        return()
    endif()
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(manifest "")
    foreach(entry IN LISTS marked)
        string(REPLACE "=" ";" entry "${entry}")
        list(GET entry 0 target)
        list(GET entry 1 largest)
        get_target_property(sources ${target} SOURCES)
        get_target_property(folder ${target} SOURCE_DIR)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<" OR NOT source MATCHES "\\.(cpp|cc|cxx)$")
                continue()
            endif()
            cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${folder}" NORMALIZE OUTPUT_VARIABLE path)
            cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${path}" NORMALIZE inside)
            cmake_path(IS_PREFIX PROJECT_BINARY_DIR "${path}" NORMALIZE generated)
            if(NOT inside OR generated OR NOT EXISTS "${path}")
                continue()
            endif()
            # A source with flags of its own compiles alone anyway.
            set(own FALSE)
            foreach(property COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
                    SKIP_UNITY_BUILD_INCLUSION HEADER_FILE_ONLY GENERATED)
                get_source_file_property(value "${source}" TARGET_DIRECTORY ${target} ${property})
                if(value)
                    set(own TRUE)
                endif()
            endforeach()
            if(NOT own)
                string(APPEND manifest "${target}\t${largest}\t${path}\n")
            endif()
        endforeach()
    endforeach()
    set(folder "${PROJECT_BINARY_DIR}/unity")
    file(WRITE "${folder}/manifest.txt" "${manifest}")
    # The compiler tells what an outside header declares; what the precompiled standard headers declare, every
    # source sees already.
    set(standard "")
    if(ORVANEL_PCH)
        foreach(header IN LISTS ORVANEL_PCH_STD)
            string(REGEX REPLACE "^<(.*)>$" "\\1" header "${header}")
            list(APPEND standard "${header}")
        endforeach()
    endif()
    execute_process(
        COMMAND "${Python3_EXECUTABLE}" "${PROJECT_SOURCE_DIR}/cmake/UnityGroups.py" "${PROJECT_SOURCE_DIR}"
                "${folder}/manifest.txt" "${folder}/groups.txt" "${CMAKE_CXX_COMPILER}" ${standard}
        RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "cmake/UnityGroups.py could not share the sources out into unity groups")
    endif()
    file(STRINGS "${folder}/groups.txt" rows ENCODING UTF-8)
    foreach(row IN LISTS rows)
        string(REPLACE "\t" ";" row "${row}")
        list(GET row 0 target)
        list(GET row 1 source)
        list(GET row 2 group)
        set_source_files_properties("${source}" TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "${group}")
        set_property(GLOBAL APPEND PROPERTY ORVANEL_UNITY_GROUPED ${target})
    endforeach()
    get_property(grouped GLOBAL PROPERTY ORVANEL_UNITY_GROUPED)
    list(REMOVE_DUPLICATES grouped)
    foreach(target IN LISTS grouped)
        # GCC takes a type of an anonymous namespace in a class of an included source for one from a header.
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP
            UNITY_BUILD_CODE_BEFORE_INCLUDE "#pragma GCC diagnostic ignored \"-Wsubobject-linkage\"")
    endforeach()
endfunction()
