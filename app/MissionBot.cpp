#include "app/MissionBot.h"

#include "combat/StatusC.h"
#include "engine/input/Input.h"
#include "engine/runtime/ComponentRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Objects.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "levels/GamePlay.h"
#include "packages/creature/CreatureAI.h"
#include "sdk/ads/AdOverlay.h"
#include "world/PreyAI.h"
#include "world/QuorlSystem.h"

#include <cmath>

using namespace engine;

namespace {

bool Alive(Component* c) {
    auto* status = c->GetComponent<StatusC>();
    return c->gameObject()->activeInHierarchy() && (!status || !status->isDead());
}

float FlatDistance(const Vector3& a, const Vector3& b) {
    Vector3 d = a - b;
    d.y = 0.0f;
    return glm::length(d);
}

const KeyCode kSkillKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3, KeyCode::Alpha4};

} // namespace

void MissionBot::Release() {
    if (!holding_) return;
    Input::SetGamepadAxes({0, 0}, {0, 0}, 0);
    Input::SetKey(KeyCode::LeftShift, false);
    Input::SetKey(KeyCode::C, false);
    Input::SetKey(KeyCode::J, false);
    Input::SetKey(KeyCode::F, false);
    for (KeyCode k : kSkillKeys)
        Input::SetKey(k, false);
    Input::SetKey(KeyCode::Mouse0, false);
    holding_ = biteHeld_ = fireHeld_ = false;
    skillHeld_ = -1;
}

bool MissionBot::ClickDialog() {
    GamePlay* game = GamePlay::Registered();
    if (!game || !game->DailogCanvas || !game->DailogCanvas->activeInHierarchy()) return false;
    return PressButton(game->DailogCanvas.get(), "");
}

bool MissionBot::PressButton(GameObject* under, const std::string& name) {
    Button* button = nullptr;
    for (Button* b : under->GetComponentsInChildren<Button>())
        if (name.empty() || b->gameObject()->name == name) {
            button = b;
            break;
        }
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

// A creature striking it comes first; else the nearest living mission animal. `creeping` is set
// when that animal is calm and near enough that running would give the hunter away.
GameObject* MissionBot::ChooseTarget(const glm::vec3& from, bool* creeping) {
    *creeping = false;
    // The animals come from the engine's registry: looking through every object of the valley
    // for them each frame cost the headless campaign a fifth of its time.
    ComponentRegistry& registry = ComponentRegistry::Of(Engine::current());
    for (auto* creature : registry.Active<creature::CreatureAI>()) {
        if (!Alive(creature)) continue;
        if (creature->mode() == creature::CreatureAI::Mode::Attack &&
            FlatDistance(creature->transform()->position(), from) < 4.0f)
            return creature->gameObject();
    }
    GameObject* best = nullptr;
    float bestDistance = 1e9f;
    PreyAI* bestPrey = nullptr;
    // The mission's animals are the prey; the wildlife around them is no target.
    for (auto* prey : registry.Active<PreyAI>()) {
        if (!Alive(prey) || Quorl::QuorlSystem::IsPopulation(prey->gameObject())) continue;
        const float d = FlatDistance(prey->transform()->position(), from);
        if (d < bestDistance) {
            bestDistance = d;
            best = prey->gameObject();
            bestPrey = prey;
        }
    }
    if (bestPrey && bestPrey->state() == PreyAI::State::Calm && !bestPrey->fierce)
        *creeping = bestDistance < bestPrey->noticeRunRadius + 4.0f;
    return best;
}

void MissionBot::Step() {
    ++frame_;
    // An ad on screen: watched to its end, then closed, as a player would.
    if (sdk::AdOverlay* ad = sdk::AdOverlay::Current()) {
        Release();
        // Through the pointer like every other press, so a recording of the bot replays whole.
        if (ad->watched()) PressButton(ad->gameObject(), "btnClose");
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
    bool creeping = false;
    GameObject* target = ChooseTarget(at, &creeping);
    if (!target) {
        Release();
        return;
    }
    holding_ = true;
    Vector3 to = target->transform()->position() - at;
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
        if (distance > 3.0f && lastDistance_ - distance < 1.0f && !creeping) sidestepUntil_ = frame_ + 40;
        lastDistance_ = distance;
        lastCheck_ = frame_;
    }
    if (frame_ < sidestepUntil_) stick = glm::vec2(stick.y, -stick.x) * 0.7f + stick * 0.3f;

    // A bolting animal is run down at full speed and bitten as soon as it is in reach.
    auto* prey = target->GetComponent<PreyAI>();
    const bool bolting = prey && prey->state() == PreyAI::State::Flee;
    const bool close = distance < (bolting ? 2.8f : 2.3f);
    // Close in, still turning to face it: the bite lands in front.
    Input::SetGamepadAxes(close && !bolting ? stick * 0.6f : stick, {0, 0}, 0);
    Input::SetKey(KeyCode::LeftShift, bolting || (!creeping && distance > 3.0f));
    // Near a calm one it stalks: a walk is noticed from outside the bite's reach.
    Input::SetKey(KeyCode::C, creeping && prey && distance < prey->noticeWalkRadius + 3.0f);
    if (close && !biteHeld_ && frame_ % 12 == 0) {
        Input::SetKey(KeyCode::J, true);
        biteHeld_ = true;
        ++bites_;
    } else if (biteHeld_) {
        Input::SetKey(KeyCode::J, false);
        biteHeld_ = false;
    }
    // The fire attack now and then, and the skills whenever they are ready (the game refuses a
    // locked or cooling one).
    if (fireHeld_) {
        Input::SetKey(KeyCode::F, false);
        fireHeld_ = false;
    } else if (close && frame_ >= nextFire_) {
        Input::SetKey(KeyCode::F, true);
        fireHeld_ = true;
        nextFire_ = frame_ + 240;
    }
    if (skillHeld_ >= 0) {
        Input::SetKey(kSkillKeys[skillHeld_], false);
        skillHeld_ = -1;
    } else if (close && frame_ % 30 == 6) {
        skillHeld_ = (frame_ / 30) % 4;
        Input::SetKey(kSkillKeys[skillHeld_], true);
    }
}
