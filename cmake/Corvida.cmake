# Build helpers shared by every folder.
#
# Libraries are shared objects: classes and engines register themselves from static
# initialisers, and a shared library always runs them when it is loaded, so nothing
# vanishes at link time.

# Every .cpp in the listed folders (relative to the source root), less the excluded files.
function(corvida_glob_sources out)
    cmake_parse_arguments(ARG "" "" "DIRS;EXCLUDE" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS ARG_DIRS)
        file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
        list(APPEND sources ${found})
    endforeach()
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/${excluded}")
    endforeach()
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# corvida_library(name [DIRS dir...] [PARTS objlib...] [EXCLUDE file...] [LIBS lib...])
# A shared library of every .cpp in the listed folders and of the objects of the listed
# corvida_folder targets. It must resolve every symbol it uses from LIBS (where the toolchain
# allows the check, see CORVIDA_NO_UNDEFINED), so one that reaches up the layers fails to
# link. With no sources yet it is an interface library, so dependants link it already.
function(corvida_library name)
    cmake_parse_arguments(ARG "" "" "DIRS;PARTS;EXCLUDE;LIBS" ${ARGN})
    corvida_glob_sources(sources DIRS ${ARG_DIRS} EXCLUDE ${ARG_EXCLUDE})
    set(parts "")
    foreach(part IN LISTS ARG_PARTS)
        get_target_property(kind ${part} TYPE)
        if(kind STREQUAL "OBJECT_LIBRARY")
            list(APPEND parts ${part})
        endif()
    endforeach()
    if(sources OR parts)
        add_library(${name} SHARED ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        # Object libraries linked directly give the library their objects.
        target_link_libraries(${name} PRIVATE ${parts})
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
        target_link_options(${name} PRIVATE ${CORVIDA_NO_UNDEFINED})
        set_target_properties(${name} PROPERTIES
            LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
            BUILD_RPATH ${PROJECT_BINARY_DIR})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()

# corvida_folder(name DIR dir [EXCLUDE file...] [LIBS lib...])
# One folder's sources as an object library with its own dependencies, to be built into a
# shared library by corvida_library(... PARTS name). A folder without sources yet gives an
# interface library, which adds nothing.
function(corvida_folder name)
    cmake_parse_arguments(ARG "" "DIR" "EXCLUDE;LIBS" ${ARGN})
    corvida_glob_sources(sources DIRS ${ARG_DIR} EXCLUDE ${ARG_EXCLUDE})
    if(sources)
        add_library(${name} OBJECT ${sources})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    else()
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    endif()
endfunction()

# corvida_link_whole(target lib...): link libraries whose static registrations must run.
function(corvida_link_whole target)
    target_link_libraries(${target} PRIVATE ${ARGN})
    set_target_properties(${target} PROPERTIES
        RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
        BUILD_RPATH ${PROJECT_BINARY_DIR})
endfunction()

# corvida_embed(target NAME name FILES file...)
# Compiles files into the target as byte arrays, registered at start-up under
# "name/<path relative to the calling folder>" with the embedded-file registry of platform/win.
function(corvida_embed target)
    cmake_parse_arguments(ARG "" "NAME" "FILES" ${ARGN})
    set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${ARG_NAME}.cpp")
    # The list travels "|"-separated: a ";" would end the shell command.
    string(REPLACE ";" "|" files "${ARG_FILES}")
    add_custom_command(OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNAME=${ARG_NAME} -DBASE=${CMAKE_CURRENT_SOURCE_DIR}
                "-DFILES=${files}"
                -P ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
        DEPENDS ${ARG_FILES} ${PROJECT_SOURCE_DIR}/cmake/Embed.cmake
        COMMENT "Embedding ${ARG_NAME} resources"
        VERBATIM)
    target_sources(${target} PRIVATE ${out})
endfunction()
