/*
 * Builds a small message card in code on its own canvas and removes it when its time runs out.
 * Showing a text first destroys the notice still up, then builds the new one and remembers it as
 * the current one. The countdown lives in the component on the root object, so destroying that
 * object takes the card and label with it.
 */
#include "sdk/ads/AdNotice.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace sdk {

namespace {
constexpr int kNoticeOrder = 1001; // above the ads themselves
}

AdNotice* AdNotice::Show(const std::string& text) {
    if (AdNotice* old = Current()) Destroy(old->gameObject());
    GameObject* root = GameObject::Create(kName);
    root->SetLayer(5);
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = kNoticeOrder;
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f;
    // The notice must outlive a scene change that happens while it is up.
    DontDestroyOnLoad(root);

    GameObject* card = GameObject::Create("Card", root->transform());
    card->SetLayer(5);
    card->AddComponent<RectTransform>()->SetRect({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {420, 64});
    auto* face = card->AddComponent<Image>();
    face->color = {0.16f, 0.1f, 0.1f, 1.0f};
    face->raycastTarget = false; // a notice, not a wall: the screen beneath stays usable
    GameObject* label = GameObject::Create("txtNotice", card->transform());
    label->SetLayer(5);
    label->AddComponent<RectTransform>()->SetAnchorsStretch();
    auto* t = label->AddComponent<Text>();
    t->text = text;
    t->fontSize = 26;
    t->color = {1.0f, 0.86f, 0.55f, 1.0f};
    t->alignment = TextAnchor::MiddleCenter;
    t->raycastTarget = false;

    auto* notice = root->AddComponent<AdNotice>();
    notice->text_ = text;
    current_ = notice;
    return notice;
}

// A destroyed object may still be reachable until the destruction is carried out, so one already
// on its way out counts as no notice.
AdNotice* AdNotice::Current() {
    AdNotice* n = current_.get();
    return n && !n->isBeingDestroyed() ? n : nullptr;
}

void AdNotice::Update() {
    // Unscaled time keeps the 2.5 seconds real even when the game's time scale is 0.
    remaining_ -= double(Time::unscaledDeltaTime());
    if (remaining_ <= 0.0) Destroy(gameObject());
}

} // namespace sdk
