/*
 * Turns player input, or calls from other code, into combo attacks and skill casts. Both take the
 * same path: the request is refused or accepted on the spot, its timers are set, the character
 * turns to the nearest opponent, and a coroutine delivers the effect after a delay. Attacks strike
 * what the melee zone holds at that moment; skills spawn objects whose bullets are given the
 * caster's side and power. While a cast runs, casting_ refuses both new attacks and new casts.
 */
#include "packages/rpg/CharacterAttack.h"

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Debug.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "packages/rpg/AnimatorDriver.h"
#include "packages/rpg/Bullet.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/DamagePopup.h"
#include "packages/rpg/GameConditions.h"
#include "packages/rpg/MeleeZone.h"
#include "packages/rpg/Sides.h"
#include "packages/rpg/SkillDataC.h"
#include "packages/rpg/Steering.h"

using namespace engine;

namespace rpg {

void CharacterAttack::RegisterMethods(MethodTable& table) {
    table.Add("Attack", &CharacterAttack::Attack);
    table.Add("Guard", &CharacterAttack::Guard);
    table.Add("CastSkill", &CharacterAttack::CastSkill);
}

void CharacterAttack::Awake() {
    // A later object with the player tag replaces an earlier one as mainPlayer.
    if (CompareTag(kPlayerTag)) GameConditions::mainPlayer = gameObject();
}

Combatant* CharacterAttack::status() const {
    return Combatant::Of(gameObject());
}

bool CharacterAttack::HoldsStill() const {
    Combatant* s = status();
    if (s && (s->IsFrozen() || s->IsDead())) return true;
    // A cast pins the character only when its skill asks for it; being frozen or dead always does.
    return casting_ && castMode_ == whileAtk::Immobile;
}

void CharacterAttack::Update() {
    if (!readInput || GameConditions::freezeAll) return;
    Combatant* s = status();
    if (s && (s->IsFrozen() || s->IsDead())) return;
    if (Input::GetButtonDown("Fire1")) Attack();
    if (Input::GetButtonDown("Fire2") || Input::GetKeyDown(KeyCode::G)) Guard();
    static constexpr KeyCode kShortcutKeys[] = {KeyCode::Alpha1, KeyCode::Alpha2, KeyCode::Alpha3,
                                                KeyCode::Alpha4, KeyCode::Alpha5};
    for (size_t i = 0; i < std::size(kShortcutKeys); ++i)
        if (Input::GetKeyDown(kShortcutKeys[i])) CastSkill(int(i));
}

bool CharacterAttack::Attack() {
    Combatant* s = status();
    if (s && (s->IsFrozen() || s->IsDead())) return false;
    const float now = Time::time();
    // The test for an empty comboDamage also protects the modulo operations below from dividing by
    // zero.
    if (casting_ || now < nextAttack_ || comboDamage.empty()) return false;
    if (now - lastAttack_ > comboReset) combo_ = 0;
    // With comboDamage of 100, 120 and 150, quick attacks deal 100, 120, 150 and then 100 again. A
    // gap longer than comboReset since the last attack began starts over at the first entry.
    const int percent = comboDamage[size_t(combo_) % comboDamage.size()];
    combo_ = (combo_ + 1) % int(comboDamage.size());
    lastAttack_ = now;
    // attackSpeed is the number of seconds from one attack's start to the next, so a larger value
    // attacks more slowly and strikeDelay falls within it.
    nextAttack_ = now + attackSpeed;
    AimAtNearest();
    if (auto* driver = GetComponent<AnimatorDriver>()) driver->Trigger(attackTrigger);
    StartCoroutine(StrikeLater(percent));
    return true;
}

Routine CharacterAttack::StrikeLater(int percent) {
    co_await Wait(strikeDelay);
    // Checked again after the wait: a character frozen or killed during the swing lands nothing,
    // though the combo step and the delay are already spent.
    Combatant* s = status();
    if (!s || (!s->IsFrozen() && !s->IsDead())) Strike(percent);
}

int CharacterAttack::Strike(int percent) {
    if (!meleeZone) return 0;
    Combatant* s = status();
    const int power = s ? s->AttackPower(AtkType::Physic) : 0;
    // Whole-number arithmetic drops the fraction: power 15 at 50 percent gives 7. Without a
    // Combatant the power is 0, yet the targets are still struck.
    const int damage = power * percent / 100;
    int struck = 0;
    for (const MeleeZone::Target& t : meleeZone->Targets(Sides::SideOf(gameObject()))) {
        const std::string shown = t.combatant->OnDamage(damage, 0);
        DamagePopup::ForHit(shown, t.object);
        lastTarget_ = t.object;
        if (inflict != Ailment::None && !t.combatant->IsDead() && Random::Range(0, 100) < inflictChance)
            t.combatant->ApplyAbnormalStat(int(inflict), inflictDuration);
        ++struck;
    }
    return struck;
}

void CharacterAttack::Guard() {
    Combatant* s = status();
    if (!s || s->IsDead()) return;
    // The guard coroutine runs on the status component, not on this one.
    s->StatusBehaviour()->StartCoroutine("GuardUp", guardAnimation);
}

const SkillSetting* CharacterAttack::SkillAt(int shortcut) const {
    SkillDataC* database = skillDatabase ? skillDatabase.get() : GetComponent<SkillDataC>();
    if (!database || shortcut < 0 || size_t(shortcut) >= skillShortcuts.size()) return nullptr;
    // The lookup takes two steps: the shortcut picks a slot, and the slot holds an index into the
    // database. If slot 2 holds 5, shortcut 2 casts skill[5]; a slot holding -1 casts nothing.
    const int index = skillShortcuts[size_t(shortcut)];
    if (index < 0 || size_t(index) >= database->skill.size()) return nullptr;
    return &database->skill[size_t(index)];
}

float CharacterAttack::CooldownLeft(int shortcut) const {
    // readyAt_ grows only when a skill is cast, so a missing entry means the skill is ready.
    if (shortcut < 0 || size_t(shortcut) >= readyAt_.size()) return 0.0f;
    return std::max(0.0f, readyAt_[size_t(shortcut)] - Time::time());
}

bool CharacterAttack::CastSkill(int shortcut) {
    const SkillSetting* skill = SkillAt(shortcut);
    Combatant* s = status();
    if (!skill || !s || s->IsDead() || s->IsFrozen() || s->IsSilenced() || casting_) return false;
    if (CooldownLeft(shortcut) > 0.0f) return false;
    // A cost of 30 with a reduction of 20 comes to 24.
    const int cost = skill->manaCost * (100 - s->ManaReduce()) / 100;
    if (s->Mana() < cost) return false;
    // Mana and cooldown are charged as the cast begins, so the cooldown includes the cast time.
    s->SetMana(s->Mana() - cost);
    // A first cast from shortcut 3 creates entries 0 to 3; the zeros leave the others ready.
    if (readyAt_.size() <= size_t(shortcut)) readyAt_.resize(size_t(shortcut) + 1, 0.0f);
    readyAt_[size_t(shortcut)] = Time::time() + skill->coolDown;
    Debug::Log("{} casts {}", gameObject()->name, skill->skillName);
    AimAtNearest();
    StartCoroutine(Cast(shortcut));
    return true;
}

// Runs the cast in order: wait castTime, spawn the main skill, then for each additional hit
// animate, wait, spawn and wait again, and finally wait skillDelay. casting_ stays up throughout:
// a castTime of 0.5, one hit of 0.3 and 0.2, and a skillDelay of 1 block new attacks for about 2
// seconds.
Routine CharacterAttack::Cast(int shortcut) {
    // The skill is copied: the database may change while the cast runs.
    const SkillSetting* found = SkillAt(shortcut);
    if (!found) co_return;
    const SkillSetting skill = *found;
    casting_ = true;
    castMode_ = skill.whileAttack;
    auto* driver = GetComponent<AnimatorDriver>();
    if (driver) {
        if (!skill.animatorTriggerName.empty())
            driver->Trigger(skill.animatorTriggerName);
        else
            driver->PlayAttackAnimation(skill.skillAnimation);
    }
    // Parented to the caster, so the effect moves along with it.
    if (skill.castEffect)
        Instantiate(skill.castEffect.get(), transform()->position(), transform()->rotation(), transform());
    co_await Wait(skill.castTime);
    if (!skill.sendMsg.empty()) gameObject()->SendMessage(skill.sendMsg);
    SpawnSkill(skill.skillTemplate.get(), skill.skillSpawn);
    for (const SkillAdditionHit& hit : skill.multipleHit) {
        if (driver) {
            if (!hit.animatorTriggerName.empty())
                driver->Trigger(hit.animatorTriggerName);
            else
                driver->PlayAttackAnimation(hit.skillAnimation);
        }
        co_await Wait(hit.castTime);
        // Additional hits bring their own template but appear where the main skill's skillSpawn
        // says.
        SpawnSkill(hit.skillTemplate.get(), skill.skillSpawn);
        co_await Wait(hit.skillDelay);
    }
    co_await Wait(skill.skillDelay);
    casting_ = false;
}

GameObject* CharacterAttack::AimAtNearest() {
    if (aimRadius <= 0.0f) return nullptr;
    const std::string side = Sides::SideOf(gameObject());
    const Vector3 at = transform()->position();
    GameObject* best = nullptr;
    // Starting from aimRadius makes one comparison do two jobs: it drops candidates out of range
    // and keeps the nearest of the rest.
    float bestDistance = aimRadius;
    for (const std::string* tag : {&kEnemyTag, &kPlayerTag, &kAllyTag}) {
        if (!Sides::Opposes(side, *tag)) continue;
        for (GameObject* candidate : GameObject::FindGameObjectsWithTag(*tag)) {
            Combatant* c = Combatant::Of(candidate);
            if (!c || c->IsDead()) continue;
            const float d = Steering::FlatDistance(at, candidate->transform()->position());
            if (d <= bestDistance) {
                bestDistance = d;
                best = candidate;
            }
        }
    }
    if (best) Steering::Face(*gameObject(), best->transform()->position());
    return best;
}

// Falls back to a point 8 units ahead when there is no main camera or the ray meets no ground
// within 200 units. Triggers are ignored, so an invisible zone does not catch the ray.
Vector3 CharacterAttack::MousePoint() const {
    const Vector3 ahead = transform()->position() + transform()->forward() * 8.0f;
    Camera* cam = Camera::main();
    if (!cam) return ahead;
    const glm::vec2 mouse = Input::mousePosition();
    RaycastHit hit;
    if (Physics::Raycast(cam->ScreenPointToRay(glm::vec3(mouse, 0.0f)), &hit, 200.0f, groundMask,
                         QueryTriggerInteraction::Ignore))
        return hit.point;
    return ahead;
}

GameObject* CharacterAttack::SpawnSkill(GameObject* skillTemplate, BSpawnType spawn) {
    if (!skillTemplate) return nullptr;
    Vector3 at;
    if (spawn == BSpawnType::AtMouse)
        at = MousePoint();
    else
        at = attackPoint
                 ? attackPoint->position()
                 : transform()->position() + Vector3(0.0f, 1.0f, 0.0f) + transform()->forward() * 0.8f;
    GameObject* copy = Instantiate(skillTemplate, at, transform()->rotation());
    if (!copy) return nullptr;
    Combatant* s = status();
    for (Bullet* bullet : copy->GetComponentsInChildren<Bullet>(true)) {
        bullet->shooter = gameObject();
        bullet->shooterTag = Sides::SideOf(gameObject());
        // Power is looked up per bullet, so one skill can mix physical and magic parts: power 50
        // at 200 percent deals 100. Without a Combatant the bullet keeps the damage set on its
        // template.
        if (s) bullet->totalDamage = s->AttackPower(bullet->atkType) * bullet->damagePercent / 100;
    }
    return copy;
}

} // namespace rpg
