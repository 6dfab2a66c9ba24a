/*
 * Builds a banner as a canvas of its own and keeps it in step with a state object that other code
 * writes. Create assembles the root, the strip, its edge and its label, and stores the shared
 * state. From then on Apply copies visibility, place and label from the state to the scene, at
 * creation, in Start and in each LateUpdate. The state's fields are atomic, so another thread can
 * change them while the scene work stays in these calls.
 */
#include "sdk/ads/BannerStrip.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace sdk {

namespace {

constexpr int kBannerOrder = 900;

// The point serves as anchor and pivot alike: TopRight gives {1, 1}, so the strip's top right
// corner meets the screen's. Center and a number outside the enum both end at the middle, as they
// do in BannerAnchorName.
glm::vec2 AnchorPoint(BannerAnchor a) {
    switch (a) {
    case BannerAnchor::Top:
        return {0.5f, 1.0f};
    case BannerAnchor::Bottom:
        return {0.5f, 0.0f};
    case BannerAnchor::TopLeft:
        return {0.0f, 1.0f};
    case BannerAnchor::TopRight:
        return {1.0f, 1.0f};
    case BannerAnchor::BottomLeft:
        return {0.0f, 0.0f};
    case BannerAnchor::BottomRight:
        return {1.0f, 0.0f};
    case BannerAnchor::Center:
        break;
    }
    return {0.5f, 0.5f};
}

} // namespace

const char* BannerAnchorName(BannerAnchor anchor) {
    switch (anchor) {
    case BannerAnchor::Top:
        return "top";
    case BannerAnchor::Bottom:
        return "bottom";
    case BannerAnchor::TopLeft:
        return "top-left";
    case BannerAnchor::TopRight:
        return "top-right";
    case BannerAnchor::BottomLeft:
        return "bottom-left";
    case BannerAnchor::BottomRight:
        return "bottom-right";
    case BannerAnchor::Center:
        break;
    }
    return "center";
}

BannerStrip* BannerStrip::Create(const std::string& name, const std::string& label, glm::vec2 size,
                                 std::shared_ptr<const BannerState> state) {
    GameObject* root = GameObject::Create(name);
    root->SetLayer(5);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kBannerOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f; // as the game's screens, so strips keep their place on them
    // The root outlives scene loads, so whoever created the strip has to destroy it.
    DontDestroyOnLoad(root);

    GameObject* strip = GameObject::Create("Strip", root->transform());
    strip->SetLayer(5);
    strip->AddComponent<RectTransform>();
    strip->AddComponent<Image>()->color = {0.93f, 0.93f, 0.88f, 0.97f};
    GameObject* edge = GameObject::Create("Edge", strip->transform());
    edge->SetLayer(5);
    edge->AddComponent<RectTransform>()->SetRect({0, 0}, {0, 1}, {0, 0}, {6, 0}, {0, 0.5f});
    auto* edgeImage = edge->AddComponent<Image>();
    edgeImage->color = {0.95f, 0.62f, 0.18f, 1.0f};
    edgeImage->raycastTarget = false;
    GameObject* text = GameObject::Create("txtLabel", strip->transform());
    text->SetLayer(5);
    text->AddComponent<RectTransform>()->SetAnchorsStretch();
    auto* t = text->AddComponent<Text>();
    t->text = label;
    // A 300x250 strip gets size 22, a 320x50 one size 16.
    t->fontSize = size.y >= 100.0f ? 22 : 16;
    t->color = {0.2f, 0.2f, 0.22f, 1.0f};
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;

    auto* banner = root->AddComponent<BannerStrip>();
    banner->state_ = std::move(state);
    banner->size_ = size;
    banner->strip_ = strip;
    banner->label_ = label;
    banner->text_ = t;
    // Applied before returning, so a strip whose ad has not loaded is already hidden and placed.
    banner->Apply();
    return banner;
}

void BannerStrip::Start() {
    Apply();
}

void BannerStrip::LateUpdate() {
    Apply();
}

void BannerStrip::Apply() {
    GameObject* strip = strip_.get();
    if (!strip || !state_) return;
    // A new state is shown but not loaded, so the strip stays hidden until a fill; hiding it later
    // leaves loaded set.
    const bool show = state_->shown && state_->loaded;
    if (strip->activeSelf() != show) strip->SetActive(show);
    // Read once, so place and label agree even if the anchor changes during this call.
    const int anchor = state_->anchor.load();
    const glm::vec2 at = AnchorPoint(BannerAnchor(anchor));
    // Placed while hidden too, which lets area() answer before the ad has loaded.
    if (auto* rt = strip->GetComponent<RectTransform>())
        if (rt->anchorMin != at || rt->sizeDelta != size_) rt->SetRect(at, at, {0, 0}, size_, at);
    // The label says where the strip is, wherever the game moves it.
    if (anchor != labelledAnchor_)
        if (Text* t = text_.get()) {
            // labelledAnchor_ starts at -1, which is no anchor's number, so the first pass writes
            // the label.
            t->SetText(label_ + " - " + BannerAnchorName(BannerAnchor(anchor)));
            labelledAnchor_ = anchor;
        }
}

bool BannerStrip::visible() const {
    GameObject* strip = strip_.get();
    return strip && strip->activeInHierarchy();
}

// Unlike visible(), this leaves the loaded flag out.
bool BannerStrip::shown() const {
    return state_ && state_->shown && strip_ && gameObject()->activeInHierarchy();
}

Rect BannerStrip::area() const {
    GameObject* strip = strip_.get();
    auto* rt = strip ? strip->GetComponent<RectTransform>() : nullptr;
    return rt ? rt->GetScreenRect() : Rect{};
}

const std::string& BannerStrip::text() const {
    static const std::string none;
    Text* t = text_.get();
    return t ? t->text : none;
}

} // namespace sdk
