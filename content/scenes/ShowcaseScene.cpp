// The showcase: every widget kind, lit and shadowed animal models playing their clips, a minimap
// camera drawn into a texture, and immediate-mode GUI labels. The page to look at after changing
// the renderer or the UI drawing (kestrova --scene Showcase).
#include "content/Content.h"
#include "content/PhysicsLayers.h"
#include "content/models/AnimalCatalog.h"
#include "content/models/AnimalRig.h"
#include "content/showcase/ShowcaseController.h"
#include "content/showcase/ShowcaseLabels.h"
#include "content/widgets/UiBuilder.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/graphics/Texture2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "state/Palette.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace content {

namespace {

// Both names are lookup keys as well as labels. The texture is registered under the name, and
// BuildUi later puts the same name into an Image's sprite, so the two sides must keep using the
// one constant.
constexpr const char* kMinimapTexture = "ShowcaseMinimap";
constexpr const char* kBadgeTexture = "ShowcaseBadge";

// A round badge: a warm gradient disc with a darker rim and a paw print.
void MakeBadge() {
    // Textures are registered by name and can outlast one build of the scene, so a second build
    // finds the badge here and neither draws nor registers it again.
    if (Texture2D::Find(kBadgeTexture)) return;
    const int n = 96;
    // Four bytes a pixel, 96 * 96 * 4 = 36864 in all, starting at zero. Pixels that the loop skips
    // therefore keep alpha 0 and give the badge its round, see-through outline.
    std::vector<uint8_t> px(size_t(n * n * 4), 0);
    auto disc = [](float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) < r; };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Samples the middle of the pixel, so coordinates run from 0.5/96 to 95.5/96 and the
            // disc comes out symmetric about 0.5. All the radii below are fractions of the badge's
            // width, so changing n alters the sharpness and not the design.
            float fx = (float(x) + 0.5f) / float(n), fy = (float(y) + 0.5f) / float(n);
            float d = std::hypot(fx - 0.5f, fy - 0.5f);
            uint8_t* p = &px[size_t((y * n + x) * 4)];
            if (d > 0.48f) continue;
            float t = fy;
            glm::vec3 c = glm::mix(glm::vec3(1.0f, 0.78f, 0.3f), glm::vec3(0.85f, 0.35f, 0.1f), t);
            // The rim is the band between 0.42 and 0.48 from the centre, the same gradient at 55%
            // brightness.
            if (d > 0.42f) c *= 0.55f;
            bool paw = disc(fx, fy, 0.5f, 0.6f, 0.14f) || disc(fx, fy, 0.32f, 0.4f, 0.06f) ||
                       disc(fx, fy, 0.44f, 0.32f, 0.06f) || disc(fx, fy, 0.56f, 0.32f, 0.06f) ||
                       disc(fx, fy, 0.68f, 0.4f, 0.06f);
            // The paw is drawn last and replaces the gradient. Its farthest point is the outer
            // edge of a side toe, about 0.21 + 0.06 = 0.27 from the centre, so it stays well
            // inside the rim at 0.42.
            if (paw) c = glm::vec3(0.25f, 0.13f, 0.06f);
            // The colour parts stay between 0 and 1 through the mix and the darkening, so the
            // product is at most 255 and fits the byte. A brighter palette above 1 would need a
            // clamp first.
            p[0] = uint8_t(c.r * 255.0f), p[1] = uint8_t(c.g * 255.0f), p[2] = uint8_t(c.b * 255.0f),
            p[3] = 255;
        }
    }
    Texture2D::Register(std::make_unique<Texture2D>(kBadgeTexture, n, n, std::move(px)));
}

// Takes the mesh by value and moves it into the renderer, so callers pass a temporary or std::move
// their own. Yaw is in degrees about the vertical axis. The object is returned so that a caller
// can go on to set its layer or shadows.
GameObject* Prop(const std::string& name, Mesh mesh, glm::vec3 position, float yaw = 0.0f) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshRenderer>()->SetMesh(std::move(mesh));
    go->transform()->SetPosition(position);
    go->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
    return go;
}

// Builds trunk and leaves into one mesh, so a tree is a single object with a single renderer.
// Sizes follow the height: at height 4 the trunk has radius 0.12 + 0.05 = 0.17 and length 1.6, and
// is raised by half that length, 0.8. The fixed 0.05 keeps small trees from getting a hair-thin
// trunk.
Mesh Tree(float height, glm::vec4 leaves) {
    Mesh m;
    m.Append(
        ProceduralMesh::Cylinder(0.12f * height / 4.0f + 0.05f, height * 0.4f, 6, {0.42f, 0.3f, 0.2f, 1.0f}),
        glm::translate(glm::mat4(1.0f), {0, height * 0.2f, 0}));
    // Three cones, each smaller and a little darker than the one below. For height 4 they are 1.8,
    // 1.48 and 1.16 tall and sit at 1.8, 2.48 and 3.16. The step of 0.68 is less than any cone's
    // height, so the tiers overlap without gaps.
    for (int i = 0; i < 3; ++i) {
        float h = height * (0.45f - 0.08f * float(i)), r = height * (0.26f - 0.05f * float(i));
        m.Append(ProceduralMesh::Cone(r, h, 7, leaves * (1.0f - 0.06f * float(i))),
                 glm::translate(glm::mat4(1.0f), {0, height * (0.45f + 0.17f * float(i)), 0}));
    }
    return m;
}

// Fills the scene and hands the controller and the labels the pointers they work with: the
// animals' rigs to both, the camera pivot to the controller alone. It also registers the minimap
// texture that BuildUi refers to by name.
void BuildWorld(ShowcaseController& controller, ShowcaseLabels& labels) {
    // These are static settings with one value for the whole program, so they replace whatever an
    // earlier scene had put there.
    RenderSettings::skyTopColor = {0.30f, 0.52f, 0.84f};
    RenderSettings::skyHorizonColor = {0.80f, 0.86f, 0.88f};
    RenderSettings::fogColor = {0.76f, 0.83f, 0.86f};
    RenderSettings::fogDensity = 0.012f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({48.0f, -35.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->intensity = 1.05f;
    light->shadows = LightShadows::Soft;

    GameObject* ground =
        Prop("Ground", ProceduralMesh::Plane({240.0f, 240.0f}, {0.42f, 0.56f, 0.3f, 1.0f}), {0, 0, 0});
    ground->SetLayer(kGroundLayer);
    ground->GetComponent<MeshRenderer>()->castShadows = false;
    // A worn clearing where the animals stand.
    Mesh clearing = ProceduralMesh::Cylinder(6.5f, 0.02f, 18, {0.55f, 0.6f, 0.36f, 1.0f});
    // The disc is centred 0.01 above the ground plane so the two surfaces do not coincide, which
    // would make them flicker against each other.
    Prop("Clearing", std::move(clearing), {2.5f, 0.01f, 1.0f})->GetComponent<MeshRenderer>()->castShadows =
        false;

    // Trees and rocks around, placed by a fixed pattern so every run looks the same.
    for (int i = 0; i < 28; ++i) {
        // The multiplier 7 shares no factor with 13, so the distance steps through all 13 rings
        // from 11 to 37.4 before repeating, and neighbours in the sequence land at different
        // depths.
        float a = float(i) * 2.399f, r = 11.0f + float((i * 7) % 13) * 2.2f;
        glm::vec3 p(2.5f + std::cos(a) * r, 0.0f, 6.0f + std::sin(a) * r * 0.8f);
        // Mirrors a tree from the near side to the far side instead of dropping it, so the count
        // stays 28. For i = 2 the radius is 13.2 and z comes to about -4.5, which becomes about
        // 8.5. The camera rests at z = -7.8.
        if (p.z < -4.0f) p.z = -p.z + 4.0f; // keep the camera's side open
        float h = 3.5f + float((i * 5) % 7) * 0.6f;
        glm::vec4 leaves = (i % 3 == 0) ? glm::vec4(0.2f, 0.42f, 0.22f, 1) : glm::vec4(0.26f, 0.5f, 0.24f, 1);
        Prop("Tree", Tree(h, leaves), p, float(i * 37));
    }
    for (int i = 0; i < 9; ++i) {
        float a = float(i) * 1.7f + 0.4f;
        glm::vec3 p(2.5f + std::cos(a) * 7.5f, 0.15f, 2.0f + std::sin(a) * 5.0f);
        // Rocks near the camera are dropped, not mirrored. Of the nine, i = 3 (z about -1.53) and
        // i = 6 fall past the limit, which leaves seven.
        if (p.z < -1.5f) continue;
        Mesh rock;
        rock.Append(ProceduralMesh::Sphere(0.5f, 6, 4, {0.55f, 0.55f, 0.52f, 1.0f}),
                    glm::scale(glm::mat4(1.0f), {0.7f + 0.1f * float(i % 3), 0.45f, 0.6f}));
        Prop("Rock", std::move(rock), p, float(i * 53));
    }

    // The animals in a loose arc, each playing a clip.
    struct Placed {
        const char* species;
        const char* clip;
        glm::vec3 position;
        float yaw;
    } animals[] = {
        {"Deer", "idle", {-0.6f, 0, 2.2f}, 150.0f}, {"Wolf", "run", {1.4f, 0, 0.6f}, 110.0f},
        {"Fox", "walk", {3.1f, 0, -0.6f}, 200.0f},  {"Bear", "attack", {4.6f, 0, 2.6f}, 210.0f},
        {"Boar", "death", {6.2f, 0, 0.4f}, 240.0f}, {"Rabbit", "walk", {2.6f, 0, -2.4f}, 160.0f},
    };
    for (const Placed& a : animals) {
        GameObject* model = AnimalCatalog::Build(a.species);
        // A species the catalog cannot build is left out and the rest still appear. A model that
        // is returned must carry an AnimalRig, since the rig is used below without a test.
        if (!model) continue;
        model->transform()->SetPosition(a.position);
        model->transform()->SetEulerAngles({0.0f, a.yaw, 0.0f});
        model->SetLayer(kAnimalLayer);
        auto* rig = model->GetComponent<AnimalRig>();
        rig->Play(a.clip);
        // Both lists get the same rigs in the same order. They hold plain pointers, so the models
        // must live as long as the controller and the labels use them.
        controller.animals.push_back(rig);
        labels.animals.push_back(rig);
    }

    // The main camera on a slowly swaying pivot over the clearing.
    GameObject* pivot = GameObject::Create("CameraPivot");
    pivot->transform()->SetPosition({2.5f, 0.0f, 1.0f});
    // The camera is a child of the pivot, so turning the pivot swings it round the point (2.5, 0,
    // 1) at a constant distance. Its starting place in the world is (0.1, 3.2, -7.8).
    GameObject* cam = GameObject::Create("Main Camera", pivot->transform());
    cam->SetTag("MainCamera");
    // Looking left of the animals' middle, so they stand in the part of the view the panel leaves free.
    cam->transform()->SetLocalPosition({-2.4f, 3.2f, -8.8f});
    // Has to come after the position is set, because the direction is worked out from where the
    // camera stands at the time of the call.
    cam->transform()->LookAt(glm::vec3(0.2f, 0.8f, 1.0f));
    Camera* camera = cam->AddComponent<Camera>();
    camera->fieldOfView = 50.0f;
    controller.cameraPivot = pivot->transform();

    // A top-down camera drawing the minimap into a texture.
    RenderTexture* minimap = RenderTexture::Find(kMinimapTexture);
    // As with the badge, a texture left by an earlier build is used again, so only one is
    // registered under this name.
    if (!minimap)
        minimap = RenderTexture::Register(std::make_unique<RenderTexture>(kMinimapTexture, 256, 256));
    GameObject* mapCam = GameObject::Create("MinimapCamera");
    mapCam->transform()->SetPosition({2.5f, 40.0f, 1.5f});
    // A pitch of 90 degrees points the camera straight down from its height of 40.
    mapCam->transform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    Camera* map = mapCam->AddComponent<Camera>();
    map->orthographic = true;
    map->orthographicSize = 9.0f;
    // Clears to a flat green instead of the sky, so any part of the map without geometry blends
    // with the ground.
    map->clearFlags = Camera::ClearFlags::SolidColor;
    map->backgroundColor = {0.3f, 0.42f, 0.26f, 1.0f};
    map->depth = -1.0f;
    map->targetTexture = minimap;
}

// Shorthand for text pinned to the parent's top left corner. Positions count from there, so x
// grows to the right and y is negative going down.
Text* Caption(const std::string& name, Transform* parent, const std::string& text, int size,
              glm::vec2 position, glm::vec2 box, TextAnchor align = TextAnchor::MiddleLeft,
              glm::vec4 color = Palette::kIvory) {
    return widgets::Caption(name, parent, text, size, color, widgets::Anchor::Pinned(0, 1), position, box,
                            align);
}

// Builds the panel from the top down with hand-set offsets, so changing one row's height means
// moving those below it. The last row, the hint, ends 556 + 48 = 604 under the panel's top. Labels
// and fills that change at run time are stored in the controller as they are made.
void BuildUi(ShowcaseController& controller) {
    GameObject* canvas = widgets::MakeCanvas("Canvas");
    Transform* root = canvas->transform();

    // Anchored along the whole left edge, so the height is relative to the canvas: -40 with a
    // centred pivot leaves a margin of 20 above and below. The width of 400 is absolute.
    GameObject* panel = widgets::Box("WidgetPanel", root, Palette::kShowcasePanel,
                                     {{0, 0}, {0, 1}, {0, 0.5f}}, {20, 0}, {400, -40});
    Transform* p = panel->transform();

    Text* title =
        Caption("Title", p, "Showcase", 40, {24, -18}, {300, 52}, TextAnchor::MiddleLeft, Palette::kTitle);
    title->fontStyle = FontStyle::Bold;
    Caption("Subtitle", p, "Every widget, lit animals and GUI labels", 17, {24, -70}, {360, 24},
            TextAnchor::MiddleLeft, Palette::kShowcaseSubtitle);

    Image* badge =
        widgets::Box("Badge", p, Palette::kWhite, widgets::Anchor::Pinned(0, 1), {312, -14}, {64, 64})
            ->GetComponent<Image>();
    badge->sprite = kBadgeTexture;
    badge->preserveAspect = true;

    Button* press =
        widgets::Action("PressButton", p, "Press me", Palette::kAction, widgets::Anchor::Pinned(0, 1),
                        {24, -112}, {170, 50}, 24, FontStyle::Normal);
    press->onClick.Subscribe(&controller, &ShowcaseController::OnPress);
    // The starting text is written by hand and has to match the wording the controller uses when
    // it updates the count.
    controller.pressLabel = Caption("PressCount", p, "Pressed 0 times", 20, {210, -112}, {170, 50});

    Button* disabled =
        widgets::Action("DisabledButton", p, "Disabled", Palette::kShowcaseDisabled,
                        widgets::Anchor::Pinned(0, 1), {24, -176}, {170, 50}, 24, FontStyle::Normal);
    disabled->interactable = false;
    Caption("DisabledNote", p, "not interactable", 18, {210, -176}, {170, 50}, TextAnchor::MiddleLeft,
            Palette::kShowcaseNote);

    // A slider with a handle, driving a bar and a ring.
    GameObject* track = widgets::Box("VolumeSlider", p, Palette::kShowcaseTrack,
                                     widgets::Anchor::Pinned(0, 1), {30, -258}, {220, 14});
    GameObject* fillArea = GameObject::Create("Fill Area", track->transform());
    widgets::Place(fillArea, widgets::Anchor::Fill(), {0, 0}, {0, 0});
    GameObject* fill = widgets::Box("Fill", fillArea->transform(), Palette::kAction, widgets::Anchor::Fill(),
                                    {0, 0}, {0, 0});
    GameObject* handleArea = GameObject::Create("Handle Slide Area", track->transform());
    widgets::Place(handleArea, widgets::Anchor::Fill(), {0, 0}, {0, 0});
    // The handle stretches with the track's height, so its 12 is added to the track's 14. That
    // makes it 26 by 26, a square standing 6 out above and below.
    GameObject* handle = widgets::Box("Handle", handleArea->transform(), Palette::kShowcaseHandle,
                                      {{0, 0}, {0, 1}}, {0, 0}, {26, 12});
    auto* slider = track->AddComponent<Slider>();
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handle->GetComponent<RectTransform>();
    slider->targetGraphic = handle->GetComponent<Image>();
    // Set without notifying and before the controller subscribes, so OnSlider does not run while
    // barFill and ringFill are still unset. For the same reason the label below spells out 60%
    // itself; change the two together.
    slider->SetValueWithoutNotify(0.6f);
    slider->onValueChanged.Subscribe(&controller, &ShowcaseController::OnSlider);
    controller.slider = slider;
    controller.sliderLabel = Caption("VolumeLabel", p, "Volume 60%", 20, {264, -244}, {130, 40});

    GameObject* bar =
        widgets::Box("Bar", p, Palette::kShowcaseTrack, widgets::Anchor::Pinned(0, 1), {30, -300}, {220, 18});
    Image* barFill = widgets::Box("BarFill", bar->transform(), Palette::kShowcaseBar, widgets::Anchor::Fill(),
                                  {0, 0}, {0, 0})
                         ->GetComponent<Image>();
    barFill->type = Image::Type::Filled;
    barFill->fillMethod = Image::FillMethod::Horizontal;
    controller.barFill = barFill;

    GameObject* ringBack = widgets::Box("TimerBack", p, Palette::kShowcaseTrack,
                                        widgets::Anchor::Pinned(0, 1), {290, -282}, {64, 64});
    // Inset by 4 on each side, 64 - 8 = 56, so the backing shows as a border round the ring.
    Image* ring = widgets::Box("Timer", ringBack->transform(), Palette::kShowcaseRing,
                               widgets::Anchor::Fill(), {0, 0}, {-8, -8})
                      ->GetComponent<Image>();
    ring->type = Image::Type::Filled;
    ring->fillMethod = Image::FillMethod::Radial360;
    ring->fillOrigin = 2;
    controller.ringFill = ring;

    // A text field with a placeholder.
    GameObject* fieldGo =
        widgets::Box("NameField", p, Palette::kIvory, widgets::Anchor::Pinned(0, 1), {24, -366}, {352, 46});
    // Placeholder and typed text share the same rectangle, 352 - 24 = 328 wide, so the text does
    // not shift when one gives way to the other.
    Text* placeholder =
        widgets::Caption("Placeholder", fieldGo->transform(), "Type a name...", 20, Palette::kPlaceholder,
                         widgets::Anchor::Fill(), {0, 0}, {-24, 0}, TextAnchor::MiddleLeft);
    Text* typed = widgets::Caption("Text", fieldGo->transform(), "", 20, Palette::kInk,
                                   widgets::Anchor::Fill(), {0, 0}, {-24, 0}, TextAnchor::MiddleLeft);
    auto* field = fieldGo->AddComponent<InputField>();
    field->textComponent = typed;
    field->placeholder = placeholder;
    field->characterLimit = 24;

    // A toggle: a box with a check mark.
    GameObject* box =
        widgets::Box("ShadowToggle", p, Palette::kIvory, widgets::Anchor::Pinned(0, 1), {24, -432}, {34, 34});
    GameObject* check = widgets::Box("Checkmark", box->transform(), Palette::kShowcaseCheck,
                                     widgets::Anchor::Fill(), {0, 0}, {-12, -12});
    auto* toggle = box->AddComponent<Toggle>();
    // The check mark is the part that shows the on or off state, while the box around it is the
    // part that reacts to the pointer. Swapping them would hide the whole box when the toggle is
    // off.
    toggle->graphic = check->GetComponent<Image>();
    toggle->targetGraphic = box->GetComponent<Image>();
    Caption("ToggleLabel", p, "A toggle", 20, {72, -432}, {200, 34});

    Button* quality =
        widgets::Action("QualityButton", p, "", Palette::kShowcaseQuality, widgets::Anchor::Pinned(0, 1),
                        {24, -490}, {352, 50}, 24, FontStyle::Normal);
    // The button is made with an empty caption and gets its own text here, because Action returns
    // the Button and the controller needs a pointer to the Text it rewrites.
    Text* qualityText = widgets::Caption("Text", quality->transform(), "Quality", 22, Palette::kWhite,
                                         widgets::Anchor::Fill(), {0, 0}, {0, 0});
    quality->onClick.Subscribe(&controller, &ShowcaseController::OnNextQuality);
    controller.qualityLabel = qualityText;

    Caption("Hint", p, "Texts wrap inside their rectangles: this line is long enough to need a second one.",
            16, {24, -556}, {352, 48}, TextAnchor::UpperLeft, Palette::kShowcaseHint);

    // The minimap in the bottom right corner, framed.
    GameObject* frame = widgets::Box("MinimapFrame", root, Palette::kShowcaseFrame,
                                     widgets::Anchor::Pinned(1, 0), {-20, 20}, {228, 252});
    Caption("MinimapTitle", frame->transform(), "Minimap", 18, {10, -4}, {200, 24});
    // The picture is 212 wide in a frame of 228, so 8 is left at each side and below. Above it
    // remain 252 - 8 - 212 = 32, enough for the title, which takes 4 + 24 = 28.
    Image* map = widgets::Box("Minimap", frame->transform(), Palette::kWhite,
                              widgets::Anchor::Pinned(0.5f, 0), {0, 8}, {212, 212})
                     ->GetComponent<Image>();
    map->sprite = kMinimapTexture;
    // Keeps the picture itself from catching pointer events.
    map->raycastTarget = false;
}

} // namespace

void RegisterShowcaseScene(Engine& engine) {
    // Registers the scene with build index -1 and no prepare step, so all the work happens in this
    // function when the scene is built.
    engine.RegisterScene({kShowcaseScene, -1, nullptr, [](Scene&, std::any&) {
                              MakeBadge();
                              GameObject* page = GameObject::Create("Showcase");
                              // Both components are created before the builders run, since those
                              // store pointers in them. The order after that also matters: the
                              // badge and the minimap texture are registered before BuildUi makes
                              // the images that name them.
                              auto* controller = page->AddComponent<ShowcaseController>();
                              auto* labels = page->AddComponent<ShowcaseLabels>();
                              BuildWorld(*controller, *labels);
                              BuildUi(*controller);
                          }});
}

} // namespace content
