// The OpenGL the renderer draws with: OpenGL 3.3 core through the epoxy loader on the desktop,
// OpenGL ES 3.0 (WebGL 2) in the browser build. The renderer keeps to what both have; the few
// calls that differ are behind the helpers here.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <string>

namespace engine::gl {

// True in the browser build (OpenGL ES 3.0 / WebGL 2).
constexpr bool kEmbedded =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

// The shader sources are written in GLSL 3.30 core; for OpenGL ES their "#version 330 core" line
// becomes "#version 300 es" with the default precisions ES needs. Any other source is returned as is.
std::string ShaderDialect(const char* source);

} // namespace engine::gl
