# GNUstep as the Cocoa layer: Foundation and AppKit for Objective-C++ (.mm)
# sources, as the imported target GNUstep::AppKit. Include it after project()
# has enabled OBJCXX.
#
# The compile flags come from gnustep-config, less what belongs to its own
# makefiles (dependency files, optimisation, debug info, warnings and the
# user's private header folders). GCC needs none of the rest spelled out, but
# clang (the sanitizer and fuzz trees) compiles the same sources against
# GCC's Objective-C runtime: it is told so, finds the runtime's headers in
# GCC's folder, and keeps its own constant-string class.
if(TARGET GNUstep::AppKit)
    return()
endif()

find_program(GNUSTEP_CONFIG gnustep-config REQUIRED)
execute_process(COMMAND ${GNUSTEP_CONFIG} --objc-flags
    OUTPUT_VARIABLE _gnustep_flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(_gnustep_flags UNIX_COMMAND "${_gnustep_flags}")

set(_gnustep_options "")
set(_gnustep_includes "")
foreach(flag IN LISTS _gnustep_flags)
    if(flag MATCHES "^-I(.+)$")
        set(dir "${CMAKE_MATCH_1}")
        if(IS_ABSOLUTE "${dir}" AND IS_DIRECTORY "${dir}" AND NOT dir MATCHES "^$ENV{HOME}/")
            list(APPEND _gnustep_includes "${dir}")
        endif()
    elseif(flag MATCHES "^-D" OR flag MATCHES "^-f" OR flag STREQUAL "-pthread")
        if(CMAKE_OBJCXX_COMPILER_ID MATCHES "Clang" AND flag MATCHES "^-fconstant-string-class")
            continue()
        endif()
        list(APPEND _gnustep_options "${flag}")
    endif()
endforeach()

if(CMAKE_OBJCXX_COMPILER_ID MATCHES "Clang")
    execute_process(COMMAND gcc -print-file-name=include
        OUTPUT_VARIABLE _gcc_include OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT EXISTS "${_gcc_include}/objc/objc.h")
        message(FATAL_ERROR "GCC's Objective-C runtime headers are missing (install gobjc++)")
    endif()
    list(APPEND _gnustep_options -fobjc-runtime=gcc "-idirafter${_gcc_include}")
else()
    # GNUstep's headers declare block-typed fields that GCC's Objective-C++
    # reports in every translation unit.
    list(APPEND _gnustep_options -Wno-subobject-linkage)
endif()

find_library(GNUSTEP_GUI_LIBRARY gnustep-gui REQUIRED)
find_library(GNUSTEP_BASE_LIBRARY gnustep-base REQUIRED)
find_library(GNUSTEP_OBJC_LIBRARY NAMES objc libobjc.so.4 REQUIRED)
find_package(Threads REQUIRED)

add_library(GNUstep::AppKit INTERFACE IMPORTED)
target_include_directories(GNUstep::AppKit SYSTEM INTERFACE
    "$<$<COMPILE_LANGUAGE:OBJCXX>:${_gnustep_includes}>")
target_compile_options(GNUstep::AppKit INTERFACE "$<$<COMPILE_LANGUAGE:OBJCXX>:${_gnustep_options}>")
target_link_libraries(GNUstep::AppKit INTERFACE
    ${GNUSTEP_GUI_LIBRARY} ${GNUSTEP_BASE_LIBRARY} ${GNUSTEP_OBJC_LIBRARY} Threads::Threads)
