// The mission's popups: pause, success and failure, each a dimmed screen with a window of results
// and buttons.
#include "content/gameplay/GameplayContent.h"
#include "content/screens/MenuSprites.h"
#include "content/widgets/UiBuilder.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ModalLayer.h"
#include "state/Palette.h"
#include "ui/PopupHandler.h"

using namespace engine;

namespace content {

namespace {

using Type = PopupHandler::WindowType;

// What differs between the popups apart from their buttons. The name is a pointer to one of the
// header's template constants, so the string has to outlive the layout.
struct Layout {
    const std::string* name;
    Type type;
    const char* title;
    glm::vec4 titleColor;
};

// Adds a label and a value but returns only the value, the part the popup handler rewrites. The
// label spans x from -190 to 50 and the value from 50 to 170, so they meet without overlapping.
Text* Row(Transform* parent, const std::string& name, const std::string& caption, float y) {
    widgets::Caption(name + "Label", parent, caption, 24, Palette::kRowLabel, widgets::Anchor::At(0.5f, 1),
                     {-70, y}, {240, 36}, TextAnchor::MiddleLeft);
    return widgets::Caption(name, parent, "0", 26, Palette::kRowValue, widgets::Anchor::At(0.5f, 1), {110, y},
                            {120, 36}, TextAnchor::MiddleRight);
}

// Centres a row of `slots` buttons along the window's bottom. Three slots give x = -166, 0 and
// 166, two give -83 and 83, and a single one gives 0. Three buttons take 3 * 150 + 2 * 16 = 482 of
// the window's 560, so a fourth would not fit.
Ref<Button> AddButton(Transform* parent, const std::string& name, const std::string& caption, int slot,
                      int slots, glm::vec4 color = Palette::kAction) {
    const float width = 150.0f, gap = 16.0f;
    const float x = (float(slot) - float(slots - 1) * 0.5f) * (width + gap);
    return widgets::Action(name, parent, caption, color, widgets::Anchor::Pinned(0.5f, 0), {x, 30},
                           {width, 56}, 24, FontStyle::Normal);
}

GameObject* BuildPopup(const Layout& layout) {
    GameObject* root = widgets::MakeCanvasRoot(*layout.name, 20);
    auto* popup = root->AddComponent<PopupHandler>();
    popup->windowType = layout.type;
    widgets::Box("Dim", root->transform(), Palette::kDim, widgets::Anchor::Fill(), {0, 0}, {0, 0});
    // Opaque: the mission text or the hunt behind never shows through the popup's numbers.
    GameObject* window = widgets::Box("Window", root->transform(), WithAlpha(Palette::kWindow, 1.0f),
                                      widgets::Anchor::At(0.5f, 0.5f), {0, 0}, {560, 420});
    Transform* w = window->transform();
    widgets::Caption("Title", w, layout.title, 40, layout.titleColor, widgets::Anchor::At(0.5f, 1), {0, -44},
                     {520, 56});
    // Paused, the numbers are the mission's prize, not yet earned.
    const bool prize = layout.type == Type::Pause;
    popup->txtKills = Row(w, "txtKills", "Kills", -110);
    popup->txtReward = Row(w, "txtReward", prize ? "Experience prize" : "Experience", -150);
    popup->txtGold = Row(w, "txtGold", prize ? "Coin prize" : "Coins", -190);
    popup->txtDiamond = Row(w, "txtDiamond", prize ? "Diamond prize" : "Diamonds", -230);
    switch (layout.type) {
    case Type::Pause:
        popup->btnResume = AddButton(w, "btnResume", "Resume", 0, 3);
        popup->btnRetart = AddButton(w, "btnRetart", "Restart", 1, 3);
        popup->btnHome = AddButton(w, "btnHome", "Home", 2, 3);
        break;
    case Type::LevelUp:
        popup->btnNext = AddButton(w, "btnNext", "Next", 0, 3);
        popup->btnRetart = AddButton(w, "btnRetart", "Restart", 1, 3);
        popup->btnHome = AddButton(w, "btnHome", "Home", 2, 3);
        popup->btnDouble = AddButton(w, "btnDouble", "x2 Reward", 0, 1, Palette::kVideo);
        widgets::Place(popup->btnDouble->gameObject(), widgets::Anchor::Pinned(0.5f, 0), {0, 100}, {240, 48});
        break;
    case Type::LevelFail:
        popup->btnRetart = AddButton(w, "btnRetart", "Restart", 0, 2);
        popup->btnHome = AddButton(w, "btnHome", "Home", 1, 2);
        popup->btnSkip = AddButton(w, "btnSkip", "Skip Mission", 0, 1, Palette::kVideo);
        widgets::Place(popup->btnSkip->gameObject(), widgets::Anchor::Pinned(0.5f, 0), {0, 100}, {240, 48});
        break;
    }
    // Stars of the layout; the popup leaves them as they are.
    screens::MenuSprites::Register();
    for (int i = 0; i < 3; ++i) {
        // The painted star: golden on a win, greyed on a failure or a pause.
        GameObject* star = widgets::Box("Star" + std::to_string(i), w,
                                        layout.type == Type::LevelUp ? Palette::kWhite : Palette::kStarOff,
                                        widgets::Anchor::At(0.5f, 1), {float(i - 1) * 44.0f, -84}, {36, 36});
        star->GetComponent<Image>()->sprite = screens::MenuSprites::kStar;
        star->GetComponent<Image>()->raycastTarget = false;
        popup->stars.push_back(star->GetComponent<Image>());
    }
    // The keyboard and the gamepad move among the popup's buttons only, never to the HUD beneath;
    // the popup reads its own keys (Escape resumes), so it leaves them to the game.
    auto* modal = root->AddComponent<ModalLayer>();
    Button* first = popup->btnResume ? popup->btnResume.get()
                    : popup->btnNext ? popup->btnNext.get()
                                     : popup->btnRetart.get();
    modal->firstSelected = first;
    return root;
}

} // namespace

void RegisterPopupTemplates(Engine& engine) {
    // Static because the builders registered below hold references to these entries and can run
    // long after this function has returned.
    static const Layout layouts[] = {
        {&kPausePopupTemplate, Type::Pause, "PAUSED", Palette::kWindowText},
        {&kSuccessPopupTemplate, Type::LevelUp, "MISSION COMPLETE", Palette::kGold},
        {&kFailurePopupTemplate, Type::LevelFail, "MISSION FAILED", Palette::kFailTitle},
    };
    for (const Layout& layout : layouts)
        engine.RegisterTemplate(*layout.name, [&layout] { return BuildPopup(layout); });
}

} // namespace content
