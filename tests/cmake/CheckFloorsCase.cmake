# cmake -DCASE=<name> -DFIXTURE=<tree> -DWORK=<folder> -DCHECK=<CheckFloors.cmake> -DFLOORS=<table>
#       [-DGENERATOR=<name>] [-DMODEL_CACHE=<script>] -P CheckFloorsCase.cmake
#
# Copies the fixture tree into WORK, breaks the copy in the one way the case
# names (Unbroken: not at all), runs the floors check on it, and fails unless
# the check passes the whole tree and names each break, alone, by its file,
# line and floors. The copy is no git checkout, so the check reads its files
# on disk, unless the case makes it one.
cmake_minimum_required(VERSION 3.25)

set(tree "${WORK}/tree")
set(model "${WORK}/model")
set(table "${FLOORS}")
file(REMOVE_RECURSE "${WORK}")
file(COPY "${FIXTURE}/" DESTINATION "${tree}")

# Appends a line to a file of the tree; `line` gets its number.
function(append_line path text line)
    file(STRINGS "${tree}/${path}" lines)
    list(LENGTH lines count)
    math(EXPR count "${count} + 1")
    file(APPEND "${tree}/${path}" "${text}\n")
    set(${line} ${count} PARENT_SCOPE)
endfunction()

# Puts a line before the first line of a file of the tree that begins with
# `marker`; `marker_line` gets the number that line has then.
function(insert_before path marker text marker_line)
    file(READ "${tree}/${path}" content)
    string(FIND "\n${content}" "\n${marker}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${path} has no line that begins with ${marker}")
    endif()
    string(SUBSTRING "${content}" 0 ${at} head)
    string(SUBSTRING "${content}" ${at} -1 tail)
    file(WRITE "${tree}/${path}" "${head}${text}\n${tail}")
    string(REGEX MATCHALL "\n" breaks "${head}")
    list(LENGTH breaks count)
    math(EXPR count "${count} + 2")
    set(${marker_line} ${count} PARENT_SCOPE)
endfunction()

set(faults 1)
set(git FALSE)
if(CASE STREQUAL "Unbroken")
    set(expected "")
elseif(CASE STREQUAL "EngineIncludesProductHeader")
    file(WRITE "${tree}/engine/src/Reach.h" "#pragma once\n\n#include \"TonmiraParameterFacts.h\"\n")
    set(expected "engine/src/Reach.h:3: engine includes product/Shared/Source (TonmiraParameterFacts.h): "
                 "engine may not reach product/Shared/Source")
elseif(CASE STREQUAL "HostProgramLinksProductLibrary")
    append_line(CMakeLists.txt "target_link_libraries(tonmira-host PRIVATE tonmira_product_plugin)" line)
    set(expected "CMakeLists.txt:${line}: tonmira-host (host/player) links tonmira_product_plugin "
                 "(product/Shared/Source): host/player may not reach product/Shared/Source")
elseif(CASE STREQUAL "HostProgramLinksThroughLinkLibraries")
    # CMake tells the link where the target is made.
    insert_before(CMakeLists.txt "add_executable(tonmira-host" "link_libraries(tonmira_product_plugin)" line)
    set(expected "CMakeLists.txt:${line}: tonmira-host (host/player) links tonmira_product_plugin "
                 "(product/Shared/Source): host/player may not reach product/Shared/Source")
elseif(CASE STREQUAL "HostProgramLinksThroughItsLinkProperty")
    append_line(CMakeLists.txt
        "set_property(TARGET tonmira-host APPEND PROPERTY LINK_LIBRARIES tonmira_product_plugin)" line)
    set(expected "CMakeLists.txt:${line}: tonmira-host (host/player) links tonmira_product_plugin "
                 "(product/Shared/Source): host/player may not reach product/Shared/Source")
elseif(CASE STREQUAL "HostProgramTakesProductObjects")
    append_line(CMakeLists.txt "target_sources(tonmira-host PRIVATE $<TARGET_OBJECTS:tonmira_product_plugin>)" line)
    set(expected "CMakeLists.txt:${line}: tonmira-host (host/player) takes the objects of tonmira_product_plugin "
                 "(product/Shared/Source): host/player may not reach product/Shared/Source")
elseif(CASE STREQUAL "HostProgramLinksProductHeaders")
    # A library of headers only has no target in the code model: what it
    # brings is its include folder.
    append_line(CMakeLists.txt "target_link_libraries(tonmira-host PRIVATE tonmira_product_facts)" line)
    set(expected "CMakeLists.txt:${line}: tonmira-host (host/player) takes the include folder "
                 "product/Shared/Source (product/Shared/Source): host/player may not reach product/Shared/Source")
elseif(CASE STREQUAL "HostProgramTakesIncludeFolderAsOption")
    append_line(CMakeLists.txt
        "target_compile_options(tonmira-host PRIVATE -I\${CMAKE_CURRENT_SOURCE_DIR}/product/Shared/Source)" line)
    set(expected "CMakeLists.txt:${line}: tonmira-host (host/player) takes the include folder "
                 "product/Shared/Source (product/Shared/Source): host/player may not reach product/Shared/Source")
elseif(CASE STREQUAL "AdapterIncludesBeyondItsOneHeader")
    file(WRITE "${tree}/core/AU/Source/CQELCocoaAUController.h" "#pragma once\n")
    file(WRITE "${tree}/host/audiounit/Controller.h" "#pragma once\n\n#include \"CQELCocoaAUController.h\"\n")
    set(expected "host/audiounit/Controller.h:3: host/audiounit includes core/AU (CQELCocoaAUController.h): "
                 "host/audiounit may include only core/AU/Source/QELAUCustomProperties.h of core/AU")
elseif(CASE STREQUAL "AdapterIncludesThroughIncludeFolderOption")
    # The folder holds the one header the adapter may include; only the -I
    # finds the other one's name.
    append_line(CMakeLists.txt
        "target_compile_options(tonmira_host_audiounit PRIVATE -I \${CMAKE_CURRENT_SOURCE_DIR}/core/AU)" line)
    file(WRITE "${tree}/core/AU/Source/CQELCocoaAUController.h" "#pragma once\n")
    file(WRITE "${tree}/host/audiounit/Controller.h" "#pragma once\n\n#include \"Source/CQELCocoaAUController.h\"\n")
    set(expected "host/audiounit/Controller.h:3: host/audiounit includes core/AU (Source/CQELCocoaAUController.h): "
                 "host/audiounit may include only core/AU/Source/QELAUCustomProperties.h of core/AU")
elseif(CASE STREQUAL "AdapterLinksFrameworkLibrary")
    file(WRITE "${tree}/core/AU/Source/CQELCocoaAUController.cpp" "int controllerResult()\n{\n    return 0;\n}\n")
    append_line(CMakeLists.txt "add_library(tonmira_core_au STATIC core/AU/Source/CQELCocoaAUController.cpp)" line)
    append_line(CMakeLists.txt "target_link_libraries(tonmira_host_audiounit PRIVATE tonmira_core_au)" line)
    set(expected "CMakeLists.txt:${line}: tonmira_host_audiounit (host/audiounit) links tonmira_core_au (core/AU): "
                 "host/audiounit may not reach core/AU")
elseif(CASE STREQUAL "GeneratedHeaderIncludesProductHeader")
    file(WRITE "${tree}/host/player/Reach.h.in" "#pragma once\n\n#include \"TonmiraParameterFacts.h\"\n")
    append_line(CMakeLists.txt "configure_file(host/player/Reach.h.in host/player/Reach.h COPYONLY)" line)
    append_line(CMakeLists.txt
        "target_include_directories(tonmira-host PRIVATE \${CMAKE_CURRENT_BINARY_DIR}/host/player)" line)
    append_line(host/player/main.cpp "#include \"Reach.h\"" line)
    set(expected "${model}/host/player/Reach.h:3: host/player includes product/Shared/Source "
                 "(TonmiraParameterFacts.h): host/player may not reach product/Shared/Source")
elseif(CASE STREQUAL "IncludeFoundNowhere")
    file(WRITE "${tree}/host/player/Lost.h" "#pragma once\n\n#include \"TonmiraLostFacts.h\"\n")
    set(expected "host/player/Lost.h:3: host/player includes TonmiraLostFacts.h, which is in none of the include "
                 "folders: the check cannot place it")
elseif(CASE STREQUAL "IncludeNamesNoFile")
    file(WRITE "${tree}/host/player/Chosen.h" "#pragma once\n\n#include TONMIRA_FACTS_HEADER\n")
    set(expected "host/player/Chosen.h:3: host/player includes TONMIRA_FACTS_HEADER, which names no file: "
                 "the check cannot place it")
elseif(CASE STREQUAL "IncludeClimbsOutOfItsFolder")
    file(WRITE "${tree}/host/player/Climb.h" "#pragma once\n\n#include \"../seam/TunerEffect.h\"\n")
    set(expected "host/player/Climb.h:3: host/player includes host/seam (../seam/TunerEffect.h) "
                 "by climbing out of host/player")
elseif(CASE STREQUAL "FileInNoFloor")
    # In a git checkout the check reads the files git lists: untracked ones
    # too, ignored ones not.
    set(git TRUE)
    file(WRITE "${tree}/tools/Tool.cpp" "#include \"Saltrun.h\"\n")
    file(WRITE "${tree}/.gitignore" "/scratch/\n")
    file(WRITE "${tree}/scratch/Scratch.cpp" "#include \"Saltrun.h\"\n")
    set(expected "tools/Tool.cpp:1: tools/Tool.cpp lies in no floor")
elseif(CASE STREQUAL "FloorsStandOnEachOther")
    file(READ "${FLOORS}" text)
    string(REGEX REPLACE "\nengine +-\n" "\nengine host/seam\n" text "${text}")
    set(table "${WORK}/floors.txt")
    file(WRITE "${table}" "${text}")
    set(expected "the floors stand on each other: engine -> host/seam -> engine")
    set(faults "")
else()
    message(FATAL_ERROR "no such case: ${CASE}")
endif()
string(CONCAT expected ${expected})

if(git)
    execute_process(COMMAND git init -q "${tree}" COMMAND_ERROR_IS_FATAL ANY)
endif()
execute_process(
    COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${tree}" "-DMODEL_DIR=${model}" "-DFLOORS=${table}"
            "-DGENERATOR=${GENERATOR}" "-DMODEL_CACHE=${MODEL_CACHE}" -P "${CHECK}"
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)

if(expected STREQUAL "")
    if(failed)
        message(FATAL_ERROR "the check fails the whole fixture:\n${output}")
    endif()
    return()
endif()
if(NOT failed)
    message(FATAL_ERROR "the check passes the fixture broken by ${CASE}:\n${output}")
endif()
string(FIND "${output}" "${expected}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "the check does not say\n  ${expected}\nbut:\n${output}")
endif()
if(faults)
    string(FIND "${output}" "${faults} fault against" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the check finds more than the one break:\n${output}")
    endif()
endif()
