# The WebAssembly libraries scripts/web/libraries.sh built from Debian's sources, under the
# same target names the desktop build gets from pkg-config.
set(TUTU_WEB_PREFIX "" CACHE PATH "Where scripts/web/libraries.sh installed the WebAssembly libraries")
if(NOT EXISTS "${TUTU_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No WebAssembly libraries in TUTU_WEB_PREFIX='${TUTU_WEB_PREFIX}': build with scripts/web.sh")
endif()

function(tutu_web_library target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(archives)
  foreach(name IN LISTS ARGN)
    list(APPEND archives ${TUTU_WEB_PREFIX}/lib/lib${name}.a)
  endforeach()
  target_link_libraries(${target} INTERFACE ${archives})
  target_include_directories(${target} SYSTEM INTERFACE ${TUTU_WEB_PREFIX}/include ${TUTU_WEB_PREFIX}/include/SDL2)
endfunction()

# Order matters to the linker: each archive before those it calls.
tutu_web_library(PkgConfig::SDL2 SDL2_ttf freetype SDL2_image png16 z SDL2_mixer SDL2)
tutu_web_library(PkgConfig::JANSSON jansson)
tutu_web_library(PkgConfig::TINYXML2 tinyxml2)
tutu_web_library(PkgConfig::LIBPNG png16 z)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
set(SDL2_MIXER_INCLUDE_DIRS ${TUTU_WEB_PREFIX}/include/SDL2)

# The browser has no threads without cross-origin isolation, no libcurl and no loading of
# libraries at run time: these parts of the engine come from app/web/ instead.
set(TUTU_STAGE_REPLACED net/http.cpp net/curl_api.cpp audio/mixer_api.cpp resource/decode_pool.cpp
    capture/capture_writer.cpp)
# Nor can it start programs: a link opens in a new tab (app/web/link_opener.cpp).
set(TUTU_HOST_REPLACED spawn_detached.cpp)
