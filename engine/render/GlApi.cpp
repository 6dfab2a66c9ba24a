/*
 * Splices an OpenGL ES header onto desktop shader sources in the embedded build.
 */
#include "engine/render/GlApi.h"

#include <cstring>

namespace engine::gl {

std::string ShaderDialect(const char* source) {
    // The size less one leaves out the terminating zero, so only the prefix is compared and the
    // rest keeps its newline.
    static constexpr char kDesktop[] = "#version 330 core";
    if (!kEmbedded || std::strncmp(source, kDesktop, sizeof kDesktop - 1) != 0) return source;
    return std::string("#version 300 es\nprecision highp float;\nprecision highp int;\n"
                       "precision highp sampler2D;\nprecision highp sampler2DShadow;") +
           (source + sizeof kDesktop - 1);
}

} // namespace engine::gl
