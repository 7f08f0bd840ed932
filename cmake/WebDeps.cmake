# The libraries web/build-deps.sh makes (SDL2, SDL2_mixer, SDL2_image, pugixml), as the imported
# targets the layers link on the desktop, for the emscripten builds: the game's page (web/) and the
# benchmark's (bench/web/). Include after LUMARINE_WEB_DEPS is set.
set(deps_lib ${LUMARINE_WEB_DEPS}/lib)
foreach(dep SDL2::SDL2:libSDL2.a SDL2_mixer::SDL2_mixer:libSDL2_mixer.a SDL2_image::SDL2_image:libSDL2_image.a
            pugixml::pugixml:libpugixml.a)
  string(REGEX MATCH "^[^:]+::[^:]+" name ${dep})
  string(REGEX MATCH "[^:]+$" file ${dep})
  add_library(${name} STATIC IMPORTED)
  set_target_properties(${name} PROPERTIES IMPORTED_LOCATION ${deps_lib}/${file}
    INTERFACE_INCLUDE_DIRECTORIES "${LUMARINE_WEB_DEPS}/include/SDL2;${LUMARINE_WEB_DEPS}/include")
endforeach()
# SDL_mixer and SDL_image call SDL, so SDL comes after them on the link line.
set_property(TARGET SDL2_mixer::SDL2_mixer SDL2_image::SDL2_image APPEND PROPERTY INTERFACE_LINK_LIBRARIES SDL2::SDL2)
set(LUMARINE_SDL_MIXER SDL2_mixer::SDL2_mixer)
set(LUMARINE_SDL_IMAGE SDL2_image::SDL2_image)
add_compile_options(-sUSE_SDL=0)
