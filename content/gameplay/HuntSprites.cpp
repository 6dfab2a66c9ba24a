// The hunt's guidance sprites, painted once: the marker over a hunted animal, the edge arrow and
// the minimap's player in sixteen turns each, and the minimap's hunted-animal and creature symbols.
#include "content/gameplay/GameplayContent.h"
#include "content/widgets/SpritePainter.h"
#include "engine/graphics/Texture2D.h"

#include <cmath>

namespace content {

namespace {

using widgets::Painter;

constexpr glm::vec4 kAmber{1.0f, 0.74f, 0.16f, 1.0f};
constexpr glm::vec4 kOutline{0.08f, 0.06f, 0.03f, 0.9f};
constexpr glm::vec4 kCreatureRed{0.92f, 0.2f, 0.16f, 1.0f};
constexpr glm::vec4 kPlayerWhite{0.98f, 0.98f, 0.95f, 1.0f};

// `p` turned clockwise (on screen) by `degrees` about `c`.
glm::vec2 Turn(glm::vec2 p, glm::vec2 c, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f;
    const glm::vec2 d = p - c;
    return c + glm::vec2(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
}

// A triangle pointing up from `c`, turned by `degrees`, outlined.
void Pointer(Painter& p, glm::vec2 c, float length, float width, float degrees, glm::vec4 fill,
             float outline) {
    const glm::vec2 tip = Turn(c + glm::vec2(0.0f, -length * 0.5f), c, degrees);
    const glm::vec2 left = Turn(c + glm::vec2(-width * 0.5f, length * 0.5f), c, degrees);
    const glm::vec2 right = Turn(c + glm::vec2(width * 0.5f, length * 0.5f), c, degrees);
    const glm::vec2 notch = Turn(c + glm::vec2(0.0f, length * 0.22f), c, degrees);
    p.Triangle(tip, left, notch, kOutline);
    p.Triangle(tip, notch, right, kOutline);
    // The fill, a little inside the outline.
    auto in = [&](glm::vec2 v) { return v + (c - v) * (outline / length * 2.0f); };
    p.Triangle(in(tip), in(left), in(notch), fill);
    p.Triangle(in(tip), in(notch), in(right), fill);
}

} // namespace

void RegisterHuntSprites() {
    if (engine::Texture2D::Find(kQuarryMarkerSprite)) return;
    {
        Painter p(64, 64);
        Pointer(p, {32.0f, 34.0f}, 44.0f, 40.0f, 180.0f, kAmber, 5.0f);
        p.Save(kQuarryMarkerSprite);
    }
    for (int i = 0; i < kGuideTurns; ++i) {
        const float degrees = 360.0f * float(i) / float(kGuideTurns);
        Painter arrow(64, 64);
        Pointer(arrow, {32.0f, 32.0f}, 50.0f, 40.0f, degrees, kAmber, 5.0f);
        arrow.Save(GuideArrowSprite(i));
        Painter player(32, 32);
        Pointer(player, {16.0f, 16.0f}, 26.0f, 20.0f, degrees, kPlayerWhite, 3.0f);
        player.Save(MapPlayerSprite(i));
    }
    {
        Painter p(24, 24);
        p.Circle({12.0f, 12.0f}, 10.5f, kOutline);
        p.Circle({12.0f, 12.0f}, 8.0f, kAmber);
        p.Save(kMapQuarrySprite);
    }
    {
        Painter p(24, 24);
        p.Line({5.0f, 5.0f}, {19.0f, 19.0f}, 7.5f, kOutline);
        p.Line({19.0f, 5.0f}, {5.0f, 19.0f}, 7.5f, kOutline);
        p.Line({6.0f, 6.0f}, {18.0f, 18.0f}, 4.0f, kCreatureRed);
        p.Line({18.0f, 6.0f}, {6.0f, 18.0f}, 4.0f, kCreatureRed);
        p.Save(kMapCreatureSprite);
    }
}

std::string GuideArrowSprite(int turn) {
    return "hunt_arrow_" + std::to_string(turn);
}

std::string MapPlayerSprite(int turn) {
    return "map_player_" + std::to_string(turn);
}

} // namespace content
