# The release the package describes, from its release notes (the AppStream file's newest release): the manual pages
# carry its date, and its version must be the project's.
file(STRINGS ${PROJECT_SOURCE_DIR}/packaging/com.orvanel.app.metainfo.xml.in ORVANEL_RELEASE_LINE
    REGEX "<release version=" LIMIT_COUNT 1)
if(NOT ORVANEL_RELEASE_LINE MATCHES "version=\"([^\"]+)\" date=\"([0-9]+-[0-9]+-[0-9]+)\"")
    message(FATAL_ERROR "packaging/com.orvanel.app.metainfo.xml.in names no release with its date")
endif()
set(ORVANEL_RELEASE_VERSION ${CMAKE_MATCH_1})
set(ORVANEL_RELEASE_DATE ${CMAKE_MATCH_2})
if(NOT ORVANEL_RELEASE_VERSION STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "The newest release notes are of ${ORVANEL_RELEASE_VERSION}, the project is ${PROJECT_VERSION}")
endif()

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(ORVANEL_MANUAL_DIR ${CMAKE_BINARY_DIR}/manuals)

# orvanel_manual(<target> <program>)
# The manual page of <program> and its --help text, both from packaging/man/<program>.manual: the page goes to
# ${ORVANEL_MANUAL_DIR}/<program>.1 (installed by packaging/), the text into the header "<program>-usage.h" that
# <target>'s sources include.
function(orvanel_manual target program)
    set(source ${PROJECT_SOURCE_DIR}/packaging/man/${program}.manual)
    set(page ${ORVANEL_MANUAL_DIR}/${program}.1)
    set(usage ${ORVANEL_MANUAL_DIR}/include/${program}-usage.h)
    add_custom_command(OUTPUT ${page} ${usage}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ORVANEL_MANUAL_DIR}/include
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/packaging/manual.py ${source} --page ${page}
                --usage ${usage} --version ${PROJECT_VERSION} --date ${ORVANEL_RELEASE_DATE}
        DEPENDS ${source} ${PROJECT_SOURCE_DIR}/packaging/manual.py
        COMMENT "The manual page and usage of ${program}"
        VERBATIM)
    # A target of this folder carries the command's rule, which <target> (maybe defined in another folder) waits for.
    add_custom_target(${program}-manual DEPENDS ${page} ${usage})
    add_dependencies(${target} ${program}-manual)
    target_include_directories(${target} PRIVATE ${ORVANEL_MANUAL_DIR}/include)
    set_property(GLOBAL APPEND PROPERTY ORVANEL_MANUAL_PAGES ${page})
    set_property(GLOBAL APPEND PROPERTY ORVANEL_MANUAL_TARGETS ${program}-manual)
endfunction()
