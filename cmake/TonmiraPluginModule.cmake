# tonmira_add_plugin_module(<target>
#     SOURCES ... [LIBS ...]
#     EXPORTS <symbol or glob> ...
#     [BUNDLE_DIR <folder>] [OUTPUT_NAME <name>] [INFO_PLIST_IDENTIFIER <id>])
#
# A plug-in module: a MODULE library compiled with hidden visibility whose
# dynamic symbol table holds only the EXPORTS (a linker version script hides
# everything else, including the static libraries linked into it), so that
# nothing of its copies of shared code interposes on the host's. Exports that
# are plain names are also pulled out of the static libraries that define
# them. With BUNDLE_DIR the module is written to <folder>/Contents/MacOS/
# <OUTPUT_NAME or target>; with INFO_PLIST_IDENTIFIER a minimal
# Contents/Info.plist naming it is written too.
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
    cmake_parse_arguments(ARG "" "BUNDLE_DIR;OUTPUT_NAME;INFO_PLIST_IDENTIFIER" "SOURCES;LIBS;EXPORTS" ${ARGN})
    if(NOT ARG_EXPORTS)
        message(FATAL_ERROR "tonmira_add_plugin_module(${target}): EXPORTS is required")
    endif()
    add_library(${target} MODULE ${ARG_SOURCES})
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    tonmira_module_exports_only(${target} ${ARG_EXPORTS})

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
endfunction()
