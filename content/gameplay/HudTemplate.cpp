// The mission HUD: profile with health and experience bars at the top left, wallets and pause at
// the top right, the minimap below them, and a full-screen damage flash.
#include "content/gameplay/GameplayContent.h"
#include "content/screens/MenuSprites.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "state/CoinManager.h"
#include "state/DiamondManager.h"
#include "ui/GamePlayUIHandler.h"

using namespace engine;

namespace content {

GameObject* MakeTemplateCanvas(const std::string& name, int sortingOrder) {
    return widgets::MakeCanvasRoot(name, sortingOrder);
}

namespace {

Text* Caption(const std::string& name, Transform* parent, const std::string& text, int size, glm::vec2 at,
              glm::vec2 box, TextAnchor align = TextAnchor::MiddleLeft) {
    Text* t = widgets::Label(name, parent, text, size, {0.97f, 0.96f, 0.9f, 1.0f});
    t->alignment = align;
    widgets::Place(t->gameObject(), {0, 1}, {0, 1}, at, box, {0, 1});
    return t;
}

GameObject* BuildHud() {
    GameObject* root = MakeTemplateCanvas(kHudTemplate, 5);
    auto* hud = root->AddComponent<GamePlayUIHandler>();
    root->AddComponent<CoinManager>();
    root->AddComponent<DiamondManager>();
    Transform* r = root->transform();

    // The damage flash under everything else.
    GameObject* flash = widgets::Panel("DamageImage", r, {0.85f, 0.05f, 0.05f, 0.28f});
    widgets::Stretch(flash);
    flash->GetComponent<Image>()->raycastTarget = false;
    flash->SetActive(false);
    hud->DamageIMage = flash;

    GameObject* profile = widgets::Panel("Profile", r, {0.05f, 0.08f, 0.07f, 0.72f});
    widgets::Place(profile, {0, 1}, {0, 1}, {16, -16}, {420, 122}, {0, 1});
    Transform* p = profile->transform();
    GameObject* portrait = widgets::Panel("Portrait", p, {0.55f, 0.5f, 0.42f, 1.0f});
    widgets::Place(portrait, {0, 1}, {0, 1}, {10, -10}, {102, 102}, {0, 1});
    hud->imgPlayer = portrait->GetComponent<Image>();
    hud->txtPlayerName = Caption("txtPlayerName", p, "", 24, {124, -8}, {280, 30});
    hud->txtPlayerLevel = Caption("txtPlayerLevel", p, "LEVEL 1", 18, {124, -38}, {140, 24});
    Slider* health = widgets::Bar("healthSlider", p, 0.0f, 100.0f, {0.82f, 0.18f, 0.16f, 1.0f});
    widgets::Place(health->gameObject(), {0, 1}, {0, 1}, {124, -66}, {280, 22}, {0, 1});
    hud->healthSlider = health;
    hud->txtHealth = widgets::Label("txtHealth", health->transform(), "100/100", 16);
    widgets::Stretch(hud->txtHealth->gameObject());
    Slider* xp = widgets::Bar("nextLevelSlider", p, 0.0f, 1.0f, {0.3f, 0.62f, 0.95f, 1.0f});
    widgets::Place(xp->gameObject(), {0, 1}, {0, 1}, {124, -94}, {280, 16}, {0, 1});
    hud->nextLevelSlider = xp;
    hud->txtnextLevel = widgets::Label("txtnextLevel", xp->transform(), "0/0", 13);
    widgets::Stretch(hud->txtnextLevel->gameObject());

    GameObject* wallets = widgets::Panel("Wallets", r, {0.05f, 0.08f, 0.07f, 0.72f});
    widgets::Place(wallets, {1, 1}, {1, 1}, {-96, -16}, {300, 56}, {1, 1});
    Transform* w = wallets->transform();
    // The menu's painted icons.
    screens::MenuSprites::Register();
    GameObject* coin = widgets::Panel("CoinIcon", w, {1, 1, 1, 1});
    widgets::Place(coin, {0, 0.5f}, {0, 0.5f}, {14, 0}, {26, 26}, {0, 0.5f});
    coin->GetComponent<Image>()->sprite = screens::MenuSprites::kCoin;
    hud->txtCoins = Caption("txtCoins", w, "0", 24, {46, -10}, {100, 36});
    GameObject* gem = widgets::Panel("DiamondIcon", w, {1, 1, 1, 1});
    widgets::Place(gem, {0, 0.5f}, {0, 0.5f}, {158, 0}, {24, 24}, {0, 0.5f});
    gem->GetComponent<Image>()->sprite = screens::MenuSprites::kDiamond;
    hud->txtDiamonds = Caption("txtDiamonds", w, "0", 24, {190, -10}, {100, 36});
    Button* pause = widgets::MakeButton("btnPause", r, "II", {0.95f, 0.62f, 0.18f, 1.0f});
    widgets::Place(pause->gameObject(), {1, 1}, {1, 1}, {-16, -16}, {64, 56}, {1, 1});
    hud->btnPause = pause;

    // The minimap: the top-down camera's picture, shown once the hunt begins.
    GameObject* frame = widgets::Panel("MiniMap", r, {0.05f, 0.08f, 0.07f, 0.85f});
    widgets::Place(frame, {1, 1}, {1, 1}, {-16, -84}, {220, 220}, {1, 1});
    GameObject* map = widgets::Panel("MapImage", frame->transform(), {1, 1, 1, 1});
    widgets::Place(map, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {206, 206});
    map->GetComponent<Image>()->sprite = kMinimapTexture;
    map->GetComponent<Image>()->raycastTarget = false;
    GameObject* you = widgets::Panel("PlayerMark", frame->transform(), {1.0f, 0.9f, 0.2f, 1.0f});
    widgets::Place(you, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    frame->SetActive(false);
    hud->miniMap = frame;

    hud->winPause = Engine::current().LoadTemplate(kPausePopupTemplate);
    return root;
}

} // namespace

void RegisterHudTemplate(Engine& engine) {
    engine.RegisterTemplate(kHudTemplate, BuildHud);
}

} // namespace content
