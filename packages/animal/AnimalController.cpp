/*
 * Drives the player's animal: movement relative to the view, breath for running, bites with a
 * short lunge, and a timed fire attack. Each frame Update runs either Move or Lunge, then settles
 * breath and reads the attack inputs. An accepted bite starts its cooldown and a delayed strike,
 * with the lunge closing the gap in between. Fire is started through the animator's "Fire" flag,
 * which Update watches, and its blast ends in the same Strike as a bite. The death state stops
 * Update and any strike still waiting.
 */
#include "packages/animal/AnimalController.h"

#include "engine/anim/Animator.h"
#include "engine/camera/FollowCamera.h"
#include "engine/core/Mathf.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventSystem.h"
#include "packages/animal/AnimalAttackZone.h"
#include "packages/animal/Damageable.h"
#include "packages/animal/Quarry.h"
#include "packages/animal/TouchControls.h"

#include <algorithm>
#include <cmath>

using namespace engine;

namespace animal {

// Callers by name depend on these strings, so they must stay in step with the names senders use.
void AnimalController::RegisterMethods(MethodTable& table) {
    table.Add("Attack", &AnimalController::Attack);
    table.Add("ActivateState", &AnimalController::ActivateState);
    table.Add("OnStruck", &AnimalController::OnStruck);
}

// Built on the first call and then shared by every caller, which is why it is handed out as const.
std::shared_ptr<const AnimatorController> AnimalController::DefaultAnimator() {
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
        // The thresholds are compared with the speed that Move feeds in: the walk clip starts
        // above 0.2 and the run clip above 7, so a runSpeed of 7 or less would keep showing the
        // walk.
        c->AddTransition(idle, walk, {{M::Greater, "Speed", 0.2f}}).duration = 0.15f;
        c->AddTransition(walk, idle, {{M::Less, "Speed", 0.2f}}).duration = 0.2f;
        c->AddTransition(walk, run, {{M::Greater, "Speed", 7.0f}}).duration = 0.2f;
        c->AddTransition(run, walk, {{M::Less, "Speed", 7.0f}}).duration = 0.2f;
        c->AddTransition(AnimatorTransition::kAnyState, fire, {{M::If, "Fire"}}).duration = 0.1f;
        c->AddTransition(fire, idle, {{M::IfNot, "Fire"}}).duration = 0.2f;
        c->AddTransition(AnimatorTransition::kAnyState, bite, {{M::If, "Attack"}}).duration = 0.08f;
        // The trigger does not say when a bite is over, so this transition has no condition and
        // leaves at 95 percent of the clip.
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
        // A view set in the scene is kept. If no camera is found either, Move steers by the
        // animal's own heading.
        if (GameObject* cam = GameObject::FindWithTag("MainCamera")) view = cam->transform();
    }
}

bool AnimalController::PointerOverUi() const {
    EventSystem* events = EventSystem::current();
    return events && events->SelectableAt(Input::mousePosition()) != nullptr;
}

namespace {

float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// Degrees with 0 along +z and 90 along +x, hence x before z in the call: direction (1, 0, 0) gives
// 90.
float YawOf(const Vector3& direction) {
    return std::atan2(direction.x, direction.z) * Mathf::Rad2Deg;
}

// The first enabled component of `go` that is a T, or null.
template <class T> T* Find(GameObject* go) {
    // The cast is tried on each component so that T may be an interface such as Damageable, which
    // need not derive from Component. Components that are not Behaviours have no enabled check
    // here and are always considered.
    for (auto& component : go->components()) {
        auto* behaviour = dynamic_cast<Behaviour*>(component.get());
        if (behaviour && !behaviour->enabled()) continue;
        if (auto* t = dynamic_cast<T*>(component.get())) return t;
    }
    return nullptr;
}

// Tells key input from a stick, since a key's axis value may be small while it ramps up.
bool KeysMove() {
    return Input::GetAction("MoveForward") || Input::GetAction("MoveBack") || Input::GetAction("MoveLeft") ||
           Input::GetAction("MoveRight");
}

} // namespace

void AnimalController::Update() {
    if (dead_) return;
    const float dt = Time::deltaTime();
    // Negative means not filled yet; the animal begins with full breath.
    if (breath_ < 0.0f) breath_ = stamina;
    // A lunge takes the place of Move, so input does not steer during it. gait_ keeps its last
    // value, so a lunge out of a run goes on spending breath.
    if (lunging_)
        Lunge(dt);
    else
        Move(dt);
    FollowBreath(dt);

    TouchControls* touch = TouchControls::Active();
    const bool blocked = PlayBlocked();
    // Fire1 brings Left Ctrl and the gamepad's X and right trigger; its mouse click counts only off the UI.
    bool attack = Input::GetButtonDown("Fire1") && !(Input::GetMouseButtonDown(0) && PointerOverUi());
    if (touch && touch->TakeAttack()) attack = true;
    if (attack && !blocked) Attack();

    bool fire = Input::GetActionDown("FireAttack");
    if (touch && touch->TakeFire()) fire = true;
    auto* animator = GetComponent<Animator>();
    // Listeners of onFireRequested, when there are some, take over the decision to fire; otherwise
    // the flag is set here directly.
    if (fire && !firing_ && !blocked) {
        if (!onFireRequested.empty())
            onFireRequested.Invoke();
        else if (animator)
            animator->SetBool("Fire", true);
    }
    // The flag starts the sequence no matter who set it: the lines above, ActivateState or a
    // listener. firing_ keeps a flag that stays set from starting a second one.
    if (animator && !firing_ && animator->HasParameter("Fire") && animator->GetBool("Fire"))
        StartCoroutine(FireSequence());
}

// Running spends one unit per second, so stamina is the seconds of a full run. Once empty, running
// stays barred until breath is back to the staminaRestart share; without that gap the gait would
// flicker between run and walk near zero. With stamina 8 and staminaRestart 0.25, running returns
// at 2.
void AnimalController::FollowBreath(float dt) {
    if (gait_ == Gait::Run) {
        breath_ = std::max(0.0f, breath_ - dt);
        if (breath_ <= 0.0f) exhausted_ = true;
    } else {
        breath_ = std::min(stamina, breath_ + staminaRecovery * dt);
        if (exhausted_ && breath_ >= staminaRestart * stamina) exhausted_ = false;
    }
}

void AnimalController::TurnToward(float want, float dt, float sharpness) {
    const float have = transform()->eulerAngles().y;
    const float delta = Mathf::DeltaAngle(have, want);
    float step = delta * (1.0f - std::exp(-sharpness * dt));
    const float cap = turnSpeed * dt;
    step = std::clamp(step, -cap, cap);
    if (std::fabs(delta - step) < 0.05f) step = delta;
    transform()->SetEulerAngles(Vector3(0, have + step, 0));
}

void AnimalController::Move(float dt) {
    TouchControls* touch = TouchControls::Active();
    glm::vec2 stick(Input::GetAxis("Horizontal"), Input::GetAxis("Vertical"));
    if (touch) stick += touch->Stick();
    // Two keys held together would give a length of 1.41; clipping to 1 keeps diagonals no faster,
    // while a lighter tilt stays as it is.
    if (glm::length(stick) > 1.0f) stick = glm::normalize(stick);
    const float tilt = glm::length(stick);
    const bool moving = tilt > 0.02f;

    // The view's heading when the input took its present direction: a held key keeps its line
    // while the camera swings round behind the animal; a new direction reads the view afresh.
    Transform* basis = view ? view.get() : transform();
    Vector3 viewForward = basis->forward();
    viewForward.y = 0.0f;
    // A view looking straight down has no flat heading, so the animal's own is used.
    const float viewYaw =
        glm::length(viewForward) > 1e-4f ? YawOf(viewForward) : transform()->eulerAngles().y;
    if (!moving) {
        latched_ = false;
    } else {
        const glm::vec2 dir = stick / tilt;
        // Compared with the latched direction, not the last frame's, so slow drift adds up until
        // it passes 25 degrees. A wobble of 10 degrees (dot 0.98) keeps the line; going from
        // forward to forward-right, 45 degrees (dot 0.71 against 0.91), latches anew.
        if (!latched_ || glm::dot(dir, latchedInput_) < std::cos(25.0f * Mathf::Deg2Rad)) {
            latched_ = true;
            latchedInput_ = dir;
            latchedYaw_ = viewYaw;
        }
    }
    const float yaw = (latched_ ? latchedYaw_ : viewYaw) * Mathf::Deg2Rad;
    const Vector3 forward(std::sin(yaw), 0.0f, std::cos(yaw));
    const Vector3 right(forward.z, 0.0f, -forward.x);
    Vector3 wish = forward * stick.y + right * stick.x;
    // Unit length, because tilt already enters through speed and would otherwise count twice.
    if (glm::length(wish) > 1e-3f) wish = glm::normalize(wish);

    // A small tilt of a stick stalks; keys tilt all the way (their ramp-up is no stalk).
    const bool blocked = PlayBlocked();
    const bool stalkHeld = !blocked && Input::GetAction("Stalk");
    // While play is blocked neither kind of stalk applies, and the same tilt falls through to a
    // run or walk.
    const bool gentle = !blocked && !KeysMove() && tilt <= stalkTilt;
    float speed = 0.0f;
    if (!moving) {
        gait_ = Gait::Still;
    } else if (stalkHeld || gentle) {
        gait_ = Gait::Stalk;
        // A gentle tilt is scaled so that stalkTilt itself gives full stalkSpeed: with stalkTilt
        // 0.4, a tilt of 0.2 moves at half of it.
        speed = stalkSpeed * (stalkHeld ? std::min(tilt, 1.0f) : tilt / stalkTilt);
    } else if (Input::GetAction("Run") && !exhausted_) {
        gait_ = Gait::Run;
        speed = runSpeed * tilt;
    } else {
        gait_ = Gait::Walk;
        speed = walkSpeed * tilt;
    }
    speed_ = speed;

    auto* cc = GetComponent<CharacterController>();
    if (cc) {
        if (cc->isGrounded()) {
            verticalSpeed_ = -1.0f; // keeps it pressed onto slopes
            if (Input::GetButtonDown("Jump")) verticalSpeed_ = jumpSpeed;
        } else {
            verticalSpeed_ -= gravity * dt;
        }
        cc->Move(wish * speed * dt + Vector3(0, verticalSpeed_ * dt, 0));
    } else {
        transform()->SetPosition(transform()->position() + wish * speed * dt);
    }
    // At rest wish has no direction and would read as yaw 0, so the heading is left alone.
    if (speed > 0.01f) TurnToward(YawOf(wish), dt, turnSharpness);
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Speed"))
        animator->SetFloat("Speed", speed);
}

// Picks the nearest active, damageable object with the zone's tag, within biteReach on the flat
// and within lungeCone degrees to either side of the facing. Null when nothing fits or no zone is
// set.
GameObject* AnimalController::LungeTarget() const {
    if (!attackZone) return nullptr;
    const Vector3 at = transform()->position();
    Vector3 facing = transform()->forward();
    facing.y = 0.0f;
    if (glm::length(facing) < 1e-4f) return nullptr;
    facing = glm::normalize(facing);
    const float cone = std::cos(lungeCone * Mathf::Deg2Rad);
    GameObject* best = nullptr;
    // Starting at biteReach lets one comparison serve as both the reach limit and the search for
    // the nearest.
    float bestDistance = biteReach;
    for (GameObject* go : GameObject::FindGameObjectsWithTag(attackZone->targetTag)) {
        if (!go->activeInHierarchy() || go == gameObject() || !Find<Damageable>(go)) continue;
        Vector3 to = go->transform()->position() - at;
        to.y = 0.0f;
        const float d = glm::length(to);
        if (d > bestDistance) continue;
        // One standing right on top of it counts as ahead.
        if (d > 0.3f && glm::dot(to / d, facing) < cone) continue;
        best = go;
        bestDistance = d;
    }
    return best;
}

void AnimalController::Lunge(float dt) {
    GameObject* target = lungeTarget_.get();
    speed_ = 0.0f;
    // Only the movement ends here; lungeTarget_ is kept for Strike to use.
    if (!target || !target->activeInHierarchy() || Time::time() >= lungeUntil_) {
        lunging_ = false;
        return;
    }
    Vector3 to = target->transform()->position() - transform()->position();
    to.y = 0.0f;
    const float d = glm::length(to);
    if (d > 1e-3f) TurnToward(YawOf(to), dt, turnSharpness * 3.0f);
    // The smallest of this frame's travel, the lunge distance left and the gap to lungeStop. With
    // lungeSpeed 10, dt 0.02, 1.5 left, d 1.3 and lungeStop 1.2 these are 0.2, 1.5 and 0.1, so it
    // moves 0.1.
    const float step = std::min({lungeSpeed * dt, lungeLeft_, std::max(0.0f, d - lungeStop)});
    // Arrived or out of distance, it stays in the lunge and keeps turning to the target until time
    // runs out.
    if (step <= 1e-4f) return;
    lungeLeft_ -= step;
    speed_ = lungeSpeed;
    const Vector3 move = to / d * step;
    // Gravity is applied in Move, which does not run now; the small downward part keeps the
    // controller on the ground.
    if (auto* cc = GetComponent<CharacterController>())
        cc->Move(move + Vector3(0, -dt, 0));
    else
        transform()->SetPosition(transform()->position() + move);
}

void AnimalController::Attack() {
    AttackWithBonus(0);
}

// Returns false, changing nothing, when dead or still in the cooldown. The bonus is carried along
// to the delayed strike.
bool AnimalController::AttackWithBonus(int percent) {
    if (dead_ || Time::time() < nextAttack_) return false;
    nextAttack_ = Time::time() + attackInterval;
    ++bites_;
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Attack"))
        animator->SetTrigger("Attack");
    onAttack.Invoke();
    // The soft aim: toward the nearest animal ahead, until the bite's moment.
    if (GameObject* target = lungeDistance > 0.0f ? LungeTarget() : nullptr) {
        lungeTarget_ = target;
        lunging_ = true;
        lungeLeft_ = lungeDistance;
        // The same delay as StrikeLater's, so the lunge is over when the bite lands.
        lungeUntil_ = Time::time() + strikeDelay;
    }
    StartCoroutine(StrikeLater(percent));
    return true;
}

Routine AnimalController::StrikeLater(int bonusPercent) {
    co_await Wait(strikeDelay);
    lunging_ = false;
    // The animal may have died during the wait; then neither a hit nor a miss is reported.
    if (dead_) co_return;
    const int struck = Strike(bonusPercent);
    if (struck > 0) {
        ++landed_;
        if (hitSound) hitSound->Play();
        if (GameObject* cam = view ? view->gameObject() : nullptr)
            if (auto* follow = cam->GetComponent<FollowCamera>()) follow->Shake(hitShake, 0.25f);
        onHit.Invoke(struck);
    } else {
        if (missSound) missSound->Play();
        onMiss.Invoke();
    }
}

// Hits everything in the zone plus a lunge target still close by, and returns how many were
// struck. FireSequence uses it as well as the bite.
int AnimalController::Strike(int bonusPercent) {
    if (!attackZone) return 0;
    const bool withFire = fireActive && fireActive();
    // Whole-number arithmetic drops the fraction: 25 damage with a 10 percent bonus is 25 + 250 /
    // 100 = 27.
    const int damage = attackDamage + attackDamage * bonusPercent / 100;
    std::vector<Damageable*> targets = attackZone->Targets();
    // The lunge's target is struck when it ended in reach, even if it slipped out of the zone's
    // sphere in the last physics step.
    if (GameObject* target = lungeTarget_.get(); target && target->activeInHierarchy()) {
        // The slack allows for movement after the lunge stopped: with lungeStop 1.2 the target
        // counts up to 2.1 away. The search through targets keeps it from being struck twice.
        if (FlatDistance(target->transform()->position(), transform()->position()) <= lungeStop + 0.9f)
            if (Damageable* d = Find<Damageable>(target);
                d && std::find(targets.begin(), targets.end(), d) == targets.end())
                targets.push_back(d);
    }
    // Cleared so that a later strike, such as the fire blast, does not reach for an old bite's
    // target.
    lungeTarget_ = nullptr;
    int struck = 0;
    for (Damageable* target : targets) {
        // An animal that never saw it coming: the stalk pays.
        auto* component = dynamic_cast<Component*>(target);
        Quarry* quarry = component ? Find<Quarry>(component->gameObject()) : nullptr;
        // The ambush result is cut to a whole number: 25 * 1.5 = 37.5 deals 37. A target without
        // an enabled Quarry takes the plain damage.
        const int dealt = quarry && !quarry->HasNoticed() ? int(float(damage) * ambushDamage) : damage;
        // Sent before the damage, so receivers hear of the bite before the hit is applied.
        if (component) component->gameObject()->SendMessage("OnBitten", dealt);
        target->TakeHit(dealt, 0);
        if (withFire) target->TakeHit(fireDamage, 0);
        ++struck;
    }
    strikes_ += struck;
    return struck;
}

// The three times are measured from the start of the sequence and each wait is a difference, so
// they must not decrease. With 0.3, 0.8 and 1.4 the waits are 0.3, 0.5 and 0.6 seconds.
Routine AnimalController::FireSequence() {
    firing_ = true;
    co_await Wait(fireStartAt);
    gameObject()->SendMessage("StartFire");
    co_await Wait(fireBlastAt - fireStartAt);
    gameObject()->SendMessage("Blast");
    // Death cancels the strike only; the messages go on, so what StartFire began still gets its
    // EndFire.
    if (!dead_) Strike();
    co_await Wait(fireEndAt - fireBlastAt);
    gameObject()->SendMessage("EndFire");
    // Without a receiver of the end moment, the attack still ends.
    if (auto* animator = GetComponent<Animator>(); animator && animator->HasParameter("Fire"))
        animator->SetBool("Fire", false);
    // Cleared after the flag; the other way round, Update could see the flag still set and start
    // again.
    firing_ = false;
}

// Puts the animal in a state by number; unknown numbers are ignored. The attack state still obeys
// the bite's cooldown, and the fire state only raises the flag that Update acts on.
void AnimalController::ActivateState(int stateID) {
    auto* animator = GetComponent<Animator>();
    switch (stateID) {
    case kMoveState:
        if (animator) animator->Play("Idle");
        break;
    case kAttackState:
        Attack();
        break;
    case kFireState:
        if (animator && animator->HasParameter("Fire")) animator->SetBool("Fire", true);
        break;
    case kDeathState:
        // Nothing in these methods sets this back, so the animal stays dead for the life of the
        // component.
        dead_ = true;
        lunging_ = false;
        if (animator) animator->CrossFade("Death", 0.2f);
        break;
    default:
        break;
    }
}

// The later time wins, so being struck during a long cooldown does not shorten it. The amount
// plays no part.
void AnimalController::OnStruck(int /*amount*/) {
    // A flinch: the next bite waits a little longer.
    nextAttack_ = std::max(nextAttack_, Time::time() + 0.1f);
}

} // namespace animal
