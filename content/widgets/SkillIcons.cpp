/*
 * Paints the skill badges pixel by pixel and registers them as textures under the names in
 * SkillIcons. Each sign is a function giving a signed distance, put together from a few basic
 * shapes. Paint stacks the layers on a Canvas from back to front: badge, shadow, sign, coloured
 * details, gloss. Canvas turns distance into coverage, blends the colour and finally converts the
 * pixels to bytes. The two lookups at the end only return names, so Register has to run before a
 * texture can be found under them.
 */
#include "content/widgets/SkillIcons.h"

#include "engine/graphics/Texture2D.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

using engine::Texture2D;

namespace content::widgets {

namespace {

// The signs use fixed coordinates for a 128-pixel canvas with its centre at (64, 64), so changing
// this alone would crop or shift them rather than scale them.
constexpr int kSize = 128;
using Sdf = std::function<float(glm::vec2)>;

// Colour channels run from 0 to 255, but alpha is already a fraction from 0 to 1.
glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a};
}

// Signed distances in pixels (negative inside) of the shapes the signs are built from.
float Circle(glm::vec2 p, glm::vec2 c, float r) {
    return glm::length(p - c) - r;
}
// A stroke from a to b whose width goes from wa to wb.
float Stroke(glm::vec2 p, glm::vec2 a, glm::vec2 b, float wa, float wb) {
    const glm::vec2 ab = b - a;
    // Finds the nearest point of the segment as a fraction from 0 to 1; the clamp gives the round
    // ends. The small floor keeps the division valid when a and b coincide, which yields a dot of
    // width `wa`.
    const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-4f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - 0.5f * (wa + (wb - wa) * t);
}
// A stroke along a polyline, tapering from `w0` at its first point to `w1` at its last.
float Path(glm::vec2 p, const std::vector<glm::vec2>& points, float w0, float w1) {
    // Starts far outside, so a path with fewer than two points paints nothing.
    float d = 1e9f;
    const float n = float(points.size() - 1);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        // The taper goes by point index, not by length: three points from width 6 to 2 give 6 to
        // 4, then 4 to 2, however long the pieces are.
        const float wa = w0 + (w1 - w0) * float(i) / n, wb = w0 + (w1 - w0) * float(i + 1) / n;
        d = std::min(d, Stroke(p, points[i], points[i + 1], wa, wb));
    }
    return d;
}
float Triangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // The sign of the cross product gives the winding, so the corners may come in either order and
    // the inside is still negative. The corners must differ, as each edge is normalized.
    const float s = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0 ? 1.0f : -1.0f;
    auto edge = [&](glm::vec2 u, glm::vec2 v) {
        const glm::vec2 e = v - u;
        return glm::dot(p - u, glm::normalize(glm::vec2(e.y, -e.x))) * s;
    };
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
}
// Joins two shapes with a rounded seam `k` pixels wide.
float SmoothUnion(float a, float b, float k) {
    // Further apart than `k`, the result is simply the smaller distance. Where the two are equal
    // the shape grows by k / 4: with k = 8 and both at 0 the result is -2, which fills the seam.
    const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1.0f - h);
}
// Points along a curve bending through `mid`.
std::vector<glm::vec2> Curve(glm::vec2 a, glm::vec2 mid, glm::vec2 b, int steps = 10) {
    std::vector<glm::vec2> out;
    for (int i = 0; i <= steps; ++i) {
        const float t = float(i) / float(steps);
        // A quadratic Bezier curve. It is pulled towards `mid` without reaching it: halfway along,
        // the point is a quarter a, half mid and a quarter b.
        out.push_back((1 - t) * (1 - t) * a + 2 * (1 - t) * t * mid + t * t * b);
    }
    return out;
}

// A square image in floating-point RGBA that starts fully clear. Colours are stored without being
// multiplied by alpha, and y grows downwards.
class Canvas {
public:
    Canvas() : px_(size_t(kSize * kSize), glm::vec4(0.0f)) {}

    // Paints where `sdf` is inside, with an edge `soft` pixels wide, in the colour `shade` gives.
    void Fill(const Sdf& sdf, const std::function<glm::vec4(glm::vec2)>& shade, float soft = 1.0f) {
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                // On the outline coverage is 0.5, and it goes from 1 to 0 across `soft` pixels. A
                // value of 1 gives a smooth edge, while the shadow's 5 fades from 2.5 pixels
                // inside to 2.5 outside.
                const float cover = std::clamp(0.5f - sdf(p) / soft, 0.0f, 1.0f);
                if (cover > 0.0f) Blend(px_[size_t(y * kSize + x)], shade(p), cover);
            }
    }
    void Fill(const Sdf& sdf, glm::vec4 color, float soft = 1.0f) {
        Fill(
            sdf, [color](glm::vec2) { return color; }, soft);
    }
    void Save(const std::string& name) const {
        std::vector<uint8_t> bytes(px_.size() * 4);
        for (size_t i = 0; i < px_.size(); ++i)
            for (int k = 0; k < 4; ++k)
                bytes[i * 4 + size_t(k)] = uint8_t(std::clamp(px_[i][k], 0.0f, 1.0f) * 255.0f + 0.5f);
        // The byte buffer is moved into the texture, and the texture's ownership passes to
        // Texture2D.
        Texture2D::Register(std::make_unique<Texture2D>(name, kSize, kSize, std::move(bytes)));
    }

private:
    // Blends the colour over what is there and divides by the resulting alpha. White at half
    // coverage on a clear pixel stays pure white with alpha 0.5, so edges do not darken. The zero
    // check avoids dividing by an empty result.
    static void Blend(glm::vec4& dst, glm::vec4 color, float cover) {
        const float a = color.a * cover;
        const float outA = a + dst.a * (1.0f - a);
        const glm::vec3 rgb = outA > 0.0f
                                  ? (glm::vec3(color) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA
                                  : glm::vec3(0.0f);
        dst = glm::vec4(rgb, outA);
    }
    std::vector<glm::vec4> px_;
};

// The badge, the sign's shadow and the sign; `details` paints over the sign in colour.
void Paint(const std::string& name, glm::vec4 base, const Sdf& sign,
           const std::function<void(Canvas&)>& details = nullptr) {
    // A name that is already registered is skipped, which is what makes repeated Register calls
    // harmless.
    if (Texture2D::Find(name)) return;
    Canvas c;
    const glm::vec2 mid(64.0f, 64.0f);
    // The dark disc has radius 62 and the face above it 57, so a 5-pixel rim stays visible.
    c.Fill([&](glm::vec2 p) { return Circle(p, mid, 62.0f); }, glm::vec4(glm::vec3(base) * 0.32f, 1.0f));
    // Lit from above: brighter towards the top, darker at the rim.
    c.Fill([&](glm::vec2 p) { return Circle(p, mid, 57.0f); },
           [&](glm::vec2 p) {
               // Full light at (64, 36), falling to nothing 90 pixels away; the bottom of the
               // face, 85 pixels off, gets about 0.06.
               const float light =
                   std::clamp(1.0f - glm::length(p - glm::vec2(64.0f, 36.0f)) / 90.0f, 0.0f, 1.0f);
               return glm::vec4(
                   glm::mix(glm::vec3(base) * 0.6f, glm::mix(glm::vec3(base), glm::vec3(1.0f), 0.3f), light),
                   1.0f);
           });
    // Taking the absolute distance turns the disc into a ring, here 2 pixels wide around radius
    // 54.5.
    c.Fill([&](glm::vec2 p) { return std::abs(Circle(p, mid, 54.5f)) - 1.0f; }, glm::vec4(1, 1, 1, 0.22f));
    // Sampling at p - (2, 4) moves the sign 2 pixels right and 4 down. This must come before the
    // sign, which covers most of it.
    c.Fill([&](glm::vec2 p) { return sign(p - glm::vec2(2.0f, 4.0f)); }, glm::vec4(0, 0, 0, 0.45f), 5.0f);
    c.Fill(sign, [](glm::vec2 p) {
        return glm::vec4(glm::mix(glm::vec3(1.0f), glm::vec3(0.86f, 0.9f, 0.98f), p.y / float(kSize)), 1.0f);
    });
    // Runs after the sign, so details can recolour it, and before the gloss, so they are glossed
    // too.
    if (details) details(c);
    // A gloss over the upper half.
    c.Fill(
        [&](glm::vec2 p) {
            // The ellipse's distance is in units of its radii; multiplying by 20, the smaller one,
            // brings it roughly back to pixels for the soft edge.
            return (glm::length((p - glm::vec2(64.0f, 30.0f)) / glm::vec2(44.0f, 20.0f)) - 1.0f) * 20.0f;
        },
        glm::vec4(1, 1, 1, 0.12f), 6.0f);
    c.Save(name);
}

float ClawsSign(glm::vec2 p) {
    float d = 1e9f;
    for (int i = 0; i < 3; ++i) {
        const float x = 40.0f + 18.0f * float(i);
        // Each slash narrows from 12 pixels to 2. The first runs from (50, 24) to (34, 104), and
        // the middle one starts 4 pixels lower.
        d = std::min(
            d, Path(p, Curve({x + 10.0f, 24.0f + 4.0f * float(i % 2)}, {x - 8.0f, 60.0f}, {x - 6.0f, 104.0f}),
                    12.0f, 2.0f));
    }
    return d;
}

float PounceSign(glm::vec2 p) {
    // Two overlapping triangles make the zigzag of the bolt, and the loop adds three short strokes
    // to its left.
    float bolt =
        std::min(Triangle(p, {80, 16}, {44, 70}, {70, 66}), Triangle(p, {58, 56}, {90, 54}, {50, 112}));
    for (int i = 0; i < 3; ++i) {
        const float y = 46.0f + 16.0f * float(i);
        bolt = std::min(bolt, Stroke(p, {18.0f + 4.0f * float(i % 2), y}, {38.0f, y}, 3.0f, 6.0f));
    }
    return bolt;
}

float FlameShape(glm::vec2 p, glm::vec2 base, float scale) {
    // Maps the pixel back to the unscaled shape around `base`. At scale 0.5 a pixel 10 away is
    // tested at 20, so the distance is multiplied by `scale` on return to be in pixels again.
    const glm::vec2 q = (p - base) / scale + base;
    const float body = Circle(q, base + glm::vec2(0.0f, 10.0f), 26.0f);
    const float tip = Triangle(q, base + glm::vec2(2.0f, -62.0f), base + glm::vec2(-25.0f, 4.0f),
                               base + glm::vec2(25.0f, 4.0f));
    const float lick = Triangle(q, base + glm::vec2(-30.0f, -34.0f), base + glm::vec2(-24.0f, 12.0f),
                                base + glm::vec2(-4.0f, 0.0f));
    return SmoothUnion(SmoothUnion(body, tip, 10.0f), lick, 8.0f) * scale;
}

float FireSign(glm::vec2 p) {
    return FlameShape(p, {64.0f, 76.0f}, 1.0f);
}

float HideSign(glm::vec2 p) {
    // A box from (34, 26) to (94, 62). The triangle starts at y = 56, so the two overlap before
    // they are joined, and the final -1 grows the outline by a pixel.
    const float top = std::max(std::abs(p.x - 64.0f) - 30.0f, std::abs(p.y - 44.0f) - 18.0f);
    const float point = Triangle(p, {34, 56}, {94, 56}, {64, 108});
    return SmoothUnion(top, point, 8.0f) - 1.0f;
}

float BoltSign(glm::vec2 p) {
    const float ball = Circle(p, {80, 48}, 20.0f);
    // The tail starts 40 pixels wide, the same as the ball's diameter, so it leaves the ball
    // without a step.
    const float tail = Stroke(p, {80, 48}, {26, 102}, 40.0f, 4.0f);
    return SmoothUnion(ball, tail, 6.0f);
}

float BombSign(glm::vec2 p) {
    return std::min(Circle(p, {58, 76}, 30.0f), Stroke(p, {76, 50}, {88, 32}, 9.0f, 7.0f));
}

float WhirlSign(glm::vec2 p) {
    std::vector<glm::vec2> spiral;
    for (int i = 0; i <= 40; ++i) {
        const float t = float(i) / 40.0f;
        // An angle of 9.4 radians is about one and a half turns, while the radius grows from 6 to
        // 46.
        const float a = t * 9.4f, r = 6.0f + 40.0f * t;
        spiral.push_back({64.0f + std::cos(a) * r, 66.0f + std::sin(a) * r});
    }
    return Path(p, spiral, 6.0f, 13.0f);
}

float CompanionSign(glm::vec2 p) {
    const float head = Circle(p, {64, 66}, 27.0f);
    const float ears =
        std::min(Triangle(p, {36, 58}, {42, 16}, {62, 44}), Triangle(p, {92, 58}, {86, 16}, {66, 44}));
    const float muzzle = Triangle(p, {44, 72}, {84, 72}, {64, 108});
    return SmoothUnion(SmoothUnion(head, ears, 6.0f), muzzle, 10.0f);
}

} // namespace

void SkillIcons::Register() {
    // The detail keeps what lies inside the sign but outside a copy moved 3 pixels left, which
    // leaves a strip along each slash's right side.
    Paint(kClaws, Rgb(196, 56, 52), ClawsSign, [](Canvas& c) {
        // A red edge along each slash, as if fresh.
        c.Fill([](glm::vec2 p) { return std::max(ClawsSign(p), -ClawsSign(p - glm::vec2(-3.0f, 0.0f))); },
               Rgb(255, 120, 110, 0.7f));
    });
    // Adding 4 shrinks the sign by 4 pixels, leaving a white outline around the yellow. The side
    // strokes are at most 6 wide, so they vanish from this layer and stay white.
    Paint(kPounce, Rgb(64, 116, 214), PounceSign,
          [](Canvas& c) { c.Fill([](glm::vec2 p) { return PounceSign(p) + 4.0f; }, Rgb(255, 240, 140)); });
    Paint(kFire, Rgb(226, 102, 24), FireSign, [](Canvas& c) {
        // Smaller copies of the same flame, each set lower, so the hotter colours nest inside the
        // white one.
        c.Fill([](glm::vec2 p) { return FlameShape(p, {64.0f, 82.0f}, 0.62f); }, Rgb(255, 196, 60));
        c.Fill([](glm::vec2 p) { return FlameShape(p, {64.0f, 88.0f}, 0.3f); }, Rgb(255, 250, 220));
    });
    Paint(kHide, Rgb(70, 138, 104), HideSign, [](Canvas& c) {
        c.Fill([](glm::vec2 p) { return Stroke(p, {64, 34}, {64, 96}, 6.0f, 3.0f); }, Rgb(150, 170, 180));
        for (glm::vec2 r : {glm::vec2(42, 36), glm::vec2(86, 36), glm::vec2(44, 58), glm::vec2(84, 58)})
            c.Fill([r](glm::vec2 p) { return Circle(p, r, 3.5f); }, Rgb(140, 156, 166));
    });
    Paint(kBolt, Rgb(222, 88, 28), BoltSign, [](Canvas& c) {
        c.Fill([](glm::vec2 p) { return Circle(p, {80, 48}, 12.0f); }, Rgb(255, 214, 90));
        c.Fill([](glm::vec2 p) { return Circle(p, {82, 46}, 6.0f); }, Rgb(255, 255, 235));
    });
    Paint(kBomb, Rgb(200, 60, 40), BombSign, [](Canvas& c) {
        c.Fill(
            [](glm::vec2 p) {
                return Circle(p, {58, 76}, 26.0f);
            },
            [](glm::vec2 p) {
                // A highlight up and to the left of the centre, fading to near black over 40
                // pixels, makes the disc look round.
                const float l = std::clamp(1.0f - glm::length(p - glm::vec2(48, 64)) / 40.0f, 0.0f, 1.0f);
                return glm::vec4(glm::mix(glm::vec3(0.12f), glm::vec3(0.45f), l), 1.0f);
            });
        // The step of 0.785 radians is about 45 degrees, which spreads the spark's rays evenly
        // around the end of the fuse.
        for (float a = 0.0f; a < 6.28f; a += 0.785f)
            c.Fill(
                [a](glm::vec2 p) {
                    return Stroke(p, {92, 28},
                                  glm::vec2(92, 28) + glm::vec2(std::cos(a), std::sin(a)) * 13.0f, 5.0f,
                                  1.0f);
                },
                Rgb(255, 220, 80));
        // Painted after the rays to cover the point where they meet.
        c.Fill([](glm::vec2 p) { return Circle(p, {92, 28}, 5.0f); }, Rgb(255, 255, 220));
    });
    Paint(kWhirl, Rgb(150, 84, 200), WhirlSign);
    Paint(kCompanion, Rgb(84, 150, 200), CompanionSign, [](Canvas& c) {
        for (float x : {53.0f, 75.0f})
            c.Fill(
                [x](glm::vec2 p) {
                    return Triangle(p, {x - 6, 62}, {x + 6, 62}, {x, 70});
                },
                Rgb(60, 120, 180));
        c.Fill([](glm::vec2 p) { return Circle(p, {64, 100}, 5.0f); }, Rgb(50, 60, 80));
    });
}

const std::string& SkillIcons::HunterIcon(int index) {
    static const std::string* const icons[] = {&kClaws, &kPounce, &kFire, &kHide};
    // Out-of-range positions are clamped: -1 gives the claws and 9 gives the hide.
    return *icons[std::clamp(index, 0, 3)];
}

const std::string& SkillIcons::ForSkill(const std::string& skillName) {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string none;
    static const std::pair<const char*, const std::string*> names[] = {
        {"Rending Claws", &kClaws},   {"Lightning Pounce", &kPounce},
        {"Fire Fury", &kFire},        {"Iron Hide", &kHide},
        {"Spirit Wolf", &kCompanion}, {"Bolt", &kBolt},
        {"Fire Bolt", &kBolt},        {"Bomb", &kBomb},
        {"Fire Bomb", &kBomb},        {"Whirl", &kWhirl},
        {"Whirl Slash", &kWhirl},     {"Wolf", &kCompanion},
        {"Summon Wolf", &kCompanion}};
    // The match is exact, including case and spaces. Several names may share one icon.
    for (const auto& [name, icon] : names)
        if (skillName == name) return *icon;
    return none;
}

} // namespace content::widgets
