// The menu scene: the screen holder and the managers that the menu screens build on.
#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "ads/VideoAdsManager.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/audio/InterfaceSounds.h"
#include "content/models/CharacterModels.h"
#include "content/screens/MenuScreens.h"
#include "content/widgets/UiBuilder.h"
#include "engine/audio/AudioSource.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Engine.h"
#include "levels/EventHandlerMaps.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "state/MyInitializer.h"
#include "state/PlayerDataManager.h"
#include "state/ScreenManager.h"
#include "ui/SaveNotice.h"
#include "ui/SoundManager.h"
#include "ui/TitleCanvasC.h"
#include "ui/UIManager.h"

#include <glm/gtc/matrix_transform.hpp>

using namespace engine;

namespace content {

namespace {

// The interface sounds in kind order (slot 3 keeps its place), on an effects source, and the menu
// music looping on its own source from the start.
void AddSoundManager() {
    GameObject* object = GameObject::Create("SoundManager");
    auto* sounds = object->AddComponent<SoundManager>();
    auto* effects = GameObject::Create("Effects", object->transform())->AddComponent<AudioSource>();
    auto* music = GameObject::Create("Music", object->transform())->AddComponent<AudioSource>();
    music->clip = AudioClip::Find(kMenuMusic);
    music->SetLoop(true);
    music->playOnAwake = true;
    sounds->audiosource = effects;
    sounds->Music = music;
    using Kind = SoundManager::Audio;
    const std::pair<Kind, const std::string*> slots[] = {
        {Kind::play, &kSoundPlay}, {Kind::other, &kSoundOther}, {Kind::store, &kSoundStore},
        {Kind(3), &kSoundSpare},   {Kind::Next, &kSoundNext},   {Kind::exit, &kSoundExit}};
    for (auto& [kind, clip] : slots)
        sounds->ButtonSounds.push_back({kind, AudioClip::Find(*clip)});
    sounds->BackGroundSounds.push_back({Kind::play, music->clip});
}

// A clearing at dusk with a podium where the current character stands, the menu camera, and the
// screen factory with every screen template.
void AddMenuBackdrop(GameAssets* assets) {
    RenderSettings::skyTopColor = {0.20f, 0.32f, 0.52f};
    RenderSettings::skyHorizonColor = {0.86f, 0.66f, 0.46f};
    RenderSettings::fogColor = {0.62f, 0.56f, 0.50f};
    RenderSettings::fogDensity = 0.03f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({35.0f, -40.0f, 0.0f});
    sun->AddComponent<Light>()->intensity = 1.1f;

    auto prop = [](const char* name, Mesh mesh, glm::vec3 position) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(position);
        auto* renderer = go->AddComponent<MeshRenderer>();
        renderer->SetMesh(std::move(mesh));
        return go;
    };
    prop("Ground", ProceduralMesh::Plane({80.0f, 80.0f}, {0.30f, 0.42f, 0.24f, 1.0f}), {0, 0, 10})
        ->GetComponent<MeshRenderer>()
        ->castShadows = false;
    prop("Podium", ProceduralMesh::Cylinder(1.1f, 0.12f, 28, {0.52f, 0.48f, 0.42f, 1.0f}),
         {1.05f, 0.06f, 0.0f});
    for (int i = 0; i < 14; ++i) {
        const float x = -9.0f + float(i) * 1.6f + float((i * 7) % 3) * 0.5f;
        const float z = 7.0f + float((i * 5) % 4) * 1.5f;
        const float h = 2.4f + float((i * 3) % 4) * 0.5f;
        Mesh tree;
        tree.Append(ProceduralMesh::Cylinder(0.12f, h * 0.4f, 8, {0.36f, 0.26f, 0.18f, 1.0f}),
                    glm::translate(glm::mat4(1.0f), {0, h * 0.2f, 0}));
        tree.Append(ProceduralMesh::Cone(0.9f, h * 0.8f, 10, {0.16f, 0.34f, 0.20f, 1.0f}),
                    glm::translate(glm::mat4(1.0f), {0, h * 0.4f, 0}));
        prop("Tree", std::move(tree), {x, 0, z});
    }

    GameObject* cameraObject = GameObject::Create("MenuCamera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({0.0f, 0.9f, -3.2f});
    cameraObject->AddComponent<Camera>()->fieldOfView = 60.0f;
    GameObject* spot = GameObject::Create("CharacterSpot");
    spot->transform()->SetPosition({1.05f, 0.12f, 0.0f});
    spot->transform()->SetEulerAngles({0.0f, 210.0f, 0.0f});

    Engine& engine = Engine::current();
    auto* factory = GameObject::Create("UIManager")->AddComponent<UIManager>();
    factory->winTopPanel = engine.LoadTemplate(screens::kTopPanel);
    factory->menuObj = engine.LoadTemplate(screens::kMainMenu);
    factory->characterSelectionObj = engine.LoadTemplate(screens::kCharacterSelection);
    factory->winMapSelection = engine.LoadTemplate(screens::kMapSelection);
    factory->winLoading = engine.LoadTemplate(screens::kLoading);
    const size_t roster =
        assets && assets->charactersData() ? assets->charactersData()->characters.size() : 0;
    for (size_t i = 0; i < roster && i < CharacterModels::All().size(); ++i)
        factory->CharacterList.push_back(engine.LoadTemplate(CharacterModels::TemplateName(int(i))));
    factory->loc = spot->transform();
    factory->cam = cameraObject;
}

// The two ad managers on one object that survives loads, set up from the designer's ads.json.
void AddAdManagers() {
    const AdsSettings& settings = GameData::Current().ads;
    GameObject* object = GameObject::Create("AdsManager");
    auto* ads = object->AddComponent<AdsManager>();
    ads->bannerID1 = settings.first.bannerID1;
    ads->bannerID2 = settings.first.bannerID2;
    ads->fullscreenadID = settings.first.fullscreenadID;
    ads->rewardedID = settings.first.rewardedID;
    auto* video = object->AddComponent<VideoAdsManager>();
    video->_androidGameId = settings.second.androidGameId;
    video->_iOSGameId = settings.second.iOSGameId;
    video->testAds = settings.second.testAds;
    video->bannerPlacement = settings.second.bannerPlacement;
    video->videoPlacement = settings.second.videoPlacement;
    video->rewardedVideoPlacement = settings.second.rewardedVideoPlacement;
}

} // namespace

void RegisterMainMenuScene(Engine& engine) {
    engine.RegisterScene(
        {kMainMenuScene, kMainMenuIndex, nullptr, [](Scene&, std::any&) {
             GameAssets* assets = GameAssets::Of(Engine::current());

             // The screen holder with the wallets and the level model. It survives loads,
             // since the mission chosen in the menu lives only in the level model; a
             // reloaded menu's copy destroys itself and the first one stays.
             GameObject* holder = GameObject::Create("ScreenManager");
             auto* screens = holder->AddComponent<ScreenManager>();
             screens->screens = Screens::Menu;
             screens->dontDestroy = true;
             holder->AddComponent<CoinManager>();
             holder->AddComponent<DiamondManager>();
             holder->AddComponent<EventHandlerMaps>()->dontDestroy = true;

             // Created before SoundManager: on a first run its seeding sets the volumes that
             // the sound manager's first frame reads.
             auto* initializer = GameObject::Create("MyInitializer")->AddComponent<MyInitializer>();
             initializer->mapsData = assets ? assets->mapsData() : nullptr;
             initializer->charactersData = assets ? assets->charactersData() : nullptr;
             initializer->playerData = assets ? assets->playerData() : nullptr;
             initializer->dontDestroy = true;

             auto* players = GameObject::Create("PlayerDataManager")->AddComponent<PlayerDataManager>();
             players->playerData = assets ? assets->playerData() : nullptr;
             players->dontDestroy = true;

             AddSoundManager();
             GameObject::Create("SaveNotice")->AddComponent<SaveNotice>()->dontDestroy = true;

             GameObject* analytics = GameObject::Create("AnalyticsManager");
             analytics->AddComponent<AnalyticsManager>();
             // After the screen holder: the ad manager takes its wallets when created.
             AddAdManagers();

             // The title canvas holds the scene's event system; the screens are canvases of
             // their own.
             GameObject* canvas = widgets::MakeCanvas("Canvas");
             canvas->AddComponent<TitleCanvasC>();

             AddMenuBackdrop(assets);
         }});
}

} // namespace content
