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
