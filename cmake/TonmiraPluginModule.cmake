# tonmira_add_plugin_module(<target>
#     [SOURCES ...] [LIBS ...] [WHOLE <static libraries> ...]
#     [EXPORTS <symbol or glob> ...]
#     [BUNDLE_DIR <folder>] [OUTPUT_NAME <name>] [INFO_PLIST_IDENTIFIER <id>]
#     [RESOURCES <target>] [REQUIRED <regex> ...] [FORBIDDEN <regex>])
#
# A plug-in module (a MODULE library) for a host to load, the toy of the
# tests and the deliverables alike.
#
# - EXPORTS: compiled with hidden visibility, and a linker version script
#   keeps only these symbols in the dynamic symbol table (everything else,
#   the static libraries linked in included, stays inside), so that nothing
#   of the module's copies of shared code interposes on the host's. Exports
#   that are plain names are also pulled out of the static libraries that
#   define them. A module without EXPORTS keeps its symbols as compiled.
# - WHOLE: static libraries held whole, whether or not anything in the
#   module calls them yet (listed before the libraries they use, so that none
#   comes twice); LIBS are linked as usual. A module without SOURCES gets an
#   empty one.
# - BUNDLE_DIR: the module is written to <folder>/Contents/MacOS/
#   <OUTPUT_NAME or target> (no prefix, no suffix); with
#   INFO_PLIST_IDENTIFIER a minimal Contents/Info.plist naming it is written
#   too. RESOURCES is the target that lays out the rest of the bundle.
# - REQUIRED, FORBIDDEN: after each link the module's defined symbols
#   (demangled) must match each of REQUIRED and none may match FORBIDDEN;
#   with EXPORTS, its dynamic symbol table must hold nothing else.
# Outside sanitizer builds nothing may stay unresolved. The module names only
# the shared libraries it calls.
#
# TONMIRA_AAX_ENTRY_POINTS lists the seven entry points of an AAX module.
set(TONMIRA_AAX_ENTRY_POINTS
    ACFRegisterPlugin ACFRegisterComponent ACFGetClassFactory ACFCanUnloadNow
    ACFStartup ACFShutdown ACFGetSDKVersion
    CACHE INTERNAL "The entry points an AAX module exports")

# tonmira_module_exports_only(<module target> <symbol or glob> ...)
# Compiles the module's own sources with hidden visibility and lets its
# dynamic symbol table hold only the symbols given (a linker version script
# hides everything else, the static libraries linked into it included).
# Plain names are also pulled out of the static libraries that define them.
function(tonmira_module_exports_only target)
    set_target_properties(${target} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        C_VISIBILITY_PRESET hidden
        OBJCXX_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.exports.map)
    list(JOIN ARGN ";\n        " globals)
    file(CONFIGURE OUTPUT ${script} CONTENT "{\n    global:\n        ${globals};\n    local:\n        *;\n};\n")
    target_link_options(${target} PRIVATE "LINKER:--version-script=${script}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
    foreach(symbol IN LISTS ARGN)
        if(NOT symbol MATCHES "[*?]")
            target_link_options(${target} PRIVATE "LINKER:--undefined=${symbol}")
        endif()
    endforeach()
endfunction()

function(tonmira_add_plugin_module target)
    cmake_parse_arguments(ARG ""
        "BUNDLE_DIR;OUTPUT_NAME;INFO_PLIST_IDENTIFIER;RESOURCES;FORBIDDEN"
        "SOURCES;LIBS;WHOLE;EXPORTS;REQUIRED" ${ARGN})
    set(sources ${ARG_SOURCES})
    if(NOT sources)
        set(sources ${CMAKE_CURRENT_BINARY_DIR}/${target}-module.cpp)
        file(CONFIGURE OUTPUT ${sources}
            CONTENT "// ${target}: the module is made of its libraries until its own sources come.\n")
    endif()
    add_library(${target} MODULE ${sources})
    if(ARG_WHOLE)
        list(JOIN ARG_WHOLE "," whole)
        target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${whole}>")
        # A library linked whole here and reached again through another
        # one's dependencies is linked whole there too.
        foreach(library IN LISTS ARG_WHOLE)
            set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${library} WHOLE_ARCHIVE)
        endforeach()
    endif()
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    # The module names only the shared libraries its code calls (the compiler
    # drops that rule in sanitizer builds): a library it does not use would
    # be loaded with it and unloaded with it, and a host gets both wrong.
    target_link_options(${target} PRIVATE LINKER:--as-needed)
    if(NOT TONMIRA_SANITIZE)
        target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()

    if(ARG_EXPORTS)
        tonmira_module_exports_only(${target} ${ARG_EXPORTS})
    endif()

    if(ARG_OUTPUT_NAME)
        set(name ${ARG_OUTPUT_NAME})
    else()
        set(name ${target})
    endif()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
    if(ARG_BUNDLE_DIR)
        set_target_properties(${target} PROPERTIES
            PREFIX "" SUFFIX ""
            LIBRARY_OUTPUT_DIRECTORY ${ARG_BUNDLE_DIR}/Contents/MacOS)
        if(ARG_INFO_PLIST_IDENTIFIER)
            file(CONFIGURE OUTPUT ${ARG_BUNDLE_DIR}/Contents/Info.plist CONTENT
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">
<plist version=\"1.0\">
<dict>
    <key>CFBundleExecutable</key>
    <string>${name}</string>
    <key>CFBundleIdentifier</key>
    <string>${ARG_INFO_PLIST_IDENTIFIER}</string>
    <key>CFBundlePackageType</key>
    <string>TDMw</string>
</dict>
</plist>
")
        endif()
    endif()
    if(ARG_RESOURCES)
        add_dependencies(${target} ${ARG_RESOURCES})
    endif()

    if(ARG_REQUIRED OR ARG_FORBIDDEN OR ARG_EXPORTS)
        # The rules go by file: lists and regular expressions do not survive
        # a command line whole.
        set(rules ${CMAKE_CURRENT_BINARY_DIR}/${target}-symbol-rules.cmake)
        file(CONFIGURE OUTPUT ${rules}
            CONTENT "set(REQUIRED [==[@ARG_REQUIRED@]==])\nset(FORBIDDEN [==[@ARG_FORBIDDEN@]==])\nset(EXPORTS [==[@ARG_EXPORTS@]==])\n" @ONLY)
        add_custom_command(TARGET ${target} POST_BUILD
            COMMAND ${CMAKE_COMMAND} -DMODULE=$<TARGET_FILE:${target}> -DRULES=${rules}
                    -P ${PROJECT_SOURCE_DIR}/cmake/CheckModuleSymbols.cmake
            COMMENT "Checking what ${name} holds"
            VERBATIM)
    endif()
endfunction()
