/*
 * Paints the menu pictures from coloured shapes at run time instead of reading image files.
 * Register is the single entry point: it feeds a table of faces, then the map and mode colours, to
 * the paint functions, and leaves the skill icons to widgets::SkillIcons. Each picture gets its
 * own Painter of a fixed pixel size, is built up from back to front and is then saved under its
 * sprite name. Later shapes cover earlier ones, so the order of the calls is part of the picture.
 * Coordinates are pixels, with y growing downward.
 */
#include "content/screens/MenuSprites.h"

#include "content/widgets/SkillIcons.h"
#include "content/widgets/SpritePainter.h"
#include "engine/graphics/Texture2D.h"

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

using content::widgets::Painter;
using engine::Texture2D;

namespace content::screens {

namespace {

// Colour channels come in as 0 to 255 and leave as 0 to 1, while alpha is already 0 to 1: Rgb(255,
// 244, 210, 0.9f) gives about (1.0, 0.957, 0.824, 0.9). Nothing is clamped.
glm::vec4 Rgb(int r, int g, int b, float a = 1.0f) {
    return {float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, a};
}

// One row of the portrait table. Register fills it by position, so reordering the four colours
// would still compile but swap them on the face.
struct Face {
    const char* sprite;
    glm::vec4 background, coat, muzzle, eyes;
    bool roundEars;
    enum class Marks { None, Stripes, Spots, Tufts } marks;
};

// The ears go first so that the head covers their lower part, then the markings, then the muzzle
// and eyes. The face is mirrored around x = 64: a point at x has its twin at 128 - x, as with 22
// and 106.
void PaintPortrait(const Face& f) {
    Painter p(128, 128);
    p.Gradient(f.background, f.background * glm::vec4(0.45f, 0.45f, 0.45f, 1.0f));
    const glm::vec4 inner = f.coat * glm::vec4(0.6f, 0.5f, 0.5f, 1.0f);
    if (f.roundEars) {
        p.Circle({36, 40}, 17, f.coat);
        p.Circle({92, 40}, 17, f.coat);
        p.Circle({36, 40}, 9, inner);
        p.Circle({92, 40}, 9, inner);
    } else {
        p.Triangle({22, 58}, {34, 14}, {54, 44}, f.coat);
        p.Triangle({106, 58}, {94, 14}, {74, 44}, f.coat);
        p.Triangle({30, 52}, {35, 26}, {47, 44}, inner);
        p.Triangle({98, 52}, {93, 26}, {81, 44}, inner);
        // Tufts grow from the tips of the pointed ears, so this choice has no effect on a face
        // with round ears.
        if (f.marks == Face::Marks::Tufts) {
            p.Line({34, 16}, {33, 4}, 3, Rgb(30, 26, 22));
            p.Line({94, 16}, {95, 4}, 3, Rgb(30, 26, 22));
        }
    }
    p.Ellipse({64, 72}, {40, 38}, f.coat);
    if (f.marks == Face::Marks::Stripes) {
        const glm::vec4 dark = Rgb(30, 20, 16);
        p.Line({64, 38}, {64, 52}, 5, dark);
        p.Line({52, 40}, {55, 52}, 4, dark);
        p.Line({76, 40}, {73, 52}, 4, dark);
        p.Line({27, 70}, {40, 72}, 4, dark);
        p.Line({101, 70}, {88, 72}, 4, dark);
        p.Line({29, 82}, {41, 80}, 3, dark);
        p.Line({99, 82}, {87, 80}, 3, dark);
    } else if (f.marks == Face::Marks::Spots) {
        const glm::vec4 dark = Rgb(70, 72, 78);
        for (glm::vec2 s : {glm::vec2(50, 46), glm::vec2(64, 42), glm::vec2(78, 46), glm::vec2(36, 70),
                            glm::vec2(92, 70), glm::vec2(40, 84), glm::vec2(88, 84)})
            p.Ring(s, 3.5f, 2.0f, dark);
    }
    p.Ellipse({64, 90}, {22, 16}, f.muzzle);
    p.Ellipse({48, 66}, {7, 6}, f.eyes);
    p.Ellipse({80, 66}, {7, 6}, f.eyes);
    p.Circle({49, 64}, 2, Rgb(255, 255, 255, 0.9f));
    p.Circle({81, 64}, 2, Rgb(255, 255, 255, 0.9f));
    p.Triangle({56, 82}, {72, 82}, {64, 91}, Rgb(36, 28, 28));
    p.Line({64, 91}, {64, 97}, 2, Rgb(36, 28, 28));
    // Rounding follows the last shape, since anything painted later could fill the corners again.
    p.RoundCorners(18);
    p.Save(f.sprite);
}

void PaintMap(const char* sprite, glm::vec4 skyTop, glm::vec4 skyLow, glm::vec4 far, glm::vec4 near,
              glm::vec4 ground, bool trees) {
    Painter p(256, 144);
    p.Gradient(skyTop, skyLow);
    p.Circle({200, 34}, 14, Rgb(255, 244, 210, 0.9f));
    p.Triangle({-20, 110}, {60, 38}, {140, 110}, far);
    p.Triangle({90, 110}, {170, 50}, {260, 110}, far);
    p.Triangle({30, 120}, {110, 64}, {200, 120}, near);
    // The ground starts at y = 104 and hides the feet of the mountains, whose bases lie at 110 and
    // 120.
    p.Rect({0, 104}, {256, 144}, ground);
    if (trees)
        for (int i = 0; i < 9; ++i) {
            // The remainders scatter the trees without a random source, so the picture is the same
            // on every run: i = 1 gives x = 14 + 28 + 6 = 48 and a height of 22 + 5 = 27. The last
            // tree, at x = 241, still ends inside the 256 pixel width.
            float x = 14.0f + float(i) * 28.0f + float((i * 7) % 5) * 3.0f;
            float h = 22.0f + float((i * 5) % 4) * 5.0f;
            p.Triangle({x - 9, 112}, {x, 112 - h}, {x + 9, 112}, near * glm::vec4(0.7f, 0.8f, 0.7f, 1.0f));
        }
    p.RoundCorners(14);
    p.Save(sprite);
}

void PaintIcon(const char* sprite, glm::vec4 disc, int glyph) {
    Painter p(128, 128);
    // The darker disc shows as a rim around the smaller one, which sits 2 pixels higher: 2 pixels
    // wide at the top and 6 at the bottom, like a raised edge.
    p.Circle({64, 64}, 60, disc * glm::vec4(0.6f, 0.6f, 0.6f, 1.0f));
    p.Circle({64, 62}, 56, disc);
    const glm::vec4 white = Rgb(255, 255, 255, 0.95f);
    switch (glyph) {
    case 0: // crosshair
        p.Ring({64, 62}, 30, 7, white);
        p.Line({64, 18}, {64, 44}, 7, white);
        p.Line({64, 80}, {64, 106}, 7, white);
        p.Line({20, 62}, {46, 62}, 7, white);
        p.Line({82, 62}, {108, 62}, 7, white);
        break;
    case 1: // paw print
        p.Ellipse({64, 78}, {22, 18}, white);
        for (glm::vec2 t : {glm::vec2(36, 54), glm::vec2(54, 40), glm::vec2(74, 40), glm::vec2(92, 54)})
            p.Ellipse(t, {9, 11}, white);
        break;
    case 2: // claws
        for (int i = 0; i < 3; ++i)
            p.Line({40.0f + float(i) * 16.0f, 30}, {30.0f + float(i) * 16.0f, 96}, 8, white);
        break;
    case 3: // lightning
        p.Triangle({70, 20}, {42, 70}, {66, 66}, white);
        p.Triangle({62, 58}, {86, 56}, {56, 108}, white);
        break;
    case 4: // flame
        p.Ellipse({64, 78}, {26, 26}, white);
        p.Triangle({40, 76}, {64, 18}, {88, 76}, white);
        // Painting with the disc's own colour makes the flame look hollow.
        p.Ellipse({64, 84}, {12, 13}, disc);
        break;
    case 5: // shield
        p.Rect({38, 30}, {90, 70}, white);
        p.Triangle({38, 68}, {90, 68}, {64, 104}, white);
        break;
    // An unknown glyph is no error: the plain disc is still saved under the name.
    default:
        break;
    }
    p.Save(sprite);
}

void PaintSmallIcons() {
    {
        Painter p(64, 64);
        p.Circle({32, 32}, 29, Rgb(196, 132, 24));
        p.Circle({32, 30}, 26, Rgb(255, 206, 64));
        p.Ring({32, 30}, 17, 3, Rgb(214, 150, 30));
        p.Rect({29, 19}, {35, 41}, Rgb(214, 150, 30));
        p.Save(MenuSprites::kCoin);
    }
    {
        Painter p(64, 64);
        p.Triangle({8, 24}, {56, 24}, {32, 58}, Rgb(60, 170, 230));
        p.Triangle({18, 8}, {46, 8}, {56, 24}, Rgb(150, 230, 255));
        p.Triangle({18, 8}, {8, 24}, {56, 24}, Rgb(110, 210, 250));
        p.Triangle({22, 24}, {42, 24}, {32, 56}, Rgb(120, 214, 250));
        p.Save(MenuSprites::kDiamond);
    }
    {
        Painter p(64, 64);
        p.Ring({32, 24}, 12, 6, Rgb(220, 224, 228));
        // The body covers the ring from y = 26 down, which leaves only its upper part visible as
        // the shackle.
        p.Rect({14, 26}, {50, 56}, Rgb(240, 190, 60));
        p.Circle({32, 38}, 5, Rgb(90, 60, 20));
        p.Rect({30, 38}, {34, 48}, Rgb(90, 60, 20));
        p.Save(MenuSprites::kLock);
    }
    {
        Painter p(64, 64);
        const float pi = 3.14159265f;
        for (int i = 0; i < 5; ++i) {
            // Starts at -pi/2, which points up because y grows downward, and steps by 72 degrees.
            // For i = 0 the tip is (32, 6).
            float a = -pi / 2 + float(i) * 2 * pi / 5;
            glm::vec2 tip(32 + std::cos(a) * 28, 34 + std::sin(a) * 28);
            glm::vec2 l(32 + std::cos(a - 0.6f) * 11, 34 + std::sin(a - 0.6f) * 11);
            glm::vec2 r(32 + std::cos(a + 0.6f) * 11, 34 + std::sin(a + 0.6f) * 11);
            p.Triangle(l, tip, r, Rgb(255, 210, 70));
        }
        // This disc of radius 12 covers the inner corners of the points, which lie at radius 11,
        // and closes the narrow gaps between them.
        p.Circle({32, 34}, 12, Rgb(255, 210, 70));
        p.Save(MenuSprites::kStar);
    }
}

} // namespace

void MenuSprites::Register() {
    // The coin is saved after the portraits, maps, mode pictures and skill icons, so finding it
    // means those were already painted.
    if (Texture2D::Find(kCoin)) return;
    const Face faces[] = {
        {"portrait_wolf", Rgb(60, 96, 120), Rgb(128, 128, 134), Rgb(214, 208, 198), Rgb(230, 180, 60), false,
         Face::Marks::None},
        {"portrait_lynx", Rgb(112, 92, 60), Rgb(196, 150, 96), Rgb(240, 226, 200), Rgb(120, 170, 60), false,
         Face::Marks::Tufts},
        {"portrait_snow_leopard", Rgb(96, 120, 150), Rgb(222, 222, 214), Rgb(248, 246, 240),
         Rgb(110, 170, 190), true, Face::Marks::Spots},
        {"portrait_tiger", Rgb(70, 110, 60), Rgb(232, 128, 40), Rgb(250, 240, 226), Rgb(220, 190, 60), true,
         Face::Marks::Stripes},
        {"portrait_grizzly", Rgb(80, 100, 70), Rgb(120, 82, 52), Rgb(176, 136, 96), Rgb(40, 26, 20), true,
         Face::Marks::None},
        {"portrait_panther", Rgb(90, 60, 110), Rgb(40, 38, 46), Rgb(62, 58, 68), Rgb(240, 210, 60), true,
         Face::Marks::None},
    };
    for (const Face& f : faces)
        PaintPortrait(f);
    PaintMap("map_birchwood", Rgb(110, 170, 230), Rgb(210, 230, 240), Rgb(120, 150, 130), Rgb(70, 120, 70),
             Rgb(90, 140, 70), true);
    PaintMap("map_frostfang", Rgb(90, 130, 190), Rgb(220, 232, 245), Rgb(200, 212, 228), Rgb(150, 170, 196),
             Rgb(236, 242, 248), true);
    PaintMap("map_sunscorch", Rgb(236, 150, 80), Rgb(252, 218, 150), Rgb(190, 120, 80), Rgb(170, 100, 60),
             Rgb(220, 180, 110), false);
    PaintIcon("mode_hunt", Rgb(232, 140, 40), 0);
    PaintIcon("mode_survival", Rgb(200, 60, 56), 1);
    widgets::SkillIcons::Register();
    PaintSmallIcons();
}

} // namespace content::screens
