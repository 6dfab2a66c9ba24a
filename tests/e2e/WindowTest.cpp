// The game in a real window (run under xvfb-run by the `window` CTest test): screenshots of the
// scenes are not blank, a synthetic mouse click reaches a button, and the renderer lights, shadows
// and fogs what it draws. Without a display these tests skip; the argument checks always run.
#include "engine/render/Window.h"
#include "app/Subsystems.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Screen.h"
#include "tests/e2e/GameProcess.h"
#include "tests/engine/platform/TempDir.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <thread>

using namespace engine;

namespace {

bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    glm::ivec3 at(int x, int y) const {
        const uint8_t* p = &rgba[size_t((y * width + x) * 4)];
        return {p[0], p[1], p[2]};
    }
};

Picture Load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (!data) return p;
    p.rgba.assign(data, data + size_t(p.width) * size_t(p.height) * 4);
    stbi_image_free(data);
    return p;
}

// A real picture, not a blank or single-coloured one: many distinct colours, spread over it.
void ExpectRichPicture(const Picture& p, const std::string& what) {
    ASSERT_EQ(p.width, 1280) << what;
    ASSERT_EQ(p.height, 720) << what;
    std::set<uint32_t> colours;
    double sum = 0, sumSq = 0;
    const int n = p.width * p.height;
    for (int i = 0; i < n; i += 7) {
        const uint8_t* c = &p.rgba[size_t(i) * 4];
        colours.insert(uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2]);
        double l = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
        sum += l;
        sumSq += l * l;
    }
    const double count = double((n + 6) / 7);
    const double deviation = std::sqrt(std::max(0.0, sumSq / count - (sum / count) * (sum / count)));
    EXPECT_GT(colours.size(), 24u) << what << " has too few colours";
    EXPECT_GT(deviation, 4.0) << what << " is nearly flat";
}

// On a busy machine the virtual X server now and then refuses a connection made right after the
// previous one closed; a window that opens at a later try within a second is a working window.
template <class Open> auto Retrying(Open open) {
    for (int attempt = 1;; ++attempt) {
        auto opened = open();
        if (opened || attempt == 5) return opened;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

#define REQUIRE_DISPLAY()                                                                                    \
    if (!HaveDisplay()) GTEST_SKIP() << "no display (the window test runs these under xvfb-run)"

TEST(WindowSmoke, EachSceneRendersARealPicture) {
    REQUIRE_DISPLAY();
    engine::test::TempDir dir;
    // The splash is up for its first frames only: the menu loads right behind it.
    struct Case {
        const char* scene;
        int frames;
    } cases[] = {{"Splash", 1}, {"MainMenu", 10}, {"Showcase", 10}, {"Arena", 60}};
    for (const Case& c : cases) {
        auto shot = dir.path() / (std::string(c.scene) + ".png");
        GameRun r = Kestrova("--scene " + std::string(c.scene) + " --frames " + std::to_string(c.frames) +
                             " --screenshot " + shot.string() + " --data-dir " + dir.path().string());
        ASSERT_EQ(r.exitCode, 0) << c.scene << "\n" << r.output;
        ExpectRichPicture(Load(shot), c.scene);
    }
}

TEST(WindowSmoke, ASyntheticMouseClickReachesTheShowcaseButton) {
    REQUIRE_DISPLAY();
    engine::test::TempDir dir;
    auto script = dir.path() / "tap.txt";
    auto shot = dir.path() / "after.png";
    std::ofstream(script) << "frames 3\n"
                             "tap Canvas/WidgetPanel/PressButton\n"
                             "expect-log Showcase button pressed (1)\n"
                             "expect-text Canvas/WidgetPanel/PressCount Pressed 1 time\n"
                             "tap Canvas/WidgetPanel/DisabledButton\n"
                             "tap Canvas/WidgetPanel/PressButton\n"
                             "expect-text Canvas/WidgetPanel/PressCount Pressed 2 times\n"
                             "screenshot " +
                                 shot.string() + "\n";
    GameRun r =
        Kestrova("--scene Showcase --data-dir " + dir.path().string() + " --script " + script.string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

TEST(WindowSmoke, TheWindowRemembersItsSizeForTheNextStart) {
    REQUIRE_DISPLAY();
    Debug::SetConsoleLevel(spdlog::level::off);
    engine::test::TempDir dir;
    WindowOptions options;
    options.sizeFile = dir.path() / "window.json";
    std::string why;
    {
        auto w = Retrying([&] { return Window::Open(options, &why); });
        ASSERT_TRUE(w) << why;
        EXPECT_EQ(w->size(), glm::ivec2(1280, 720));
        // The player drags the window to a new size.
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
        e.window.data1 = 900, e.window.data2 = 600;
        w->HandleEvent(e);
        w->SaveSize();
    }
    auto again = Retrying([&] { return Window::Open(options, &why); });
    ASSERT_TRUE(again) << why;
    EXPECT_EQ(again->size(), glm::ivec2(900, 600));
    again.reset();
    std::ofstream(options.sizeFile) << "{\"width\": 5, \"height\": \"tall\"}";
    auto fallback = Retrying([&] { return Window::Open(options, &why); });
    ASSERT_TRUE(fallback) << why;
    EXPECT_EQ(fallback->size(), glm::ivec2(1280, 720)) << "a broken size file is ignored";
}

// A small lit scene rendered in this process: a red box on grey ground, the sun high on the right.
class WindowSmokeRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveDisplay()) GTEST_SKIP() << "no display";
        Debug::SetConsoleLevel(spdlog::level::off);
        engine = std::make_unique<Engine>();
        InstallSubsystems(*engine);
        WindowOptions options;
        options.rememberSize = false;
        options.vsync = false;
        std::string why;
        auto rs = Retrying([&] { return RenderSystem::Create(options, &why); });
        ASSERT_TRUE(rs) << why;
        window = static_cast<RenderSystem*>(engine->AddSubsystem(std::move(rs)));

        GameObject* sun = GameObject::Create("Sun");
        // From the right, above and a little behind the camera: the box's shadow falls to its left.
        sun->transform()->LookAt(glm::vec3(-1.0f, -1.2f, 0.6f));
        sun->AddComponent<Light>()->shadowStrength = 1.0f;
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<MeshRenderer>()->SetMesh(ProceduralMesh::Plane({60, 60}, {0.7f, 0.7f, 0.7f, 1}));
        GameObject* box = GameObject::Create("Box");
        box->transform()->SetPosition({0, 1, 0});
        box->AddComponent<MeshRenderer>()->SetMesh(ProceduralMesh::Box({2, 2, 2}, {0.9f, 0.1f, 0.1f, 1}));
        GameObject* cam = GameObject::Create("Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 4, -10});
        cam->transform()->LookAt({0, 1, 2});
        camera = cam->AddComponent<Camera>();
    }
    void TearDown() override {
        QualitySettings::SetQualityLevel(2);
        engine.reset();
    }
    Picture Frame(int quality) {
        QualitySettings::SetQualityLevel(quality);
        for (int i = 0; i < 2; ++i)
            engine->Tick(1.0 / 60.0);
        Picture p;
        p.rgba = window->CaptureFrame(p.width, p.height);
        return p;
    }
    // The picture's pixel where a world point lands (images run top to bottom).
    glm::ivec3 PixelOf(const Picture& p, glm::vec3 world) {
        glm::vec3 s = camera->WorldToScreenPoint(world);
        return p.at(int(s.x), p.height - 1 - int(s.y));
    }

    std::unique_ptr<Engine> engine;
    RenderSystem* window = nullptr;
    Camera* camera = nullptr;
};

TEST_F(WindowSmokeRenderer, LightsTheBoxOverSkyAndCastsItsShadowOnHighQualityOnly) {
    Picture high = Frame(2);
    ASSERT_EQ(high.width, Screen::width());
    glm::ivec3 box = PixelOf(high, {0, 1, -1.0f}); // the face towards the camera
    EXPECT_GT(box.r, 2 * box.g) << "the box is red";
    EXPECT_GT(box.r, 60) << "and lit";
    glm::ivec3 sky = high.at(high.width / 2, 2);
    EXPECT_GT(sky.b, sky.r) << "the top of the view is sky";
    const glm::vec3 shadowed{-1.9f, 0, 0.2f}, open{3, 0, -3};
    EXPECT_LT(PixelOf(high, shadowed).g + 25, PixelOf(high, open).g) << "shadow behind the box";
    Picture low = Frame(0);
    EXPECT_NEAR(PixelOf(low, shadowed).g, PixelOf(low, open).g, 12) << "no shadows on low quality";
}

// Screenshots draw the last frame again off screen; what reaches the window must be that frame, on
// each way there: straight into the window, through the smoothing pass, stretched from a lower
// resolution.
TEST_F(WindowSmokeRenderer, TheWindowShowsTheFrameThatTheScreenshotShows) {
    struct Case {
        int quality;
        float scale;
    } cases[] = {{0, 1.0f}, {1, 1.0f}, {0, 0.7f}};
    for (const Case& c : cases) {
        QualitySettings::SetRenderScaleSetting(c.scale);
        Frame(c.quality);
        window->Render(); // into the window's back buffer, read before it is swapped
        const int w = Screen::width(), h = Screen::height();
        std::vector<uint8_t> shown(size_t(w) * size_t(h) * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
        Picture captured;
        captured.rgba = window->CaptureFrame(captured.width, captured.height);
        ASSERT_EQ(captured.width, w);
        ASSERT_EQ(captured.height, h);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* a = &shown[size_t(((h - 1 - y) * w + x) * 4)];
                const glm::ivec3 b = captured.at(x, y);
                differing += std::abs(a[0] - b.r) + std::abs(a[1] - b.g) + std::abs(a[2] - b.b) > 12;
            }
        EXPECT_LT(differing, w * h / 100) << "quality " << c.quality << " at scale " << c.scale;
        Picture& p = captured;
        glm::ivec3 box = PixelOf(p, {0, 1, -1.0f});
        EXPECT_GT(box.r, 2 * box.g) << "the box is red, quality " << c.quality << " at scale " << c.scale;
    }
    QualitySettings::SetRenderScaleSetting(0.0f);
}

// The sky: brighter towards the sun, with the sun's disc where it stands (drawn apart from the
// sky's gradient) and darker sky away from it.
TEST_F(WindowSmokeRenderer, TheSkyShowsTheSunsDiscWhereTheSunIs) {
    Light* sun = Light::sun();
    ASSERT_NE(sun, nullptr);
    camera->transform()->SetPosition({0, 50, 0});
    camera->transform()->LookAt(glm::vec3(0, 50, 0) - sun->direction());
    Picture p = Frame(1);
    const glm::ivec3 disc = p.at(p.width / 2, p.height / 2), aside = p.at(p.width / 8, p.height / 2);
    EXPECT_GT(disc.r + disc.g + disc.b, 700) << "the disc is near white";
    EXPECT_LT(aside.r + aside.g + aside.b, disc.r + disc.g + disc.b - 120) << "the sky beside it is darker";
}

// The performance overlay reads what the renderer did: the scale shown is the one the scene was
// drawn at (fixed, or picked by auto), its draw calls and triangles are the renderer's count.
TEST_F(WindowSmokeRenderer, TheOverlayShowsTheScaleInForceAndTheRenderersCounts) {
    window->overlay().visible = true;
    for (float setting : {0.7f, 1.0f, 0.0f}) {
        QualitySettings::SetRenderScaleSetting(setting);
        Frame(1);
        const RenderStats& stats = window->renderer().stats();
        const PerformanceOverlay::Figures& shown = window->overlay().figures();
        const int w = Screen::width();
        if (setting > 0.0f) {
            EXPECT_EQ(stats.sceneWidth, std::lround(float(w) * setting));
        }
        EXPECT_EQ(std::lround(shown.renderScale * float(w)), stats.sceneWidth) << "setting " << setting;
        EXPECT_EQ(shown.autoScale, setting == 0.0f);
        EXPECT_GT(stats.drawCalls, 0);
        EXPECT_EQ(shown.drawCalls, stats.drawCalls);
        EXPECT_EQ(shown.triangles, stats.triangles);
        const std::vector<std::string> lines = PerformanceOverlay::Lines(shown);
        const std::string scaleLine = "resolution scale " +
                                      std::to_string(std::lround(100.0 * stats.sceneWidth / w)) + " % (" +
                                      (setting > 0.0f ? "fixed" : "auto") + ")";
        EXPECT_NE(std::find(lines.begin(), lines.end(), scaleLine), lines.end()) << scaleLine;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "draw calls " + std::to_string(stats.drawCalls)),
                  lines.end());
    }
    QualitySettings::SetRenderScaleSetting(0.0f);
}

// A big red particle standing in the ground in front of the box: at Medium it melts into the
// ground where it meets it, at Low it cuts a hard line there; well above the ground both look
// alike.
TEST_F(WindowSmokeRenderer, ParticlesFadeWhereTheyMeetTheGroundAtMediumOnly) {
    camera->transform()->SetPosition({0, 1, -6});
    camera->transform()->LookAt({0, 1, 0});
    GameObject* puff = GameObject::Create("Puff");
    puff->transform()->SetPosition({0, 0.3f, -2});
    auto* emitter = puff->AddComponent<ParticleSystem>();
    ParticleSettings& s = emitter->settings;
    s.maxParticles = 1;
    s.rate = 0.0f;
    s.bursts = {{0.0f, 1}};
    s.looping = false;
    s.lifetimeMin = s.lifetimeMax = 100.0f;
    s.speedMin = s.speedMax = 0.0f;
    s.size = LifeCurve<float>::Constant(4.0f);
    s.color = LifeCurve<glm::vec4>::Constant({1.0f, 0.0f, 0.0f, 1.0f});
    s.randomRotation = false;
    const glm::vec3 atTheGround{0.6f, 0.02f, -2.0f}, above{0.6f, 1.0f, -2.0f};
    Picture low = Frame(0);
    EXPECT_FALSE(window->renderer().stats().softParticles);
    Picture medium = Frame(1);
    EXPECT_TRUE(window->renderer().stats().softParticles);
    ASSERT_EQ(window->renderer().stats().particles, 1);
    const glm::ivec3 hard = PixelOf(low, atTheGround), soft = PixelOf(medium, atTheGround);
    EXPECT_GT(hard.r, hard.g + 80) << "at Low the particle is red down to the ground";
    EXPECT_LT(std::abs(soft.r - soft.g), 30) << "at Medium the ground shows through where they meet";
    const glm::ivec3 lowAbove = PixelOf(low, above), mediumAbove = PixelOf(medium, above);
    EXPECT_GT(mediumAbove.r, mediumAbove.g + 80) << "well in front of the box it is whole";
    EXPECT_NEAR(mediumAbove.r, lowAbove.r, 12);
}

TEST_F(WindowSmokeRenderer, ACameraDrawsIntoATextureThatTheUiCanShow) {
    RenderTexture* target = RenderTexture::Register(std::make_unique<RenderTexture>("TestTarget", 64, 64));
    GameObject* top = GameObject::Create("TopCamera");
    top->transform()->SetPosition({0, 20, 0});
    top->transform()->SetEulerAngles({90, 0, 0});
    Camera* c = top->AddComponent<Camera>();
    c->orthographic = true;
    c->targetTexture = target;
    // A blue marker east of the red box, so the picture's orientation shows too.
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->SetPosition({3, 0.5f, 0});
    marker->AddComponent<MeshRenderer>()->SetMesh(ProceduralMesh::Box({1, 1, 1}, {0.1f, 0.2f, 0.9f, 1}));
    Frame(1);
    bool flip = false;
    const unsigned id = window->renderer().TextureFor("TestTarget", flip);
    ASSERT_NE(id, 0u);
    EXPECT_TRUE(flip);
    EXPECT_EQ(window->renderer().stats().cameras, 2);

    // What the texture holds: the view from above, 10 units across, rows from the bottom up.
    std::vector<uint8_t> pixels(64 * 64 * 4);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    auto at = [&](glm::vec2 world) {
        const int x = int((world.x / 10.0f + 0.5f) * 64), y = int((world.y / 10.0f + 0.5f) * 64);
        const uint8_t* p = &pixels[size_t((y * 64 + x) * 4)];
        return glm::ivec3(p[0], p[1], p[2]);
    };
    const glm::ivec3 box = at({0, 0}), east = at({3, 0}), ground = at({-3, -3});
    EXPECT_GT(box.r, 60) << "the red box's lit top in the middle";
    EXPECT_GT(box.r, 2 * box.g);
    EXPECT_GT(east.b, 2 * east.r) << "the blue marker to the right";
    EXPECT_GT(ground.g, 40) << "grey ground around them";
    EXPECT_NEAR(ground.r, ground.g, 12);
    EXPECT_NEAR(ground.b, ground.g, 12);

    // Drawn a band a frame (the minimap's way): as many frames as bands later the whole picture is
    // new, each band in its place. The box spans two bands; the marker moves from one to another.
    c->renderInterval = 4;
    marker->transform()->SetPosition({0, 0.5f, 3});
    for (int i = 0; i < 4; ++i)
        engine->Tick(1.0 / 60.0);
    glBindTexture(GL_TEXTURE_2D, id);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    for (glm::vec2 onBox : {glm::vec2(0, -0.3f), glm::vec2(0, 0.3f)})
        EXPECT_GT(at(onBox).r, 2 * at(onBox).g) << "the box across the bands' seam, at " << onBox.y;
    EXPECT_GT(at({0, 3}).b, 2 * at({0, 3}).r) << "the marker in its new place";
    EXPECT_NEAR(at({3, 0}).b, at({3, 0}).g, 12) << "and gone from the old one";
    RenderTexture::ClearRegistry();
}

TEST(ScreenshotArguments, NeedTheWindowAndAFrameCount) {
    engine::test::TempDir dir;
    struct Case {
        std::string args;
        std::string environment;
        int code;
        std::string says;
    } cases[] = {
        {"--headless --frames 1 --screenshot x.png", "", 2, "--screenshot needs the window"},
        {"--screenshot x.png", "", 2, "--screenshot needs --frames N"},
        // A display that is set but cannot be reached is reported in one line, like no display.
        // (SDL's D-Bus probing keeps a buffer a leak checker would report.)
        {"--frames 1 --data-dir " + dir.path().string(), "DISPLAY=:987 ASAN_OPTIONS=detect_leaks=0 ", 3,
         "cannot open a window"},
    };
    for (const Case& c : cases) {
        GameRun r = Kestrova(c.args, c.environment);
        EXPECT_EQ(r.exitCode, c.code) << c.args << "\n" << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << "\n" << r.output;
    }
    engine::test::TempDir scriptDir;
    auto script = scriptDir.path() / "s.txt";
    std::ofstream(script) << "frames 1\nscreenshot " << (scriptDir.path() / "x.png").string() << "\n";
    GameRun r =
        Kestrova("--headless --data-dir " + scriptDir.path().string() + " --script " + script.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no window"), std::string::npos) << r.output;
}

} // namespace
