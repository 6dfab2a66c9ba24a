# The third-party libraries of the WebAssembly build, under the same target names the desktop
# build gets from pkg-config and the libraries' CMake files, so the module definitions stay one set.
# scripts/web-setup.sh builds them with Emscripten into KESTROVA_WEB_DEPS; the header-only ones
# (glm, nlohmann-json, stb) come from their Debian packages through KESTROVA_WEB_DEPS/include-hdr.
set(KESTROVA_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web-deps" CACHE PATH "Prefix of the Emscripten-built libraries")
if(NOT EXISTS "${KESTROVA_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "${KESTROVA_WEB_DEPS} holds no web libraries: run scripts/web-setup.sh (make web does)")
endif()
set(deps "${KESTROVA_WEB_DEPS}")
set(hdr "${deps}/include-hdr")

# Every object of a threaded module must be built with -pthread (the libraries are, by web-setup.sh).
add_compile_options(-pthread)
add_link_options(-pthread)
# Debian's Emscripten (clang 14) has coroutines only as std::experimental, and warns at every co_await
# that they will move; there is nothing to change in our code for it (warnings are errors in CI).
add_compile_options(-Wno-deprecated-experimental-coroutine)

function(kestrova_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(arg_INCLUDES)
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}")
  endif()
  if(arg_LIBS OR arg_OPTIONS)
    set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${arg_LIBS};${arg_OPTIONS}")
  endif()
endfunction()

kestrova_web_library(Threads::Threads)
kestrova_web_library(fmt::fmt INCLUDES ${deps}/include LIBS ${deps}/lib/libfmt.a)
kestrova_web_library(spdlog::spdlog INCLUDES ${deps}/include LIBS ${deps}/lib/libspdlog.a fmt::fmt)
kestrova_web_library(glm::glm INCLUDES ${hdr})
kestrova_web_library(nlohmann_json::nlohmann_json INCLUDES ${hdr})
kestrova_web_library(PkgConfig::SQLITE3 INCLUDES ${deps}/include LIBS ${deps}/lib/libsqlite3.a)
kestrova_web_library(PkgConfig::SDL2 INCLUDES ${deps}/include/SDL2 LIBS ${deps}/lib/libSDL2.a)
# WebGL 2 through Emscripten's GLES3 headers and library, in place of the desktop's GL loader.
kestrova_web_library(PkgConfig::EPOXY OPTIONS -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
kestrova_web_library(PkgConfig::IMGUI INCLUDES ${deps}/include/imgui ${hdr}/stb LIBS ${deps}/lib/libimgui.a)
# The browser's audio through Emscripten's OpenAL.
kestrova_web_library(PkgConfig::OPENAL OPTIONS -lopenal)
kestrova_web_library(
  PkgConfig::BULLET INCLUDES ${deps}/include/bullet
  LIBS ${deps}/lib/libBulletDynamics.a ${deps}/lib/libBulletCollision.a ${deps}/lib/libLinearMath.a)
set(RECAST_INCLUDE_DIR ${deps}/include/recastnavigation)
set(RECAST_LIBRARIES ${deps}/lib/libDetourCrowd.a ${deps}/lib/libDetour.a ${deps}/lib/libRecast.a)
