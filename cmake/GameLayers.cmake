# The layers every port of the game is made of, from the engine's core up to the app (the
# composition root), each a CMake target that links only the layers below it. The desktop, web and
# Android builds all read this one list, so that they compile the same sources in the same shape.
#
# A build provides, before it includes this file:
#   lumarine_warnings(target)  the project's warning flags (cmake/Warnings.cmake)
#   pugixml::pugixml, SDL2::SDL2
#   on the desktop PNG::PNG; elsewhere the targets named by LUMARINE_SDL_IMAGE and LUMARINE_SDL_MIXER
#   LUMARINE_SDL_MIXER: the SDL2_mixer target whose headers the SDL backend compiles against
#
# No layer has the repository's root as an include path: each one publishes its own include/
# folder, so that a header of a layer that is not linked is not found.
set(LUMARINE_ROOT ${CMAKE_CURRENT_LIST_DIR}/..)
cmake_path(NORMAL_PATH LUMARINE_ROOT)
if(NOT DEFINED LUMARINE_SDL_MIXER)
  set(LUMARINE_SDL_MIXER SDL2_mixer::SDL2_mixer)
endif()

# Engine: the core (no SDL, no files of its own), then its backends.
set(LUMARINE_ENGINE_LAYERS engine/core engine/backend/headless engine/backend/sdl)
# Platform host: what every port shares (session, window, live loop, input, tees, frame clock).
set(LUMARINE_HOST_LAYERS platform/host)
# The game: its globals, the scenes' shared code, each scene folder, and the app on top.
set(LUMARINE_GAME_LAYERS app/globals scenes/common scenes/front scenes/makeup scenes/dressup scenes/drum app)

macro(lumarine_add_layers)
  foreach(layer ${ARGN})
    add_subdirectory(${LUMARINE_ROOT}/${layer} ${CMAKE_BINARY_DIR}/${layer})
  endforeach()
endmacro()

# One scene folder: its sources, its include/ folder, and what a scene may use.
function(lumarine_scene_layer target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/src/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include)
  target_link_libraries(${target} PUBLIC lumarine_scenes_common)
  lumarine_warnings(${target})
endfunction()

# Fails the configure step when any target of the build has the repository's root as an include
# path, which would let every header be included from everywhere again.
function(lumarine_refuse_root_includes)
  set(dirs ${CMAKE_SOURCE_DIR})
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      set(props INTERFACE_INCLUDE_DIRECTORIES)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        list(APPEND props INCLUDE_DIRECTORIES)
      endif()
      foreach(prop ${props})
        get_target_property(includes ${target} ${prop})
        foreach(include ${includes})
          cmake_path(NORMAL_PATH include)
          if("${include}/" STREQUAL LUMARINE_ROOT OR include STREQUAL LUMARINE_ROOT)
            message(FATAL_ERROR "${target} has the repository's root as an include path; "
                                "link the layer whose header it needs instead")
          endif()
        endforeach()
      endforeach()
    endforeach()
  endwhile()
endfunction()
