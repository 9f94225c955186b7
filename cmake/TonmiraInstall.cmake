# The installed layout, every part of it relative to the prefix so that a
# prefix moved whole keeps working:
#
#   bin/                        the programs (tonmira-host, tonmira-validate)
#   lib/                        the stand-in system libraries they and the
#                               modules load
#   lib/tonmira/plug-ins/       the two bundles, laid out as built, and the
#                               Audio Unit effect module tonmira-host loads
#
# Each installed program, library and module finds the stand-in libraries
# through a run path relative to its own folder ($ORIGIN). The build tree's
# run paths are relative too, to the build tree's own folders.
include(GNUInstallDirs)

set(TONMIRA_INSTALL_PLUGINDIR ${CMAKE_INSTALL_LIBDIR}/tonmira/plug-ins
    CACHE STRING "Folder of the installed plug-ins, relative to the prefix")
foreach(_dir CMAKE_INSTALL_BINDIR CMAKE_INSTALL_LIBDIR TONMIRA_INSTALL_PLUGINDIR)
    if(IS_ABSOLUTE "${${_dir}}")
        message(FATAL_ERROR "${_dir} must be relative to the prefix, so that the prefix can move: ${${_dir}}")
    endif()
endforeach()

set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# tonmira_relative_install_path(<out> <from folder> <to folder>)
# The path from one folder of the prefix to another ("." for the same).
function(tonmira_relative_install_path out from to)
    file(RELATIVE_PATH relative /prefix/${from} /prefix/${to})
    string(REGEX REPLACE "/$" "" relative "${relative}")
    if(relative STREQUAL "")
        set(relative .)
    endif()
    set(${out} ${relative} PARENT_SCOPE)
endfunction()

# _tonmira_install_binary(<target> <folder>)
# Installs the target's file into <folder> of the prefix, with a run path
# from there to the installed stand-in libraries. install(TARGETS) would
# change the run path as well, but it makes room for that by padding the
# build tree's run path with empty entries, which the loader reads as the
# working directory. So the file is installed as built and its run path set
# afterwards, in the room the build tree's longer one leaves.
function(_tonmira_install_binary target folder)
    tonmira_relative_install_path(relative ${folder} ${CMAKE_INSTALL_LIBDIR})
    if(relative STREQUAL ".")
        set(run_path "\\$ORIGIN")
    else()
        set(run_path "\\$ORIGIN/${relative}")
    endif()
    install(PROGRAMS $<TARGET_FILE:${target}> DESTINATION ${folder})
    install(CODE "
        set(_tonmira_file \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${folder}/$<TARGET_FILE_NAME:${target}>\")
        file(RPATH_SET FILE \"\${_tonmira_file}\" NEW_RPATH \"${run_path}\")
        if(CMAKE_INSTALL_DO_STRIP)
            execute_process(COMMAND \"${CMAKE_STRIP}\" \"\${_tonmira_file}\" COMMAND_ERROR_IS_FATAL ANY)
        endif()")
endfunction()

# tonmira_install_program(<target>)
function(tonmira_install_program target)
    _tonmira_install_binary(${target} ${CMAKE_INSTALL_BINDIR})
endfunction()

# tonmira_install_system_library(<target>)
# A stand-in of a system library or framework. Its build tree run path
# names its own folder too, so that there is room for the installed one
# even when it loads no other stand-in.
function(tonmira_install_system_library target)
    set_property(TARGET ${target} APPEND PROPERTY BUILD_RPATH "$ORIGIN")
    _tonmira_install_binary(${target} ${CMAKE_INSTALL_LIBDIR})
endfunction()

# tonmira_install_plugin_module(<target> [<bundle folder>])
# A module in the plug-in folder; with a bundle folder, the whole bundle as
# built, the module in its Contents/MacOS.
function(tonmira_install_plugin_module target)
    if(ARGC GREATER 1)
        get_filename_component(bundle_name ${ARGV1} NAME)
        install(DIRECTORY ${ARGV1} DESTINATION ${TONMIRA_INSTALL_PLUGINDIR}
            REGEX "/Contents/MacOS$" EXCLUDE)
        _tonmira_install_binary(${target} ${TONMIRA_INSTALL_PLUGINDIR}/${bundle_name}/Contents/MacOS)
    else()
        _tonmira_install_binary(${target} ${TONMIRA_INSTALL_PLUGINDIR})
    endif()
endfunction()
