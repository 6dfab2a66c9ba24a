// HuntDriver: a closed-loop player for the mission's hunt that only presses what a player presses:
// the eight directions of W A S D (or a stick pushed all the way), run, stalk and bite, on the
// keyboard or on a virtual gamepad driven through SDL. It knows where the hunted animals are (it
// looks at the world, as a player looks at the screen), steers at the nearest along the view, and
// approaches in one of two ways: stalking (walks while far, stalks near, never runs) or walking
// (never stalks; runs after the animal once it has bolted). It bites only what stands within
// reach ahead.
#pragma once

#include "combat/StatusC.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInput.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "levels/GamePlay.h"
#include "packages/animal/AnimalController.h"
#include "world/PreyAI.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

namespace hunt_test {

// What the driver holds down this frame: a direction (0 = up the screen, then clockwise in steps
// of 45°; -1 none), run, stalk, bite, and the menu press that closes the mission text.
struct Controls {
    int direction = -1;
    bool run = false;
    bool stalk = false;
    bool bite = false;
    bool submit = false;
};

class Presser {
public:
    virtual ~Presser() = default;
    virtual void Apply(const Controls& c) = 0;
    // Called every frame before the engine's: a device that needs pumping pumps here.
    virtual void Pump() {}
};

class KeyboardPresser final : public Presser {
public:
    void Apply(const Controls& c) override {
        using engine::Input;
        using engine::KeyCode;
        const int d = c.direction;
        const bool up = d == 7 || d == 0 || d == 1, right = d >= 1 && d <= 3, down = d >= 3 && d <= 5,
                   left = d >= 5 && d <= 7;
        Input::SetKey(KeyCode::W, up);
        Input::SetKey(KeyCode::D, right);
        Input::SetKey(KeyCode::S, down);
        Input::SetKey(KeyCode::A, left);
        Input::SetKey(KeyCode::LeftShift, c.run);
        Input::SetKey(KeyCode::C, c.stalk);
        Input::SetKey(KeyCode::J, c.bite);
        Input::SetKey(KeyCode::Return, c.submit);
    }
    ~KeyboardPresser() override { Apply(Controls{}); }
};

// A standard-layout pad on SDL's virtual joystick driver, its events fed through the game's own
// SDL input: the left stick pushed all the way, LB runs, RB stalks, X bites, A closes the mission
// text.
class GamepadPresser final : public Presser {
public:
    GamepadPresser() {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ok_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!ok_) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Hunt Pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        joystick_ = index_ >= 0 ? SDL_JoystickOpen(index_) : nullptr;
        ok_ = joystick_ != nullptr;
        Pump();
    }
    ~GamepadPresser() override {
        if (joystick_) {
            Apply(Controls{});
            Pump();
            const SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
            SDL_JoystickClose(joystick_);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
            Pump();
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        engine::Input::ResetAll();
    }
    bool ok() const { return ok_; }
    void Apply(const Controls& c) override {
        if (!joystick_) return;
        int x = 0, y = 0;
        if (c.direction >= 0) {
            const float a = float(c.direction) * 45.0f * engine::Mathf::Deg2Rad;
            // Full tilt along the direction (SDL's y grows downward).
            x = int(std::lround(std::sin(a) * 32767.0f));
            y = int(std::lround(-std::cos(a) * 32767.0f));
        }
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTX, Sint16(x));
        SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_LEFTY, Sint16(y));
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_LEFTSHOULDER, c.run);
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, c.stalk);
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_X, c.bite);
        SDL_JoystickSetVirtualButton(joystick_, SDL_CONTROLLER_BUTTON_A, c.submit);
    }
    void Pump() override {
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            in_.HandleEvent(e, {1280, 720});
    }

private:
    bool ok_ = false;
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
    engine::SdlInput in_;
};

enum class Approach { Stalk, Walk };

// What one mission's hunt came to.
struct HuntResult {
    bool won = false;
    double seconds = 0.0;      // game time from the closed mission text to the success popup
    bool fled = false;         // a hunted animal fled or turned to fight, at any time
    bool fledUnbitten = false; // ... before any bite had landed
    int bitesPressed = 0;
    int bitesLanded = 0;
};

class HuntDriver {
public:
    HuntDriver(Presser& presser, Approach approach) : presser_(presser), approach_(approach) {}

    // Feeds the input for the next frame; call once before every frame.
    void Step() {
        ++frame_;
        Controls c;
        GamePlay* game = GamePlay::Registered();
        GameObject* player = game && game->player ? game->player.get() : nullptr;
        auto* wolf = player ? player->GetComponent<animal::AnimalController>() : nullptr;
        if (!game || !wolf || game->popup || game->runEnded) {
            presser_.Apply(c);
            return;
        }
        if (game->DailogCanvas && game->DailogCanvas->activeInHierarchy()) {
            // The menu press starts the hunt: a tap.
            c.submit = frame_ % 20 < 3;
            presser_.Apply(c);
            return;
        }
        if (startFrame_ < 0) {
            startFrame_ = frame_;
            startTime_ = engine::Time::time();
        }
        for (PreyAI* p : Hunted())
            if (p->state() != PreyAI::State::Calm) {
                result_.fled = true;
                if (wolf->bitesLanded() == 0) result_.fledUnbitten = true;
            }
        result_.bitesLanded = wolf->bitesLanded();

        PreyAI* prey = Nearest(player->transform()->position());
        if (!prey) {
            presser_.Apply(c);
            return;
        }
        engine::Vector3 to = prey->transform()->position() - player->transform()->position();
        to.y = 0.0f;
        const float distance = glm::length(to);
        const bool bolting = prey->state() != PreyAI::State::Calm;
        c.direction = Steer(wolf, to);
        switch (approach_) {
        case Approach::Stalk:
            c.stalk = distance < prey->noticeWalkRadius + 3.0f;
            break;
        case Approach::Walk:
            c.run = bolting;
            break;
        }
        // Bite what stands in reach ahead, once the last bite is over.
        engine::Vector3 facing = player->transform()->forward();
        facing.y = 0.0f;
        const float ahead = distance > 1e-3f ? glm::dot(glm::normalize(facing), to / distance) : 1.0f;
        const float now = engine::Time::time();
        if (distance <= wolf->biteReach - 0.3f &&
            ahead >= std::cos((wolf->lungeCone - 10.0f) * engine::Mathf::Deg2Rad) && now >= nextBite_) {
            c.bite = true;
            nextBite_ = now + wolf->attackInterval + 0.05f;
            ++result_.bitesPressed;
        }
        presser_.Apply(c);
    }

    // The hunt so far; `won` and `seconds` are filled in by Finish().
    const HuntResult& result() const { return result_; }
    HuntResult Finish(bool won) {
        presser_.Apply(Controls{});
        result_.won = won;
        result_.seconds = startFrame_ < 0 ? 0.0 : double(engine::Time::time() - startTime_);
        return result_;
    }

    // The mission's hunted animals still alive (the population's wildlife around them is no target).
    static std::vector<PreyAI*> Hunted() {
        std::vector<PreyAI*> out;
        for (PreyAI* p : engine::FindObjectsOfType<PreyAI>()) {
            auto* status = p->GetComponent<StatusC>();
            if (p->missionAnimal && !(status && status->isDead())) out.push_back(p);
        }
        return out;
    }

private:
    using GameObject = engine::GameObject;

    static PreyAI* Nearest(const engine::Vector3& from) {
        PreyAI* best = nullptr;
        float bestDistance = 1e9f;
        for (PreyAI* p : Hunted()) {
            engine::Vector3 d = p->transform()->position() - from;
            d.y = 0.0f;
            if (glm::length(d) < bestDistance) {
                bestDistance = glm::length(d);
                best = p;
            }
        }
        return best;
    }

    // The key direction that best points along `to`: the one held keeps its line against the view
    // it was pressed under, so it is kept while it points within 30° of the prey; a new one is
    // read against the view now.
    int Steer(animal::AnimalController* wolf, const engine::Vector3& to) {
        const float want = std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg;
        if (direction_ >= 0 && wolf->hasMoveBasis()) {
            const float held = wolf->moveBasisYaw() + float(direction_) * 45.0f;
            if (std::fabs(engine::Mathf::DeltaAngle(held, want)) < 30.0f) return direction_;
        }
        float viewYaw = 0.0f;
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) {
            engine::Vector3 f = cam->transform()->forward();
            viewYaw = std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
        }
        const float relative = engine::Mathf::DeltaAngle(viewYaw, want);
        direction_ = (int(std::lround(relative / 45.0f)) % 8 + 8) % 8;
        return direction_;
    }

    Presser& presser_;
    Approach approach_;
    int frame_ = 0;
    int startFrame_ = -1;
    float startTime_ = 0.0f;
    float nextBite_ = 0.0f;
    int direction_ = -1;
    HuntResult result_;
};

} // namespace hunt_test
