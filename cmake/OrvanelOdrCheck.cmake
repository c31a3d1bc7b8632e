# The one-definition check: compiled for link-time optimisation, every object carries GCC's description of the
# classes, enums and templates it uses, and a link under the check compares them. A type defined two different
# ways in one program (same name, other members or layout) fails that link, naming both definitions, where a plain
# link would keep one of its inline functions and run it on the other's objects.
#
# ORVANEL_ODR_CHECK (the odr preset, scripts/check-odr.sh): every program is linked under the check; the code
# linked is not the other builds': a check only.
# ORVANEL_ODR_PRODUCT (the ci preset): the product's own objects carry the description beside their code (a few
# per cent more compile time), every program links their code as usual, and orvanel_odr_check(<program>) adds a
# second link of a product program under the check, into odr-check/, never run: a leaf of the build that no test
# program waits for.

set(ORVANEL_ODR_LTO_JOBS "auto" CACHE STRING "Compile jobs of each link under the one-definition check (auto: one per processor)")
# Not optimised: the check is in the reading of the objects, and the program is never run.
set(ORVANEL_ODR_LINK_OPTIONS -flto=${ORVANEL_ODR_LTO_JOBS} -O0 -Wodr -Werror=odr)
set(ORVANEL_ODR_COMPILE_OPTIONS -flto=auto -ffat-lto-objects)
if(ORVANEL_ODR_CHECK)
    set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ON)
    add_link_options(-Wodr -Werror=odr)
elseif(ORVANEL_ODR_PRODUCT)
    set(ORVANEL_ODR_TWINS ON)
    add_compile_options(${ORVANEL_ODR_COMPILE_OPTIONS})
    # A plain link takes the code of such an object, not its description.
    add_link_options($<$<NOT:$<BOOL:$<TARGET_PROPERTY:ORVANEL_ODR_LINK>>>:-fno-lto>)
    # One check link at a time: each runs as many compile jobs as there are processors.
    set_property(GLOBAL APPEND PROPERTY JOB_POOLS orvanel_odr_link=1)
endif()

# The objects of the targets of this folder and those below it carry no description (test and benchmark
# programs): they are not checked, and the description would make them several times larger.
macro(orvanel_odr_not_checked)
    if(ORVANEL_ODR_TWINS)
        get_directory_property(options COMPILE_OPTIONS)
        list(REMOVE_ITEM options ${ORVANEL_ODR_COMPILE_OPTIONS})
        set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options}")
    endif()
endmacro()

# orvanel_odr_check(<program>...): each program linked once more under the check, from the same objects and its
# own sources, into odr-check/<program>-odr (a name of its own: a twin named as the program would take the
# program's build target name).
function(orvanel_odr_check)
    if(NOT ORVANEL_ODR_TWINS)
        return()
    endif()
    foreach(program IN LISTS ARGN)
        set(twin odr-check-${program})
        get_target_property(sources ${program} SOURCES)
        get_target_property(folder ${program} SOURCE_DIR)
        list(TRANSFORM sources PREPEND ${folder}/ REGEX "^[^/$]")
        add_executable(${twin} ${sources})
        foreach(property IN ITEMS INCLUDE_DIRECTORIES COMPILE_DEFINITIONS COMPILE_OPTIONS LINK_LIBRARIES
                LINK_OPTIONS AUTOMOC)
            get_target_property(value ${program} ${property})
            if(value)
                set_property(TARGET ${twin} PROPERTY ${property} "${value}")
            endif()
        endforeach()
        set_target_properties(${twin} PROPERTIES ORVANEL_ODR_LINK ON OUTPUT_NAME ${program}-odr
            RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/odr-check JOB_POOL_LINK orvanel_odr_link)
        target_link_options(${twin} PRIVATE ${ORVANEL_ODR_LINK_OPTIONS})
        # What the program's sources wait for (a generated header) the twin's copies of them wait for too.
        get_target_property(waits ${program} MANUALLY_ADDED_DEPENDENCIES)
        if(waits)
            add_dependencies(${twin} ${waits})
        endif()
    endforeach()
endfunction()
