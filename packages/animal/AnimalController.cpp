/*
 * Turns input into movement, bites and the fire attack each frame until the death state is set. A
 * bite goes through AttackWithBonus, which enforces the interval, and lands later from
 * StrikeLater, which reads the attack zone only at that moment. The fire attack hangs on the
 * animator's "Fire" bool: whoever sets it, Update notices and starts FireSequence, which clears it
 * at the end. dead_ stops Update, new bites and strikes still on their way.
 */
#include "packages/animal/AnimalController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "packages/animal/AnimalAttackZone.h"
#include "packages/animal/Damageable.h"
#include "packages/animal/TouchControls.h"

#include <cmath>

using namespace engine;

namespace animal {

void AnimalController::RegisterMethods(MethodTable& table) {
    table.Add("Attack", &AnimalController::Attack);
    table.Add("ActivateState", &AnimalController::ActivateState);
    table.Add("OnStruck", &AnimalController::OnStruck);
}

std::shared_ptr<const AnimatorController> AnimalController::DefaultAnimator() {
    // Built on the first call, then shared by every later caller.
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Player Animal";
        c->AddParameter("Speed", AnimatorParameterType::Float);
        c->AddParameter("Attack", AnimatorParameterType::Trigger);
        c->AddParameter("Fire", AnimatorParameterType::Bool);
        int idle = c->AddState("Idle", AnimationClip::Find("idle"));
        int walk = c->AddState("Walk", AnimationClip::Find("walk"));
        int run = c->AddState("Run", AnimationClip::Find("run"));
        int bite = c->AddState("Attack", AnimationClip::Find("attack"), 0, 1.6f);
        int fire = c->AddState("Fire", AnimationClip::Find("attack"), 0, 0.6f);
        c->AddState("Death", AnimationClip::Find("death"));
        using M = AnimatorConditionMode;
        c->AddTransition(idle, walk, {{M::Greater, "Speed", 0.2f}}).duration = 0.15f;
        c->AddTransition(walk, idle, {{M::Less, "Speed", 0.2f}}).duration = 0.2f;
        // The threshold lies between the default walk speed of 5 and run speed of 10. Running with
        // the stick half pushed gives 10 * 0.5 = 5, so the walk clip plays.
        c->AddTransition(walk, run, {{M::Greater, "Speed", 7.0f}}).duration = 0.2f;
        c->AddTransition(run, walk, {{M::Less, "Speed", 7.0f}}).duration = 0.2f;
        c->AddTransition(AnimatorTransition::kAnyState, fire, {{M::If, "Fire"}}).duration = 0.1f;
        c->AddTransition(fire, idle, {{M::IfNot, "Fire"}}).duration = 0.2f;
        c->AddTransition(AnimatorTransition::kAnyState, bite, {{M::If, "Attack"}}).duration = 0.08f;
        // This transition has no condition: the bite returns to idle by itself after 95% of its
        // clip.
        auto& back = c->AddTransition(bite, idle);
        back.hasExitTime = true;
        back.exitTime = 0.95f;
        back.duration = 0.15f;
        return c;
    }();
    return controller;
}

void AnimalController::Start() {
    if (!view) {
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) view = cam->transform();
    }
}

bool AnimalController::PointerOverUi() const {
    EventSystem* events = EventSystem::current();
    return events && events->SelectableAt(Input::mousePosition()) != nullptr;
}

void AnimalController::Update() {
    if (dead_) return;
    const float dt = Time::deltaTime();
    Move(dt);

    TouchControls* touch = TouchControls::Active();
    // Fire1 brings Left Ctrl and the gamepad's X and right trigger; its mouse click counts only off the UI.
    bool attack = Input::GetButtonDown("Fire1") && !(Input::GetMouseButtonDown(0) && PointerOverUi());
    // The touch press is taken even when another input already asked for a bite, so it cannot
    // start a second one on a later frame.
    if (touch && touch->TakeAttack()) attack = true;
    if (attack) Attack();

    bool fire = Input::GetActionDown("FireAttack");
    if (touch && touch->TakeFire()) fire = true;
    auto* animator = GetComponent<Animator>();
    // A request made while the sequence runs is dropped. With a subscriber on onFireRequested,
    // setting the "Fire" bool is left to that side.
    if (fire && !firing_) {
        if (!onFireRequested.empty())
            onFireRequested.Invoke();
        else if (animator)
            animator->SetBool("Fire", true);
    }
    // Watching the bool instead of the key also catches ActivateState(kFireState) and outside
    // code. firing_ keeps a second sequence from starting while the bool stays true.
    if (animator && !firing_ && animator->HasParameter("Fire") && animator->GetBool("Fire"))
        StartCoroutine(FireSequence());
}

void AnimalController::Move(float dt) {
    TouchControls* touch = TouchControls::Active();
    glm::vec2 stick(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    if (touch) stick += touch->Stick();
    // Two full axes give a length of 1.41, which is cut to 1 so diagonals are no faster. Shorter
    // pushes keep their length and move slower.
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);

    Transform* basis = view ? view.get() : transform();
    Vector3 forward = basis->forward();
    forward.y = 0.0f;
    // A view pointing straight up or down leaves nothing after flattening, and normalizing that
    // would divide by zero, so world +Z stands in.
    forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vector3(0, 0, 1);
    // Forward turned a quarter around the vertical axis: (0, 0, 1) gives (1, 0, 0).
    Vector3 right(forward.z, 0.0f, -forward.x);
    Vector3 wish = forward * stick.y + right * stick.x;
    const bool running = Input::GetAction("Run");
    // The stick's length enters the speed here, and wish is normalized below so that it does not
    // count twice. Half a push at walk speed 5 moves at 2.5.
    const float speed = (running ? runSpeed : walkSpeed) * glm::length(stick);
    speed_ = speed;
    if (glm::length(wish) > 1e-3f) wish = glm::normalize(wish);

    auto* cc = GetComponent<CharacterController>();
    if (cc) {
        if (cc->isGrounded()) {
            verticalSpeed_ = -1.0f; // keeps it pressed onto slopes
            // Jumps start only from the ground. With the defaults, 7.5 against gravity 22 rises
            // about 1.3 units.
            if (Input::GetButtonDown("Jump")) verticalSpeed_ = jumpSpeed;
        } else {
            verticalSpeed_ -= gravity * dt;
        }
        cc->Move(wish * speed * dt + Vector3(0, verticalSpeed_ * dt, 0));
    } else {
        // Without a character controller there is no gravity, jump or collision handling, just a
        // shift on the ground plane.
        transform()->SetPosition(transform()->position() + wish * speed * dt);
    }
    if (speed > 0.01f) {
        // With x first, the angle is measured from +Z like the yaw: wish (1, 0, 0) gives 90
        // degrees.
        float want = std::atan2(wish.x, wish.z) * Mathf::Rad2Deg;
        float have = transform()->eulerAngles().y;
        float delta = Mathf::DeltaAngle(have, want);
        // At 60 frames a second the default step is 9 degrees, so a half turn takes 20 frames. A
        // remainder within one step snaps to the target, which avoids swinging around it.
        float step = turnSpeed * dt;
        transform()->SetEulerAngles(
            Vector3(0, std::fabs(delta) <= step ? want : have + (delta > 0 ? step : -step), 0));
    }
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Speed"))
        animator->SetFloat("Speed", speed);
}

void AnimalController::Attack() {
    AttackWithBonus(0);
}

bool AnimalController::AttackWithBonus(int percent) {
    // A refused bite returns before the animation, the event and the timer are touched.
    if (dead_ || Time::time() < nextAttack_) return false;
    nextAttack_ = Time::time() + attackInterval;
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Attack"))
        animator->SetTrigger("Attack");
    onAttack.Invoke();
    // The interval runs from the start of the bite, not from its landing: by default it lands at
    // 0.2 s and the next may start at 0.7 s.
    StartCoroutine(StrikeLater(percent));
    return true;
}

Routine AnimalController::StrikeLater(int bonusPercent) {
    co_await Wait(strikeDelay);
    if (!dead_) Strike(bonusPercent);
}

int AnimalController::Strike(int bonusPercent) {
    if (!attackZone) return 0;
    // Asked once when the strike lands, so fire that began during the wind-up counts. An unset
    // function means no extra hit.
    const bool withFire = fireActive && fireActive();
    // Integer arithmetic drops fractions: 20 with a 33% bonus is 20 + 660 / 100 = 26.
    const int damage = attackDamage + attackDamage * bonusPercent / 100;
    int struck = 0;
    for (Damageable* target : attackZone->Targets()) {
        target->TakeHit(damage, 0);
        if (withFire) target->TakeHit(fireDamage, 0);
        ++struck;
    }
    strikes_ += struck;
    return struck;
}

Routine AnimalController::FireSequence() {
    firing_ = true;
    co_await Wait(fireStartAt);
    gameObject()->SendMessage("StartFire");
    // The moments are measured from the start of the attack, so each wait is a difference: 0.15,
    // then 0.45, then 0.8 seconds add up to 1.4.
    co_await Wait(fireBlastAt - fireStartAt);
    gameObject()->SendMessage("Blast");
    // Calls Strike directly, so the blast neither waits for the bite interval nor restarts it.
    if (!dead_) Strike();
    co_await Wait(fireEndAt - fireBlastAt);
    gameObject()->SendMessage("EndFire");
    // Without a receiver of the end moment, the attack still ends.
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Fire"))
        animator->SetBool("Fire", false);
    firing_ = false;
}

void AnimalController::ActivateState(int stateID) {
    auto* animator = GetComponent<Animator>();
    switch (stateID) {
    case kMoveState:
        // Changes only the animation; dead_ stays set if the animal has died.
        if (animator) animator->Play("Idle");
        break;
    case kAttackState:
        Attack();
        break;
    case kFireState:
        if (animator && animator->HasParameter("Fire")) animator->SetBool("Fire", true);
        break;
    case kDeathState:
        dead_ = true;
        if (animator) animator->CrossFade("Death", 0.2f);
        break;
    default:
        break;
    }
}

// Pushes the next bite back only if it was due sooner: with 0.5 s still to wait nothing changes,
// with none it becomes 0.1 s.
void AnimalController::OnStruck(int /*amount*/) {
    // A flinch: the next bite waits a little longer.
    nextAttack_ = std::max(nextAttack_, Time::time() + 0.1f);
}

} // namespace animal
