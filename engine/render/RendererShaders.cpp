// The renderer's GLSL programs: lit meshes with fog and the sun's shadow, the shadow map's depth
// pass, and the sky gradient.
#include "engine/render/RendererParts.h"

namespace engine::shaders {

const char* const kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uCameraPosition;
uniform int uFogMode;
uniform float uFogDensity;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uDrawDistance;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLight;
out float vFog;
// Fog and the fade before the draw distance change slowly across a triangle, so they are worked
// out per vertex: on a software rasterizer the per-pixel work is the frame.
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vNormal = uNormalMatrix * aNormal;
    vColor = aColor;
    vLight = uLightViewProjection * world;
    float d = distance(world.xyz, uCameraPosition);
    float fog = 0.0;
    if (uFogMode == 1) fog = clamp((d - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
    else if (uFogMode == 2) fog = 1.0 - exp(-uFogDensity * d);
    else if (uFogMode == 3) { float f = uFogDensity * d; fog = 1.0 - exp(-f * f); }
    // Objects fade out before the draw distance culls them, so nothing pops.
    vFog = max(fog, smoothstep(uDrawDistance * 0.7, uDrawDistance, d));
    gl_Position = uViewProjection * world;
}
)";

const char* const kLitFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec4 vLight;
in float vFog;
uniform vec4 uTint;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColor;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
uniform float uShadowTexel;
out vec4 fragColor;

float SunVisibility(vec3 n) {
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    float bias = uShadowTexel * (1.5 + 3.0 * (1.0 - max(dot(n, uToSun), 0.0)));
    // One lookup: linear filtering of the comparison already blends the four nearest texels.
    float lit = texture(uShadowMap, vec3(p.xy, p.z - bias));
    // Fade out towards the edge of the map instead of ending in a line.
    vec2 edge = abs(p.xy * 2.0 - 1.0);
    float reach = 1.0 - smoothstep(0.85, 1.0, max(edge.x, edge.y));
    return mix(1.0, lit, uShadowStrength * reach);
}

void main() {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec4 base = vColor * uTint;
    float sun = max(dot(n, uToSun), 0.0);
    if (uShadows == 1 && sun > 0.0) sun *= SunVisibility(n);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
    vec3 color = base.rgb * (ambient + uSunColor * sun);
    fragColor = vec4(mix(color, uFogColor, vFog), base.a);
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

const char* const kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    // On the far plane: drawn after the opaque objects, it only shades the pixels they left empty.
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uToSun;
uniform vec3 uSunColor;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPosition);
    float h = dir.y;
    // Square roots and products instead of pow: the sky covers much of the screen.
    vec3 c = h >= 0.0 ? mix(uHorizon, uTop, sqrt(h)) : mix(uHorizon, uGround, sqrt(sqrt(-h)));
    float s = max(dot(dir, uToSun), 0.0);
    float s2 = s * s, s4 = s2 * s2, s12 = s4 * s4 * s4;
    // The disc: a narrow band near the sun's direction; the glow: s^12.
    float disc = smoothstep(0.9975, 0.9992, s);
    c += uSunColor * (disc * 1.5 + s12 * 0.18);
    fragColor = vec4(c, 1.0);
}
)";

} // namespace engine::shaders
