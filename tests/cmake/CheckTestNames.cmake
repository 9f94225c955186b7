# Every test of the build has a name that stays from build to build: a
# parameterised test whose parameter has no name of its own is listed by
# GoogleTest with its raw bytes ("24-byte object <...>"), pointers included.
# Run as: cmake -DBUILD_DIR=<build tree> -DCTEST=<ctest> -P CheckTestNames.cmake
execute_process(COMMAND ${CTEST} -N WORKING_DIRECTORY ${BUILD_DIR}
    OUTPUT_VARIABLE _listing RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]*-byte object[^\n]*" _raw "${_listing}")
list(LENGTH _raw _count)
if(_count GREATER 0)
    list(JOIN _raw "\n" _lines)
    message(NOTICE "${_lines}")
    message(FATAL_ERROR "${_count} test names hold a parameter's raw bytes; give the parameter a PrintTo")
endif()
