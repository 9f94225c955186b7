# tonmira_add_test(<name> SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest executable; every test case runs in its own process, because
# the tuner engine keeps its state process-wide. Programs with the label
# "tsan" are listed for the ThreadSanitizer build (target tonmira_tsan_tests).
function(tonmira_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    gtest_discover_tests(${name}
        DISCOVERY_TIMEOUT 120
        PROPERTIES LABELS "${ARG_LABELS}"
        WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    if("tsan" IN_LIST ARG_LABELS)
        set_property(GLOBAL APPEND PROPERTY TONMIRA_TSAN_PROGRAMS ${name})
    endif()
endfunction()

# tonmira_add_benchmark(<name> SOURCES ... LIBS ...)
function(tonmira_add_benchmark name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# tonmira_add_bundle_module(<target> BUNDLE <folder> OUTPUT_NAME <file> RESOURCES <target>
#                           [WHOLE <static libraries...>] [LIBS <libraries...>]
#                           [EXPORTS <symbols...>]
#                           [REQUIRED <regex>] [FORBIDDEN <regex>])
# A deliverable: a module written as <folder>/Contents/MacOS/<file> (no prefix,
# no suffix), depending on the target that lays out the bundle's resources.
# It holds every object of the WHOLE libraries, whether or not anything in it
# calls them yet; LIBS are linked as usual. With EXPORTS the module's dynamic
# symbol table holds those symbols and nothing else
# (tonmira_module_exports_only), which also pulls them out of LIBS. Outside
# sanitizer builds nothing may stay unresolved. After each link, the module's
# defined symbols (demangled) must match REQUIRED and must not match
# FORBIDDEN, and with EXPORTS its exported ones must be among them.
include(TonmiraPluginModule)
function(tonmira_add_bundle_module target)
    cmake_parse_arguments(ARG "" "BUNDLE;OUTPUT_NAME;RESOURCES;FORBIDDEN" "WHOLE;LIBS;EXPORTS;REQUIRED" ${ARGN})
    # The bindings bring their sources in their libraries; a module needs one of its own.
    set(source ${CMAKE_CURRENT_BINARY_DIR}/${target}-module.cpp)
    file(CONFIGURE OUTPUT ${source}
        CONTENT "// ${target}: the module's code comes from its libraries.\n")
    add_library(${target} MODULE ${source})
    if(ARG_WHOLE)
        list(JOIN ARG_WHOLE "," whole)
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${whole}>")
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    # A library linked whole here and reached again through another one's
    # dependencies is linked whole there too.
    foreach(library IN LISTS ARG_WHOLE)
        set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${library} WHOLE_ARCHIVE)
    endforeach()
    if(ARG_EXPORTS)
        tonmira_module_exports_only(${target} ${ARG_EXPORTS})
    endif()
    set_target_properties(${target} PROPERTIES
        PREFIX ""
        SUFFIX ""
        OUTPUT_NAME ${ARG_OUTPUT_NAME}
        LIBRARY_OUTPUT_DIRECTORY ${ARG_BUNDLE}/Contents/MacOS)
    if(NOT TONMIRA_SANITIZE)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
    add_dependencies(${target} ${ARG_RESOURCES})
    # The rules go by file: lists and regular expressions do not survive a
    # command line whole.
    set(rules ${CMAKE_CURRENT_BINARY_DIR}/${target}-symbol-rules.cmake)
    file(CONFIGURE OUTPUT ${rules}
        CONTENT "set(REQUIRED [==[@ARG_REQUIRED@]==])\nset(FORBIDDEN [==[@ARG_FORBIDDEN@]==])\nset(EXPORTED [==[@ARG_EXPORTS@]==])\n" @ONLY)
    add_custom_command(TARGET ${target} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:${target}> -DRULES=${rules}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckModuleSymbols.cmake
        COMMENT "Checking what ${ARG_OUTPUT_NAME} holds"
        VERBATIM)
endfunction()

# tonmira_add_link_mix_test(<test> PROGRAM <target> FAMILY <symbol> SOURCES <main> PARTS <library>...)
# A test that a program made of parts, each linked to another build of one
# library, fails to link because the builds' markers both define FAMILY
# (core/Shared/QELBuildVariant.h). The program is built only by the test, in
# the build tree, one such test at a time (two builds running in one tree
# would spoil its logs).
function(tonmira_add_link_mix_test test)
    cmake_parse_arguments(ARG "" "PROGRAM;FAMILY" "SOURCES;PARTS" ${ARGN})
    add_executable(${ARG_PROGRAM} EXCLUDE_FROM_ALL ${ARG_SOURCES})
    target_link_libraries(${ARG_PROGRAM} PRIVATE ${ARG_PARTS})
    add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${ARG_PROGRAM})
    set_tests_properties(${test} PROPERTIES
        PASS_REGULAR_EXPRESSION "(multiple definition of|duplicate symbol:).*${ARG_FAMILY}"
        RESOURCE_LOCK tonmira_build_tree
        TIMEOUT 300)
endfunction()
