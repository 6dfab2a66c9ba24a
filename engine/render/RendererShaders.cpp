// The renderer's GLSL programs: lit meshes with fog and the sun's shadow, the shadow map's depth
// pass, and the sky gradient.
#include "engine/render/RendererParts.h"

#include <string>

namespace engine::shaders {

std::string ProgramSource(const char* body, const char* define) {
    return std::string("#version 330 core\n") + (define ? std::string("#define ") + define + "\n" : "") +
           body;
}

// The lit program's body; the renderer builds it twice, with and without SHADOWS defined. Lighting, fog and
// the fade before the draw distance are worked out per vertex: the meshes are faceted or finely tessellated
// and the light has no highlight, so the picture is the same, while a software rasterizer pays for every
// instruction of the per-pixel work. Only the sun's shadow is looked up per pixel.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uTint;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uDrawDistance;
// The colour without the sun (ambient and fog), the sun's share, and the surface's opacity.
out vec4 vColor;
#ifdef SHADOWS
uniform mat4 uLightViewProjection;
uniform float uShadowTexel;
out vec3 vSun;
out vec3 vShadowCoord;
out float vShadowDepthIn;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(uNormalMatrix * aNormal);
    vec4 base = aColor * uTint;
    float facing = max(dot(n, uToSun), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    float d = distance(world.xyz, uCameraPosition);
    float fog = 0.0;
    if (uFogMode == 1) fog = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    else if (uFogMode == 2) fog = 1.0 - exp(-uFogDensity * d);
    else if (uFogMode == 3) { float f = uFogDensity * d; fog = 1.0 - exp(-f * f); }
    // Objects fade out before the draw distance culls them, so nothing pops.
    fog = max(fog, smoothstep(uDrawDistance * 0.7, uDrawDistance, d));
    vec3 sun = base.rgb * uSunColor * facing * (1.0 - fog);
#ifdef SHADOWS
    vColor = vec4(base.rgb * ambient * (1.0 - fog) + uFogColor * fog, base.a);
    vSun = sun;
    // Where the point falls in the shadow map (its projection is orthographic, so this
    // interpolates exactly) and the depth it is compared at, moved a little towards the light,
    // more on surfaces turned away from it.
    vec3 light = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    vShadowCoord = vec3(light.xy, light.z - uShadowTexel * (1.5 + 3.0 * (1.0 - facing)));
    vShadowDepthIn = light.z < 1.0 ? 1.0 : 0.0;
#else
    vColor = vec4(base.rgb * ambient * (1.0 - fog) + uFogColor * fog + sun, base.a);
#endif
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(
in vec4 vColor;
out vec4 fragColor;
#ifdef SHADOWS
in vec3 vSun;
in vec3 vShadowCoord;
in float vShadowDepthIn;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;

float SunVisibility() {
    // One lookup: linear filtering of the comparison already blends the four nearest texels.
    float lit = texture(uShadowMap, vShadowCoord);
    // Fade out towards the edge of the map instead of ending in a line; nothing beyond it.
    vec2 edge = abs(vShadowCoord.xy * 2.0 - 1.0);
    float reach = (1.0 - smoothstep(0.85, 1.0, max(edge.x, edge.y))) * vShadowDepthIn;
    return mix(1.0, lit, uShadowStrength * reach);
}
#endif

void main() {
#ifdef SHADOWS
    fragColor = vec4(vColor.rgb + vSun * SunVisibility(), vColor.a);
#else
    fragColor = vColor;
#endif
}
)";

const char* const kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uLightMvp;
void main() { gl_Position = uLightMvp * vec4(aPosition, 1.0); }
)";

const char* const kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky: a grid over the screen on the far plane, its colour (the gradient from the ground
// through the horizon to the top, and the glow about the sun) worked out per vertex, so each sky
// pixel costs an interpolation instead of a matrix, a normalisation and the curves; it is drawn
// after the opaque objects and only shades the pixels they left empty. The grid is fine enough
// that the curves show no facets. The sun's disc is too sharp for the grid: a small quad about it
// adds the disc per pixel.
const char* const kSkyVertex = R"(#version 330 core
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform int uColumns;
uniform int uRows;
out vec3 vColor;
void main() {
    // Six vertices per cell, two triangles, row by row.
    int cell = gl_VertexID / 6, corner = gl_VertexID % 6;
    ivec2 c = ivec2(cell % uColumns, cell / uColumns);
    const ivec2 offsets[6] = ivec2[6](ivec2(0, 0), ivec2(1, 0), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(0, 1));
    vec2 p = vec2(c + offsets[corner]) / vec2(uColumns, uRows) * 2.0 - 1.0;
    vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    vec3 col = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : mix(uHorizon, uGround, sqrt(sqrt(-h)));
    float s = max(dot(dir, uToSun), 0.0);
    float s2 = s * s, s4 = s2 * s2, s12 = s4 * s4 * s4;
    vColor = col + uSunColor * (s12 * 0.18);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// The sun's disc, added over the sky on a quad about the sun's direction (corners in clip space).
const char* const kSunVertex = R"(#version 330 core
uniform vec4 uCorner0;
uniform vec4 uCorner1;
uniform vec4 uCorner2;
uniform vec4 uCorner3;
out vec2 vNdc;
void main() {
    const int order[6] = int[6](0, 1, 2, 0, 2, 3);
    int i = order[gl_VertexID];
    vec4 p = i == 0 ? uCorner0 : i == 1 ? uCorner1 : i == 2 ? uCorner2 : uCorner3;
    vNdc = p.xy / p.w;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

const char* const kSunFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float disc = smoothstep(0.9975, 0.9992, max(dot(dir, uToSun), 0.0));
    fragColor = vec4(uSunColor * (disc * 1.5), 1.0);
}
)";

// The pass that puts the scene image into the window, stretched when it was drawn smaller. With
// EDGE_SMOOTHING it also softens stair-stepped edges (where no samples are taken): from the centre
// and its four neighbours it finds the edges by their contrast, and blends the centre toward the
// neighbour across the edge, by how much the centre stands out of them. Five lookups, so it stays
// cheap on a software rasterizer; weak contrast (the terrain's own shading) is left alone.
const char* const kComposeVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const kComposeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
#ifdef EDGE_SMOOTHING
// Only at full scale: each pixel is one texel of the scene, read without filtering.
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec3 m = texelFetch(uScene, p, 0).rgb;
    vec3 n = texelFetch(uScene, p + ivec2(0, 1), 0).rgb;
    vec3 s = texelFetch(uScene, p - ivec2(0, 1), 0).rgb;
    vec3 e = texelFetch(uScene, p + ivec2(1, 0), 0).rgb;
    vec3 w = texelFetch(uScene, p - ivec2(1, 0), 0).rgb;
    float lm = Luma(m), ln = Luma(n), ls = Luma(s), le = Luma(e), lw = Luma(w);
    float lo = min(lm, min(min(ln, ls), min(le, lw)));
    float hi = max(lm, max(max(ln, ls), max(le, lw)));
    float range = hi - lo;
    float edge = clamp((range - max(0.05, hi * 0.15)) * 8.0, 0.0, 1.0);
    float stand = clamp(abs((ln + ls + le + lw) * 0.25 - lm) / max(range, 1e-4), 0.0, 1.0);
    float amount = edge * 0.5 * smoothstep(0.0, 1.0, stand);
    // A horizontal edge (the change runs up and down) blends with the pixel above or below.
    bool horizontal = abs(ln + ls - 2.0 * lm) >= abs(le + lw - 2.0 * lm);
    vec3 a = horizontal ? n : e, b = horizontal ? s : w;
    float la = horizontal ? ln : le, lb = horizontal ? ls : lw;
    vec3 across = abs(la - lm) >= abs(lb - lm) ? a : b;
    fragColor = vec4(mix(m, across, amount), 1.0);
}
#else
void main() { fragColor = texture(uScene, vUv); }
#endif
)";

} // namespace engine::shaders
