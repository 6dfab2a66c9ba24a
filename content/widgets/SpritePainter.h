// Painter: paints a sprite in code and registers it as a texture. Shapes are blended in with a
// one-pixel soft edge, so the sprites look smooth when the interface scales them.
#pragma once

#include "engine/graphics/Texture2D.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace content::widgets {

// Holds the image as floating-point RGBA, clear at first. Calls paint over one another in order,
// and nothing is registered until Save.
class Painter {
public:
    Painter(int w, int h) : w_(w), h_(h), px_(size_t(w * h), glm::vec4(0.0f)) {}

    // Vertical gradient over the whole image (top to bottom).
    void Gradient(glm::vec4 top, glm::vec4 bottom) {
        // The first row gets exactly `top` and the last exactly `bottom`, so the image needs at
        // least two rows. Translucent colours let earlier paint show through.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x)
                Blend(x, y, glm::mix(top, bottom, float(y) / float(h_ - 1)), 1.0f);
    }
    // Everything outside a rounded rectangle covering the image becomes clear.
    void RoundCorners(float radius) {
        // Only scales the alpha already there, so it belongs after the painting: a shape drawn
        // later into a corner would not be cut.
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                // Measures how far the pixel lies beyond the inner rectangle that holds the corner
                // centres. In a 100 by 100 image with radius 20, the first pixel gives (19.5,
                // 19.5), about 7.6 outside the arc, and becomes clear.
                glm::vec2 q =
                    glm::max(glm::abs(p - glm::vec2(w_, h_) * 0.5f) - glm::vec2(w_, h_) * 0.5f + radius,
                             glm::vec2(0.0f));
                float d = glm::length(q) - radius;
                px_[size_t(y * w_ + x)].a *= std::clamp(0.5f - d, 0.0f, 1.0f);
            }
    }
    void Ellipse(glm::vec2 c, glm::vec2 r, glm::vec4 color) {
        Fill(
            [&](glm::vec2 p) {
                glm::vec2 q = (p - c) / r;
                // Scaling by the smaller radius is exact for circles only. With radii 40 and 10
                // the edge at the far ends is about 4 pixels soft instead of 1. Both radii must be
                // above zero.
                return (glm::length(q) - 1.0f) * std::min(r.x, r.y);
            },
            color);
    }
    void Circle(glm::vec2 c, float r, glm::vec4 color) { Ellipse(c, {r, r}, color); }
    void Ring(glm::vec2 c, float r, float width, glm::vec4 color) {
        // The band is centred on `r`, with half of `width` on each side.
        Fill([&](glm::vec2 p) { return std::abs(glm::length(p - c) - r) - width * 0.5f; }, color);
    }
    void Rect(glm::vec2 min, glm::vec2 max, glm::vec4 color) {
        Fill(
            [&](glm::vec2 p) {
                glm::vec2 d = glm::max(min - p, p - max);
                return std::max(d.x, d.y);
            },
            color);
    }
    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec4 color) {
        Fill(
            [&](glm::vec2 p) {
                auto edge = [&](glm::vec2 u, glm::vec2 v) {
                    glm::vec2 e = v - u;
                    glm::vec2 n = glm::normalize(glm::vec2(e.y, -e.x));
                    return glm::dot(p - u, n);
                };
                // Flips the edge distances for the opposite winding, so the corners may be given
                // in either order.
                float s = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
                return std::max({s * edge(a, b), s * edge(b, c), s * edge(c, a)});
            },
            color);
    }
    // A thick line segment with round ends.
    void Line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 color) {
        Fill(
            [&](glm::vec2 p) {
                glm::vec2 ab = b - a;
                // The two ends must differ, as the squared length is the divisor.
                float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
                return glm::length(p - (a + ab * t)) - width * 0.5f;
            },
            color);
    }

    // Works on a copy of the pixels, so painting can go on afterwards and be saved under another
    // name.
    void Save(const std::string& name) const {
        std::vector<uint8_t> bytes(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i)
            for (int k = 0; k < 4; ++k)
                bytes[i * 4 + size_t(k)] = uint8_t(std::clamp(px_[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
        engine::Texture2D::Register(std::make_unique<engine::Texture2D>(name, w_, h_, std::move(bytes)));
    }

    int width() const { return w_; }
    int height() const { return h_; }

private:
    template <class Sdf> void Fill(Sdf sdf, glm::vec4 color) {
        for (int y = 0; y < h_; ++y)
            for (int x = 0; x < w_; ++x) {
                float d = sdf(glm::vec2(float(x) + 0.5f, float(y) + 0.5f));
                // Half coverage on the outline itself, full from half a pixel inside.
                float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
                if (cover > 0.0f) Blend(x, y, color, cover);
            }
    }
    // Does no bounds check and relies on the loops above to stay inside the image.
    void Blend(int x, int y, glm::vec4 color, float cover) {
        glm::vec4& dst = px_[size_t(y * w_ + x)];
        float a = color.a * cover;
        float outA = a + dst.a * (1.0f - a);
        // Dividing by the new alpha keeps the stored colour unmultiplied, so a half-covered edge
        // on a clear pixel keeps its full colour.
        glm::vec3 rgb = outA > 0.0f ? (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA
                                    : glm::vec3(0.0f);
        dst = glm::vec4(rgb, outA);
    }

    int w_, h_;
    // Row by row from the top, at index y * w_ + x.
    std::vector<glm::vec4> px_;
};

} // namespace content::widgets
