/*
 * Shows a simulated full-screen ad over the game, counts it down and reports the outcome through
 * two callbacks. Opening builds the whole screen inactive, wires the buttons and then switches it
 * on; each update runs the countdown until the ad has been watched to its end. One callback fires
 * at that moment, the other when the ad is closed, with whether it was watched. Closing a rewarded
 * ad early first raises a question, and the countdown stands still while it is up. One overlay can
 * be open at a time.
 */
#include "sdk/ads/AdOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ModalLayer.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/AdNotice.h"

#include <cmath>

using namespace engine;

namespace sdk {

namespace {

constexpr int kOverlayOrder = 1000;

GameObject* Box(const std::string& name, Transform* parent, glm::vec4 color) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(5);
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>()->color = color;
    return go;
}

// The text ignores the pointer, so a press on a button's caption reaches the button's own image
// beneath it.
Text* Caption(const std::string& name, Transform* parent, const std::string& text, int size,
              glm::vec4 color = {0.96f, 0.96f, 0.94f, 1.0f}) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(5);
    go->AddComponent<RectTransform>();
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption, glm::vec4 color,
                   Text** label = nullptr) {
    GameObject* go = Box(name, parent, color);
    auto* b = go->AddComponent<Button>();
    b->targetGraphic = go->GetComponent<Image>();
    Text* t = Caption("Text", go->transform(), caption, 22);
    t->GetComponent<RectTransform>()->SetAnchorsStretch();
    if (label) *label = t;
    return b;
}

// Moves the selection to `button`, shown as a keyboard or gamepad selection if the last one was.
void Focus(Button* button) {
    EventSystem* es = EventSystem::current();
    if (!es || !button) return;
    if (es->selectedByNavigation())
        es->SetSelectedByNavigation(button->gameObject());
    else
        es->SetSelectedGameObject(button->gameObject());
}

// One anchor serves as both minimum and maximum, so the size stays fixed instead of stretching
// with the parent. The close button, anchored at {1, 1} with position {-24, -24}, sits 24 units in
// from the top right corner.
void Place(Component* c, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    c->GetComponent<RectTransform>()->SetRect(anchor, anchor, position, size, anchor);
}

} // namespace

AdOverlay* AdOverlay::Open(const Options& options, WatchedFn watched, ClosedFn closed) {
    // With an ad already up the call is refused, and neither callback of the refused request is
    // ever called.
    if (Current()) return nullptr;
    GameObject* root = GameObject::Create(kName);
    // Built inactive: its modal layer takes hold of the input when the finished overlay opens.
    root->SetActive(false);
    root->SetLayer(5);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kOverlayOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f;
    DontDestroyOnLoad(root);

    // The shade takes every pointer press: nothing under an ad can be clicked.
    GameObject* shade = Box("Screen", root->transform(), {0.03f, 0.03f, 0.05f, 0.96f});
    shade->GetComponent<RectTransform>()->SetAnchorsStretch();
    Transform* s = shade->transform();

    // Darkens the accent colour to 55 percent and leaves its alpha alone: a channel of 0.8 becomes
    // 0.44.
    GameObject* frame = Box("Video", s, options.accent * glm::vec4(0.55f, 0.55f, 0.55f, 1.0f));
    Place(frame->GetComponent<Image>(), {0.5f, 0.5f}, {0, 10}, {860, 420});
    frame->GetComponent<Image>()->raycastTarget = false;
    Text* title =
        Caption("txtTitle", frame->transform(), options.rewarded ? "Rewarded video" : "Advertisement", 44);
    Place(title, {0.5f, 0.5f}, {0, 60}, {800, 70});
    Text* source =
        Caption("txtSource", frame->transform(), "Test ad from the " + options.network + " - " + options.unit,
                22, {0.85f, 0.88f, 0.95f, 1.0f});
    Place(source, {0.5f, 0.5f}, {0, -10}, {820, 40});

    Text* countdown = Caption("txtCountdown", s, "", 30, {1.0f, 0.9f, 0.5f, 1.0f});
    Place(countdown, {0.5f, 0.0f}, {0, 60}, {900, 50});

    Text* closeLabel = nullptr;
    Button* close = MakeButton("btnClose", s, "Close X", {0.3f, 0.3f, 0.34f, 1.0f}, &closeLabel);
    Place(close, {1.0f, 1.0f}, {-24, -24}, {150, 56});

    // Opaque, so the question reads clearly over the video.
    GameObject* warning = Box("Warning", s, {0.16f, 0.1f, 0.1f, 1.0f});
    Place(warning->GetComponent<Image>(), {0.5f, 0.5f}, {0, 0}, {640, 260});
    Text* warnText =
        Caption("txtWarning", warning->transform(), "Close the video now and the reward will be lost.", 26);
    Place(warnText, {0.5f, 0.5f}, {0, 50}, {600, 80});
    Button* lose =
        MakeButton("btnLoseReward", warning->transform(), "Close, lose reward", {0.75f, 0.3f, 0.25f, 1.0f});
    Place(lose, {0.5f, 0.5f}, {-150, -60}, {260, 56});
    Button* keep =
        MakeButton("btnKeepWatching", warning->transform(), "Keep watching", {0.35f, 0.7f, 0.35f, 1.0f});
    Place(keep, {0.5f, 0.5f}, {150, -60}, {260, 56});
    // The panel's active flag doubles as the paused state: the countdown runs only while it is
    // off.
    warning->SetActive(false);

    // The ad takes every key, button and the pointer while it shows; Escape and the gamepad's B
    // act on it as its close button does.
    auto* modal = root->AddComponent<ModalLayer>();
    modal->capturesInput = true;
    modal->cancelButton = close;
    modal->firstSelected = close;

    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->options_ = options;
    // A negative length becomes 0, so such an ad counts as watched on its first running update.
    overlay->remaining_ = std::max(0.0, options.length);
    overlay->onWatched_ = std::move(watched);
    overlay->onClosed_ = std::move(closed);
    overlay->countdown_ = countdown;
    overlay->closeCaption_ = closeLabel;
    overlay->warning_ = warning;
    overlay->close_ = close;
    overlay->keep_ = keep;
    overlay->modal_ = modal;
    close->onClick.Subscribe(overlay, &AdOverlay::OnCloseClick);
    lose->onClick.Subscribe(overlay, &AdOverlay::OnLoseRewardClick);
    keep->onClick.Subscribe(overlay, &AdOverlay::OnKeepWatchingClick);
    current_ = overlay;
    // Fills in the countdown text, created empty, before the overlay is first shown.
    overlay->Refresh();
    root->SetActive(true);
    return overlay;
}

// A finished overlay no longer counts even though its object may linger, so a new ad can be opened
// from within the closed callback.
AdOverlay* AdOverlay::Current() {
    AdOverlay* o = current_.get();
    return o && !o->finished_ ? o : nullptr;
}

void AdOverlay::Update() {
    if (finished_ || watched_ || warningShown()) {
        Refresh();
        return;
    }
    remaining_ -= double(Time::unscaledDeltaTime());
    // The small margin absorbs rounding left by summing frame times, so the ad does not run one
    // frame too long.
    if (remaining_ <= 1e-6) {
        remaining_ = 0.0;
        // Set before the callback runs; from then on updates return early, so the callback fires
        // once. The overlay stays up until it is closed.
        watched_ = true;
        if (onWatched_) onWatched_();
    }
    Refresh();
}

void AdOverlay::OnDestroy() {
    // Taken away without a close (the game shutting down): nobody is told, the networks are gone.
    finished_ = true;
    onClosed_ = nullptr;
}

// Also false when the panel is already gone.
bool AdOverlay::warningShown() const {
    GameObject* w = warning_.get();
    return w && w->activeSelf();
}

void AdOverlay::OnCloseClick() {
    if (finished_) return;
    // Only a rewarded ad with its reward still open asks first. A plain ad closes at once and
    // reports false if it was cut short.
    if (options_.rewarded && !watched_) {
        if (GameObject* w = warning_.get()) w->SetActive(true);
        // While the question is up, Escape means "keep watching", and navigation starts there.
        if (ModalLayer* m = modal_.get()) m->cancelButton = keep_;
        // The cancel button was switched to "keep watching" just before, so a second Escape
        // resumes the ad rather than dropping the reward.
        Focus(keep_.get());
        Refresh();
        return;
    }
    Finish(watched_);
}

void AdOverlay::OnLoseRewardClick() {
    if (finished_) return;
    // False holds here: the countdown is stopped while the question is up, so the ad cannot have
    // reached its end meanwhile. The closed callback has run by the time the notice appears.
    Finish(false);
    AdNotice::Show("Reward not earned");
}

// Undoes what the early close set up: cancel and selection go back to the close button. The
// remaining time was left untouched, so an ad paused at 4.2 seconds goes on from 4.2.
void AdOverlay::OnKeepWatchingClick() {
    if (GameObject* w = warning_.get()) w->SetActive(false);
    if (ModalLayer* m = modal_.get()) m->cancelButton = close_;
    Focus(close_.get());
    Refresh();
}

void AdOverlay::Refresh() {
    Text* t = countdown_.get();
    if (!t) return;
    // Rounds up, so 4.2 shows as 5 and the count reaches 0 only at the end. The subtracted margin
    // keeps a value a hair above 5 from showing as 6.
    const int seconds = int(std::ceil(remaining_ - 1e-6));
    if (watched_)
        t->SetText(options_.rewarded ? "Reward earned - close the video"
                                     : "Thanks for watching - close the ad");
    else if (warningShown())
        t->SetText("Paused");
    else if (options_.rewarded)
        t->SetText("Reward in " + std::to_string(seconds) + " s");
    else
        t->SetText("Ad ends in " + std::to_string(seconds) + " s");
}

void AdOverlay::Finish(bool watchedToEnd) {
    finished_ = true;
    // Moved to a local so that it can be called last, when the overlay is already marked finished
    // and off the screen, and so that the member is empty if OnDestroy runs later.
    ClosedFn closed = std::move(onClosed_);
    onClosed_ = nullptr;
    // Off the screen at once, not only at the end of the frame.
    gameObject()->SetActive(false);
    Destroy(gameObject());
    if (closed) closed(watchedToEnd);
}

} // namespace sdk
