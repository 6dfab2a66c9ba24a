#include "app/MissionBot.h"

#include "combat/StatusC.h"
#include "engine/input/Input.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "levels/GamePlay.h"
#include "sdk/ads/AdOverlay.h"
#include "world/SimpleAI.h"

#include <cmath>

using namespace engine;

namespace {

// The nearest living mission animal to `from`.
GameObject* NearestPrey(const Vector3& from) {
    GameObject* best = nullptr;
    float bestDistance = 1e9f;
    for (auto* ai : FindObjectsOfType<Quorl::Example::SimpleAI>()) {
        auto* status = ai->GetComponent<StatusC>();
        if (!status || status->isDead()) continue;
        float d = glm::length(ai->transform()->position() - from);
        if (d < bestDistance) bestDistance = d, best = ai->gameObject();
    }
    return best;
}

} // namespace

void MissionBot::Release() {
    if (!holding_) return;
    Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
    Input::SetKey(KeyCode::LeftShift, false);
    Input::SetKey(KeyCode::J, false);
    Input::SetKey(KeyCode::Mouse0, false);
    holding_ = biteHeld_ = false;
}

bool MissionBot::ClickDialog() {
    GamePlay* game = GamePlay::Registered();
    if (!game || !game->DailogCanvas || !game->DailogCanvas->activeInHierarchy()) return false;
    auto* button = game->DailogCanvas->GetComponentInChildren<Button>();
    auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!rect) return false;
    holding_ = true;
    // Press on one frame, release on the next: the event system clicks on the release.
    if (clickFrame_ < 0 || frame_ - clickFrame_ > 30) {
        clickFrame_ = frame_;
        Input::SetMousePosition(rect->GetScreenRect().center());
        Input::SetKey(KeyCode::Mouse0, true);
    } else if (frame_ - clickFrame_ == 1) {
        Input::SetKey(KeyCode::Mouse0, false);
    }
    return true;
}

void MissionBot::Step() {
    ++frame_;
    // An ad on screen: watched to its end, then closed, as a player would.
    if (sdk::AdOverlay* ad = sdk::AdOverlay::Current()) {
        Release();
        if (ad->watched()) ad->OnCloseClick();
        return;
    }
    GamePlay* game = GamePlay::Registered();
    if (!game || game->popup || game->runEnded) {
        Release();
        return;
    }
    if (ClickDialog()) return;
    if (clickFrame_ >= 0 && frame_ - clickFrame_ <= 2) {
        Input::SetKey(KeyCode::Mouse0, false);
        return;
    }
    GameObject* player = game->player.get();
    if (!player) {
        Release();
        return;
    }
    const Vector3 at = player->transform()->position();
    GameObject* prey = NearestPrey(at);
    if (!prey) {
        Release();
        return;
    }
    holding_ = true;
    Vector3 to = prey->transform()->position() - at;
    to.y = 0.0f;
    const float distance = glm::length(to);
    const Vector3 dir = distance > 1e-3f ? to / distance : Vector3(0, 0, 1);

    // Steer relative to the camera, as the controller reads the stick.
    Vector3 forward(0, 0, 1);
    if (GameObject* cam = GameObject::FindWithTag("MainCamera")) forward = cam->transform()->forward();
    forward.y = 0.0f;
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
    const Vector3 right(forward.z, 0.0f, -forward.x);
    glm::vec2 stick(glm::dot(dir, right), glm::dot(dir, forward));

    // Walking into a tree or a rock: step aside for a moment.
    if (frame_ - lastCheck_ >= 120) {
        if (distance > 3.0f && lastDistance_ - distance < 1.0f) sidestepUntil_ = frame_ + 40;
        lastDistance_ = distance;
        lastCheck_ = frame_;
    }
    if (frame_ < sidestepUntil_) stick = glm::vec2(stick.y, -stick.x) * 0.7f + stick * 0.3f;

    const bool close = distance < 2.3f;
    // Close in, still turning to face it: the bite lands in front.
    Input::SetGamepadAxes(close ? stick * 0.3f : stick, {0, 0}, 0);
    Input::SetKey(KeyCode::LeftShift, distance > 10.0f);
    if (close && !biteHeld_ && frame_ % 12 == 0) {
        Input::SetKey(KeyCode::J, true);
        biteHeld_ = true;
        ++bites_;
    } else if (biteHeld_) {
        Input::SetKey(KeyCode::J, false);
        biteHeld_ = false;
    }
}
