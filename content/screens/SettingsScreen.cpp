// The settings window: four pages behind tabs. General: music and effects volumes and the three
// graphics quality levels. Display: fullscreen, window size, UI scale, pause on focus loss.
// Camera: look sensitivity and invert. Controls: every action's key and gamepad button.
// The window shows with the rectangle banner at the bottom-right and the top banner at the
// bottom-left: every page keeps its controls out of the card's corners there (the lowest 250
// units stay left of 254 units right of the card's centre) at every supported window shape.
#include "content/screens/MenuScreens.h"
#include "content/widgets/PreferenceSlider.h"
#include "content/widgets/UiBuilder.h"
#include "engine/input/InputBindings.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/ModalLayer.h"
#include "state/GlobalValue.h"
#include "state/Palette.h"
#include "ui/CameraSettingsPanel.h"
#include "ui/ControlsManager.h"
#include "ui/DisplaySettingsPanel.h"
#include "ui/SettingsManager.h"
#include "ui/SettingsTabs.h"

using namespace engine;
using namespace content::widgets;

namespace content::screens {

namespace {

// Horizontal centres of the label and control columns, measured from the middle of the page. A 300
// wide label spans -400 to -100 and a 360 wide slider -50 to 310, inside the 940 wide card.
constexpr float kLabelX = -250, kControlX = 130;

// Turns a plain bar into a slider the player can move, by making it interactable and giving it a
// handle. The y here and in the helpers below is measured from the page's top edge, so rows
// further down have more negative values.
Slider* DragSlider(const std::string& name, Transform* page, float y, float min, float max) {
    Slider* slider = widgets::Bar(name, page, min, max, Palette::kAccent, widgets::Anchor::At(0.5f, 1),
                                  {kControlX, y}, {360, 26});
    slider->interactable = true;
    // The handle the player drags.
    GameObject* handle =
        Box("Handle", slider->transform(), Palette::kTitle, Anchor::At(1, 0.5f), {0, 0}, {34, 34});
    slider->handleRect = handle->GetComponent<RectTransform>();
    return slider;
}

void RowLabel(const std::string& name, Transform* page, const std::string& text, float y) {
    Caption(name + "Label", page, text, 24, Palette::kText, Anchor::At(0.5f, 1), {kLabelX, y}, {300, 40},
            TextAnchor::MiddleLeft);
}

// Builds a volume row from 0 to 1 and ties it to a preference key through the PreferenceSlider
// component. The starting value is set without notifying, so building the window doesn't count as
// a change made by the player. The caller subscribes its own handler afterwards.
Slider* Volume(Transform* page, const std::string& name, const std::string& label, float y,
               const std::string& key) {
    RowLabel(name, page, label, y);
    Slider* slider = DragSlider(name, page, y, 0.0f, 1.0f);
    slider->SetValueWithoutNotify(1.0f);
    slider->gameObject()->AddComponent<widgets::PreferenceSlider>()->key = key;
    return slider;
}

// A "<  value  >" stepper; returns the value's text.
template <class T>
Text* Stepper(const std::string& name, Transform* page, float y, T* target, void (T::*previous)(),
              void (T::*next)()) {
    // The buttons are centred 150 units either side of the value. With kControlX at 130 the left
    // one ends at 6 and the 230 wide text starts at 15, which leaves a gap of 9.
    Action("btn" + name + "Previous", page, "<", Palette::kGrey, Anchor::At(0.5f, 1), {kControlX - 150, y},
           {52, 52}, 28)
        ->onClick.Subscribe(target, previous);
    // The text starts empty, so the target has to keep the returned pointer and write the current
    // value into it.
    Text* value =
        Caption("txt" + name, page, "", 24, Palette::kText, Anchor::At(0.5f, 1), {kControlX, y}, {230, 52});
    Action("btn" + name + "Next", page, ">", Palette::kGrey, Anchor::At(0.5f, 1), {kControlX + 150, y},
           {52, 52}, 28)
        ->onClick.Subscribe(target, next);
    return value;
}

// An ON/OFF button; returns its caption.
template <class T>
Text* Switch(const std::string& name, Transform* page, float y, T* target, void (T::*toggle)()) {
    // "OFF" is just the initial caption, not the state of the setting. The caller stores the
    // returned text in its panel so that the panel can change it.
    Button* b =
        Action("btn" + name, page, "OFF", Palette::kBlue, Anchor::At(0.5f, 1), {kControlX, y}, {160, 52}, 24);
    b->onClick.Subscribe(target, toggle);
    return b->GetComponentInChildren<Text>(true);
}

// The page stretches over the whole card, title and tabs included, so rows are placed from the
// card's top edge. The tab buttons reach down to -127, and for that reason page content starts
// below that.
GameObject* Page(const std::string& name, Transform* card) {
    GameObject* page = Group(name, card, Anchor::Fill(), {0, 0}, {0, 0});
    return page;
}

// Unlike the other pages, this one adds no component of its own: it fills in the SettingsManager
// on the window's root, which also handles the DONE button.
void BuildGeneral(Transform* page, SettingsManager* settings) {
    settings->MusicSlider = Volume(page, "MusicSlider", "Music", -180, GlobalValue::BgVolumeKey);
    settings->MusicSlider->onValueChanged.Subscribe(settings, &SettingsManager::ChangeBGVolume);
    settings->ClikSoundSlider =
        Volume(page, "ClikSoundSlider", "Sound effects", -255, GlobalValue::SoundVolumeKey);
    settings->ClikSoundSlider->onValueChanged.Subscribe(settings, &SettingsManager::ChangeVolume);

    RowLabel("Quality", page, "Graphics", -330);
    Action("btnPrevious", page, "<", Palette::kGrey, Anchor::At(0.5f, 1), {kControlX - 150, -330}, {52, 52},
           28)
        ->onClick.Subscribe(settings, &SettingsManager::Previous);
    // The three markers lie in the same rectangle and start hidden, so no more than one should be
    // active at a time. Their order in selectedQuality is LOW, MEDIUM, HIGH; keep the names and
    // that list in step.
    const char* levels[] = {"LOW", "MEDIUM", "HIGH"};
    for (int i = 0; i < 3; ++i) {
        GameObject* marker = Box("Quality" + std::string(levels[i]), page, Palette::kBlue,
                                 Anchor::At(0.5f, 1), {kControlX, -330}, {230, 52});
        Caption("Text", marker->transform(), levels[i], 24, Palette::kText, Anchor::Fill(), {0, 0}, {0, 0});
        marker->SetActive(false);
        settings->selectedQuality.push_back(marker);
    }
    Action("btnNext", page, ">", Palette::kGrey, Anchor::At(0.5f, 1), {kControlX + 150, -330}, {52, 52}, 28)
        ->onClick.Subscribe(settings, &SettingsManager::Next);
}

// The panel component lives on the page object and receives pointers to the texts and the slider
// it has to update. It must be added first, because the rows subscribe its methods as they are
// built.
void BuildDisplay(Transform* page) {
    auto* panel = page->gameObject()->AddComponent<DisplaySettingsPanel>();
    RowLabel("Fullscreen", page, "Fullscreen", -180);
    panel->txtFullscreen = Switch("Fullscreen", page, -180, panel, &DisplaySettingsPanel::ToggleFullscreen);
    RowLabel("WindowSize", page, "Window size", -250);
    panel->txtWindowSize = Stepper("WindowSize", page, -250, panel, &DisplaySettingsPanel::PreviousWindowSize,
                                   &DisplaySettingsPanel::NextWindowSize);
    RowLabel("UiScale", page, "Interface size", -320);
    panel->txtUiScale = Stepper("UiScale", page, -320, panel, &DisplaySettingsPanel::SmallerUi,
                                &DisplaySettingsPanel::LargerUi);
    // Built directly instead of through RowLabel because two lines need a smaller font and a
    // taller box.
    Caption("PauseOnFocusLossLabel", page, "Pause when the window\nloses focus", 20, Palette::kText,
            Anchor::At(0.5f, 1), {kLabelX, -400}, {300, 56}, TextAnchor::MiddleLeft);
    panel->txtPauseOnFocusLoss =
        Switch("PauseOnFocusLoss", page, -400, panel, &DisplaySettingsPanel::TogglePauseOnFocusLoss);
    // The 3D scene's resolution (the menus and HUD stay sharp): auto holds the frame rate.
    Caption("RenderScaleLabel", page, "Resolution scale", 24, Palette::kText, Anchor::At(0.5f, 1),
            {kLabelX - 25, -470}, {250, 40}, TextAnchor::MiddleLeft);
    // This row packs four parts side by side: the label ends at -150, the AUTO button spans -115
    // to -5, the slider 10 to 180 and the readout 188 to 252. That last edge is just inside the
    // 254 limit for the lower part of the card.
    Button* automatic = Action("btnRenderScaleAuto", page, "AUTO", Palette::kBlue, Anchor::At(0.5f, 1),
                               {-60, -470}, {110, 48}, 20);
    Slider* scale = DragSlider("RenderScaleSlider", page, -470, 0.5f, 1.0f);
    // DragSlider makes a 360 wide slider around kControlX, which would run under the AUTO button
    // and out to 310, so it is moved and narrowed here.
    widgets::Place(scale->gameObject(), widgets::Anchor::At(0.5f, 1), {95, -470}, {170, 26});
    panel->renderScaleSlider = scale;
    panel->txtRenderScale =
        Caption("txtRenderScale", page, "", 20, Palette::kMuted, Anchor::At(0.5f, 1), {220, -470}, {64, 40});
    automatic->onClick.Subscribe(panel, &DisplaySettingsPanel::ToggleAutoRenderScale);
    panel->txtRenderScaleAuto = automatic->GetComponentInChildren<Text>(true);
}

// The sensitivity sliders run from 0.25 to 3. In contrast to the volume sliders, they get neither
// a handler nor a starting value here; the panel just receives the pointers.
void BuildCamera(Transform* page) {
    auto* panel = page->gameObject()->AddComponent<CameraSettingsPanel>();
    RowLabel("MouseSensitivity", page, "Mouse sensitivity", -180);
    panel->mouseSlider = DragSlider("MouseSensitivity", page, -180, 0.25f, 3.0f);
    // The readout spans 320 to 400, right of the slider's end at 310. That goes past the 254
    // limit, which is allowed because this row and the next lie above the lowest 250 units of the
    // card.
    panel->txtMouse = Caption("txtMouseSensitivity", page, "", 22, Palette::kMuted, Anchor::At(0.5f, 1),
                              {kControlX + 230, -180}, {80, 40});
    RowLabel("StickSensitivity", page, "Stick sensitivity", -260);
    panel->stickSlider = DragSlider("StickSensitivity", page, -260, 0.25f, 3.0f);
    panel->txtStick = Caption("txtStickSensitivity", page, "", 22, Palette::kMuted, Anchor::At(0.5f, 1),
                              {kControlX + 230, -260}, {80, 40});
    RowLabel("InvertLook", page, "Invert up and down", -340);
    panel->txtInvert = Switch("InvertLook", page, -340, panel, &CameraSettingsPanel::ToggleInvert);
    // Centred and 500 wide, the hint ends at 250 and so keeps within the limit for the lower part
    // of the card.
    Caption("LookHint", page, "Hold the right mouse button or use the right stick to look around", 20,
            Palette::kMuted, Anchor::At(0.5f, 1), {0, -400}, {500, 52});
}

// Builds one row per default binding, so the number of rows follows that list. The names, key
// texts and pad texts go into three lists of the ControlsManager, one entry each per row, so the
// same index means the same action in all three.
void BuildControls(Transform* page) {
    auto* controls = page->gameObject()->AddComponent<ControlsManager>();
    const auto& actions = InputBindings::Defaults();
    // The right column is the shorter one: its foot stays clear of the rectangle banner.
    const int perColumn = int((actions.size() + 2) / 2);
    // The left column takes one row more than the right for an odd count and two more for an even
    // one: 12 actions split into 7 and 5, and the last right row is centred at -316. The left
    // column has room for 8 rows, since a ninth would reach down to -500 and overlap the reset
    // button, whose top is at -478.
    for (int i = 0; i < int(actions.size()); ++i) {
        const InputBinding& a = actions[size_t(i)];
        const float x = i < perColumn ? -215.0f : 215.0f;
        // Rows close enough that the left column's foot clears the reset button below it.
        const float y = -152.0f - 41.0f * float(i % perColumn);
        GameObject* row = Group(a.name, page, Anchor::At(0.5f, 1), {x, y}, {420, 40});
        Caption("Label", row->transform(), a.label, 19, Palette::kText, Anchor::At(0, 0.5f), {90, 0},
                {180, 40}, TextAnchor::MiddleLeft);
        controls->actions.push_back(a.name);
        // The first pass makes the keyboard button and the second the gamepad button. Each carries
        // its action name and device in a BindingButton, so one click handler serves every row.
        for (int pad = 0; pad < 2; ++pad) {
            Button* b =
                Action(pad ? "Pad" : "Key", row->transform(), "-", pad ? Palette::kPurple : Palette::kBlue,
                       Anchor::At(0, 0.5f), {pad ? 360.0f : 240.0f, 0.0f}, {112, 38}, 18);
            auto* binding = b->gameObject()->AddComponent<BindingButton>();
            binding->action = a.name;
            binding->gamepad = pad == 1;
            b->onClick.Subscribe(binding, &BindingButton::OnClick);
            (pad ? controls->padTexts : controls->keyTexts).push_back(b->GetComponentInChildren<Text>(true));
        }
    }
    // The hint spans -160 to 240, between the reset button's right edge at -180 and the 254 limit.
    controls->txtHint = Caption("txtHint", page, "Choose an action's key or button to change it", 18,
                                Palette::kMuted, Anchor::At(0.5f, 1), {40, -500}, {400, 44});
    Action("btnResetControls", page, "RESET TO DEFAULTS", Palette::kGrey, Anchor::At(0.5f, 1), {-300, -500},
           {240, 44}, 18)
        ->onClick.Subscribe(controls, &ControlsManager::ResetToDefaults);
}

// Builds the window from the outside in: canvas root, dimming layer, card, then the tabs with
// their pages, and last the DONE button. SettingsManager is created before the pages because the
// first page stores its sliders and markers in it.
GameObject* Build() {
    GameObject* root = MakeCanvasRoot(kSettings, kWindowOrder);
    auto* settings = root->AddComponent<SettingsManager>();
    GameObject* shade = Shade(root->transform());
    GameObject* card =
        Box("Card", shade->transform(), Palette::kCard, Anchor::At(0.5f, 0.5f), {0, 0}, {940, 620});
    // Stretched along the card's top edge: a height of 6 centred 3 units down covers exactly the
    // top 6 units.
    Box("Stripe", card->transform(), Palette::kBlue, {{0, 1}, {1, 1}}, {0, -3}, {0, 6});
    Caption("Title", card->transform(), "SETTINGS", 40, Palette::kTitle, Anchor::At(0.5f, 1), {0, -44},
            {400, 52});

    auto* tabs = card->AddComponent<SettingsTabs>();
    tabs->shownColor = Palette::kAccent;
    tabs->hiddenColor = Palette::kGrey;
    // Pairs each tab with the method that shows its page. The order must match the switch in the
    // loop below, which picks the page's content by index.
    struct Tab {
        const char* name;
        const char* caption;
        void (SettingsTabs::*show)();
    } tabList[] = {{"General", "GENERAL", &SettingsTabs::ShowGeneral},
                   {"Display", "DISPLAY", &SettingsTabs::ShowDisplay},
                   {"Camera", "CAMERA", &SettingsTabs::ShowCamera},
                   {"Controls", "CONTROLS", &SettingsTabs::ShowControls}};
    for (int i = 0; i < 4; ++i) {
        // Tabs are 200 wide and 220 apart, centred at -330, -110, 110 and 330, so the row spans
        // -430 to 430.
        Button* b =
            Action(std::string("tab") + tabList[i].name, card->transform(), tabList[i].caption,
                   Palette::kGrey, Anchor::At(0.5f, 1), {-330.0f + 220.0f * float(i), -104}, {200, 46}, 20);
        b->onClick.Subscribe(tabs, tabList[i].show);
        tabs->tabs.push_back(b->GetComponent<Image>());
        GameObject* page = Page(std::string("Page") + tabList[i].name, card->transform());
        // Pages and tab images are added in the same pass and share an index. The pages all cover
        // the same area and none is switched off here, so which one shows is left to SettingsTabs.
        tabs->pages.push_back(page);
        switch (i) {
        case 0:
            BuildGeneral(page->transform(), settings);
            break;
        case 1:
            BuildDisplay(page->transform());
            break;
        case 2:
            BuildCamera(page->transform());
            break;
        // Index 3 lands here. A fifth tab would need its own case and a higher loop bound, or it
        // would get a second copy of the controls page.
        default:
            BuildControls(page->transform());
            break;
        }
    }

    // Anchored to the card's bottom edge, the button's top lies at -544 from the top edge, 22
    // units below the foot of the reset button on the controls page.
    Button* done = Action("btnBack", card->transform(), "DONE", Palette::kAccent, Anchor::At(0.5f, 0),
                          {0, 46}, {260, 60}, 26);
    done->onClick.Subscribe(settings, &SettingsManager::BackBtn);
    // Navigation stays in the window while it is open (the screen beneath keeps its place). The
    // keys stay with the window's pages: the controls page takes the next key pressed to bind it.
    root->AddComponent<ModalLayer>()->firstSelected = done;
    return root;
}

} // namespace

// Passes the builder function itself, so registering creates no objects. The template and the root
// object it builds share the name kSettings.
void RegisterSettingsScreen(Engine& engine) {
    engine.RegisterTemplate(kSettings, Build);
}

} // namespace content::screens
