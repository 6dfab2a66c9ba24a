// Level1's templates: the adventurer made from each playable animal (the action-RPG player with its
// bite, skill bar, bars, check key and quick save), the three monster kinds with their bars and
// ailments, their corpses (which give experience), and the objects of the four bought skills.
#include "combat/BulletChildGetDamageC.h"
#include "combat/BulletSetParentC.h"
#include "combat/BulletShotC.h"
#include "combat/DelayBulletMove.h"
#include "combat/EnemyHealth.h"
#include "combat/GainEXPC.h"
#include "combat/HealthBarC.h"
#include "combat/ManaRegen.h"
#include "combat/StatusC.h"
#include "content/GameData.h"
#include "content/PhysicsLayers.h"
#include "content/arena/ArenaContent.h"
#include "content/effects/ParticleEffects.h"
#include "content/gameplay/GameplayContent.h"
#include "content/level1/AdventurerSetup.h"
#include "content/level1/Level1Content.h"
#include "content/level1/MonsterTally.h"
#include "content/level1/SkillBuffC.h"
#include "content/level1/SplitShot.h"
#include "content/models/AnimalRig.h"
#include "engine/anim/Animator.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/ProceduralMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "packages/animal/AnimalController.h"
#include "packages/rpg/AnimatorDriver.h"
#include "packages/rpg/Bullet.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/MeleeZone.h"
#include "packages/rpg/MonsterAI.h"
#include "packages/rpg/PlayerController.h"
#include "packages/rpg/SaveLoad.h"
#include "packages/rpg/SkillDataC.h"
#include "state/Palette.h"
#include "world/DestroyObjectC.h"
#include "world/PlayerActivateEvent.h"

using namespace engine;

namespace content {

namespace {

// Given to a monster's root and to its model alike, so a change here moves both. The monster's
// strike zone and health bar are put on other layers.
constexpr int kMonsterLayer = kAnimalLayer;

// Points at the first of the free-roam skill names. BuildAdventurer reads entries 0 to 4, so that
// array must keep at least five names, in the order of the skill slots.
const std::string* const kSkillNames = kFreeRoamSkillNames;

// A coloured sphere to look at and nothing more: the caller adds the collider, and may make it
// larger than the ball. Lightning Fork shows a radius of 0.22 but strikes within 0.45. A null
// parent leaves the ball unparented, as a projectile has to be.
GameObject* Ball(const std::string& name, Transform* parent, float radius, glm::vec4 color) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMesh(ProceduralMesh::Sphere(radius, 12, 8, color));
    r->castShadows = false;
    return go;
}

// The trigger volume that a character's strikes land in, kept out of rays (the check key's ray).
rpg::MeleeZone* AddMeleeZone(GameObject* root, float reach, float radius, int layer) {
    GameObject* zone = GameObject::Create("MeleeZone", root->transform());
    zone->SetLayer(layer);
    // The zone is a child of the character, so it turns and moves with it. With the adventurer's
    // reach of 1.1 and radius of 1.2 the sphere runs from 0.1 behind the character's centre to 2.3
    // in front of it.
    zone->transform()->SetLocalPosition({0.0f, 0.7f, reach});
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = radius;
    // Kinematic, so the zone stays where its parent carries it instead of falling or being pushed
    // away.
    zone->AddComponent<Rigidbody>()->isKinematic = true;
    return zone->AddComponent<rpg::MeleeZone>();
}

// The skill objects, cast by the adventurer's attack component (the bullet records the caster).
void RegisterSkillTemplates(Engine& engine) {
    // A ring of claws that stays on the caster for a moment, raking everything around it, and
    // leaves the caster braver (more attack).
    engine.RegisterTemplate("Skill Rending Claws", [] {
        // Red slashes thrown out in a ring about the caster.
        GameObject* root = GameObject::Create("Skill Rending Claws");
        // Starts from the shared hit sparks and changes a local copy, so the other users of that
        // preset keep their look.
        ParticleSettings slash = effects::HitSparks();
        slash.bursts = {{0.0f, 36}};
        // Equal to the burst of 36. Raise the two together, or the cap will cut the ring short.
        slash.maxParticles = 36;
        slash.shape = EmitterShape::Ring;
        slash.shapeRadius = 0.6f;
        slash.radialSpeed = 3.0f;
        slash.spread = 60.0f;
        slash.speedMin = 0.5f;
        slash.speedMax = 1.5f;
        slash.gravity = glm::vec3(0.0f);
        slash.lifetimeMin = 0.3f;
        slash.lifetimeMax = 0.45f;
        slash.color = LifeCurve<glm::vec4>::Of({1.0f, 0.9f, 0.85f, 1.0f}, {1.0f, 0.3f, 0.25f, 1.0f},
                                               {0.6f, 0.05f, 0.05f, 0.0f});
        effects::AddEmitter(root->transform(), "Slash", slash, {0.0f, 0.7f, 0.0f});
        auto* sphere = root->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 1.7f;
        root->AddComponent<Rigidbody>()->isKinematic = true;
        auto* bullet = root->AddComponent<rpg::Bullet>();
        bullet->penetrate = true;
        bullet->damagePercent = 60;
        // The penetrate flag is set on the bullet and again here, since each component holds its
        // own. Both have to agree for the ring to go on hitting after its first victim.
        auto* ring = root->AddComponent<BulletSetParentC>();
        ring->duration = 0.45f;
        ring->penetrate = true;
        // The bonus has its own clock: 6 seconds, against 0.45 for the ring that brings it.
        // Changing one does not change the other.
        auto* buff = root->AddComponent<SkillBuffC>();
        buff->buffId = 3; // brave: more attack
        buff->duration = 6.0f;
        buff->removeAfter = false;
        return root;
    });
    // Iron Hide has a Bullet but no collider, so it has nothing to strike with. The bullet is
    // there for the caster it records, which is the one the barrier is meant for.
    engine.RegisterTemplate("Skill Iron Hide", [] {
        GameObject* root = GameObject::Create("Skill Iron Hide");
        ParticleSettings shell = effects::SilenceMotes();
        // The motes move with the shell rather than staying behind in the world when the caster
        // walks.
        shell.worldSpace = false;
        shell.shape = EmitterShape::Sphere;
        shell.shapeRadius = 1.0f;
        shell.rate = 40.0f;
        shell.maxParticles = 40;
        // Opacity goes from 0 to 0.8 and back to 0, so each mote fades in and out instead of
        // popping.
        shell.color = LifeCurve<glm::vec4>::Of({0.7f, 0.85f, 1.0f, 0.0f}, {0.6f, 0.8f, 1.0f, 0.8f},
                                               {0.5f, 0.7f, 1.0f, 0.0f});
        effects::AddEmitter(root->transform(), "Shell", shell, {0.0f, 0.7f, 0.0f});
        root->AddComponent<rpg::Bullet>();
        auto* buff = root->AddComponent<SkillBuffC>();
        buff->buffId = 1; // barrier: more defence
        buff->duration = 8.0f;
        return root;
    });
    // The flash shown where a lightning bolt hits. It carries no bullet or collider, so it does no
    // damage, and it removes itself after half a second. The two lightning skills load it by this
    // exact name.
    engine.RegisterTemplate("Skill Spark", [] {
        GameObject* root = GameObject::Create("Skill Spark");
        ParticleSettings sparks = effects::HitSparks();
        sparks.color = LifeCurve<glm::vec4>::Of({1.0f, 1.0f, 1.0f, 1.0f}, {0.7f, 0.85f, 1.0f, 1.0f},
                                                {0.4f, 0.5f, 1.0f, 0.0f});
        effects::AddEmitter(root->transform(), "Sparks", sparks);
        root->AddComponent<DestroyObjectC>()->duration = 0.5f;
        return root;
    });
    // Only the look of the explosion. The damage comes from the bomb setting on Fire Fury's
    // bullet, so making these emitters larger does not widen the area that is hurt, and widening
    // that area does not enlarge the fire.
    engine.RegisterTemplate("Skill Blast", [] {
        GameObject* root = GameObject::Create("Skill Blast");
        effects::AddEmitter(root->transform(), "Fire", effects::BlastFire(1.5f), {0.0f, 0.5f, 0.0f});
        effects::AddEmitter(root->transform(), "Flash", effects::BlastFlash(1.5f), {0.0f, 0.6f, 0.0f});
        effects::AddEmitter(root->transform(), "Sparks", effects::BlastSparks(1.3f), {0.0f, 0.5f, 0.0f});
        effects::AddEmitter(root->transform(), "Smoke", effects::BlastSmoke(1.5f), {0.0f, 0.6f, 0.0f});
        root->AddComponent<DestroyObjectC>()->duration = 2.2f;
        return root;
    });
    // One branch of Lightning Pounce. It has no SplitShot of its own, so a fork never forks again.
    // At speed 24 for 0.7 seconds it covers about 16.8 units.
    engine.RegisterTemplate("Skill Lightning Fork", [] {
        GameObject* root = Ball("Skill Lightning Fork", nullptr, 0.22f, {0.8f, 0.85f, 1.0f, 1.0f});
        auto* sphere = root->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.45f;
        root->AddComponent<Rigidbody>()->isKinematic = true;
        auto* bullet = root->AddComponent<rpg::Bullet>();
        bullet->element = int(StatusC::Elementala::Lightning);
        bullet->hitEffect = Resources::Load("Skill Spark");
        root->AddComponent<BulletChildGetDamageC>();
        auto* shot = root->AddComponent<BulletShotC>();
        shot->Speed = 24.0f;
        shot->duration = 0.7f;
        return root;
    });
    engine.RegisterTemplate("Skill Lightning Pounce", [] {
        GameObject* root = Ball("Skill Lightning Pounce", nullptr, 0.18f, {0.9f, 0.95f, 1.0f, 1.0f});
        // Borrows the fireball's tail for its shape and replaces what makes it look like fire: the
        // sprite, the colours, the speeds, the gravity and the blend.
        ParticleSettings crackle = effects::FireballTail(0.25f);
        crackle.sprite = ParticleSprite::Spark;
        crackle.stretch = 0.03f;
        crackle.speedMin = 1.0f;
        crackle.speedMax = 3.0f;
        crackle.gravity = glm::vec3(0.0f);
        crackle.color = LifeCurve<glm::vec4>::Of({1.0f, 1.0f, 1.0f, 1.0f}, {0.6f, 0.8f, 1.0f, 0.9f},
                                                 {0.3f, 0.4f, 1.0f, 0.0f});
        crackle.blend = ParticleBlend::Additive;
        effects::AddEmitter(root->transform(), "Crackle", crackle);
        auto* sphere = root->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.6f;
        root->AddComponent<Rigidbody>()->isKinematic = true;
        auto* bullet = root->AddComponent<rpg::Bullet>();
        bullet->element = int(StatusC::Elementala::Lightning);
        bullet->hitEffect = Resources::Load("Skill Spark");
        auto* shot = root->AddComponent<BulletShotC>();
        // 26 units a second for 0.9 seconds is about 23.4 units, so the main bolt outreaches its
        // forks.
        shot->Speed = 26.0f;
        shot->duration = 0.9f;
        // It forks as it leaves; the forks strike with its damage.
        auto* split = root->AddComponent<SplitShot>();
        // Found by name, so this string must match the registration above exactly; the compiler
        // cannot catch a mismatch.
        split->forkTemplate = Resources::Load("Skill Lightning Fork");
        split->spread = 14.0f;
        return root;
    });
    engine.RegisterTemplate("Skill Fire Fury", [] {
        GameObject* root = GameObject::Create("Skill Fire Fury");
        effects::AddEmitter(root->transform(), "Flame", effects::FireballCore(0.5f));
        effects::AddEmitter(root->transform(), "Tail", effects::FireballTail(0.45f));
        auto* sphere = root->AddComponent<SphereCollider>();
        sphere->isTrigger = true;
        // This is the size for touching a target in flight. The explosion it sets off reaches 4.0,
        // five times as far.
        sphere->radius = 0.8f;
        root->AddComponent<Rigidbody>()->isKinematic = true;
        auto* bullet = root->AddComponent<rpg::Bullet>();
        bullet->element = int(StatusC::Elementala::Fire);
        bullet->bombHitSetting.enable = true;
        bullet->bombHitSetting.bombRadius = 4.0f;
        bullet->bombHitSetting.bombEffect = Resources::Load("Skill Blast");
        auto* move = root->AddComponent<DelayBulletMove>();
        // The fireball waits this long before it flies. At speed 16 and a duration of 1.4 it
        // travels 22.4 units at most.
        move->delay = 0.15f;
        move->speed = 16.0f;
        move->duration = 1.4f;
        return root;
    });
}

// Fills one slot of the skill bar. Every skill made here shares the same delay and the same
// "Attack" animation trigger; cooldown and description keep their defaults unless the caller sets
// them afterwards. The template name must be one that is registered, since it is looked up as a
// string.
rpg::SkillSetting Skill(const std::string& name, const std::string& templateName, rpg::whileAtk mode,
                        float castTime, int manaCost) {
    rpg::SkillSetting s;
    s.skillName = name;
    s.skillTemplate = Resources::Load(templateName);
    s.whileAttack = mode;
    s.castTime = castTime;
    s.skillDelay = 0.2f;
    s.manaCost = manaCost;
    s.animatorTriggerName = "Attack";
    return s;
}

// Assembles the whole player object for one species. The name does more than label it: the body
// left after a fall is looked up as the name plus " Body", which is how RegisterLevel1Templates
// registers it, so both must build the name the same way.
GameObject* BuildAdventurer(const std::string& name, const std::string& species) {
    GameObject* root = GameObject::Create(name);
    root->SetTag("Player");
    root->SetLayer(kPlayerLayer);
    // The model may come back null, in which case the adventurer is still built and works without
    // a visible body.
    if (GameObject* model = BuildSpeciesModel(species, root->transform())) model->SetLayer(kPlayerLayer);
    auto* cc = root->AddComponent<CharacterController>();
    cc->radius = 0.45f;
    cc->height = 1.3f;
    // Half of the height of 1.3, so the capsule runs from 0 to 1.3 and its bottom rests at the
    // object's origin, at the feet.
    cc->center = Vector3(0, 0.65f, 0);
    root->AddComponent<Animator>()->SetController(animal::AnimalController::DefaultAnimator());
    root->AddComponent<rpg::AnimatorDriver>();
    auto* status = root->AddComponent<StatusC>();
    status->characterName = name;
    status->levelUpEffect = Resources::Load(kLevelUpBurst);
    // The body lies where the player fell while the fall screen shows; the world then gets the
    // player up again (the same object, so nothing earned is lost).
    status->deathBody = Resources::Load(name + " Body");
    status->poisonEffect = Resources::Load(kPoisonBubbles);
    status->stunEffect = Resources::Load(kStunStars);
    status->webbedUpEffect = Resources::Load(kWebStrands);
    status->silenceEffect = Resources::Load(kSilenceMark);
    auto* controller = root->AddComponent<rpg::PlayerController>();
    controller->fallDamage.enable = true;
    auto* skills = root->AddComponent<rpg::SkillDataC>();
    // The position in this list is the skill's index. Slot 4 is adjusted by number just below, so
    // inserting or reordering entries means changing those lines too.
    skills->skill = {Skill(kSkillNames[0], "Skill Rending Claws", rpg::whileAtk::WalkFree, 0.1f, 15),
                     Skill(kSkillNames[1], "Skill Lightning Pounce", rpg::whileAtk::Immobile, 0.2f, 10),
                     Skill(kSkillNames[2], "Skill Fire Fury", rpg::whileAtk::Immobile, 0.35f, 20),
                     Skill(kSkillNames[3], "Skill Iron Hide", rpg::whileAtk::WalkFree, 0.1f, 25),
                     Skill(kSkillNames[4], kSummonWolf, rpg::whileAtk::Immobile, 0.5f, 40)};
    // Has to come after the list is assigned, because that assignment replaces every entry. The
    // summon is the only skill given a cooldown here.
    skills->skill[4].coolDown = 12.0f;
    skills->skill[4].description = "Calls a spirit wolf to fight beside you.";
    auto* attack = root->AddComponent<rpg::CharacterAttack>();
    // Makes this attack component obey the player's keys. Monsters use the same component and
    // leave this unset, being driven by their AI.
    attack->readInput = true;
    attack->meleeZone = AddMeleeZone(root, 1.1f, 1.2f, kIgnoreRaycastLayer);
    // One entry for each of the five skills. As -1 is not a valid index into the skill list, every
    // shortcut starts out empty.
    attack->skillShortcuts = {-1, -1, -1, -1, -1};
    root->AddComponent<AdventurerSetup>();
    auto* regen = root->AddComponent<ManaRegen>();
    // Read when the adventurer is built, so the amount and interval come from the game data
    // current at that moment.
    regen->amount = GameData::Current().freeRoam.manaRegenAmount;
    regen->interval = GameData::Current().freeRoam.manaRegenInterval;
    root->AddComponent<rpg::SaveLoad>();

    // The check key looks ahead from the chest, just in front of the body.
    GameObject* eyes = GameObject::Create("CheckRay", root->transform());
    eyes->transform()->SetLocalPosition({0.0f, 0.8f, 0.2f});
    auto* check = eyes->AddComponent<PlayerActivateEvent>();
    check->textStyle.fontSize = 26;
    check->textStyle.bold = true;
    check->textStyle.textColor = Palette::kCheckText;
    check->textStyle.alignment = TextAnchor::MiddleCenter;

    auto* bars = root->AddComponent<HealthBarC>();
    // The bars show the object they sit on, so the component is pointed back at its own root.
    bars->player = root;
    bars->maxHpBar = kHpFrameTexture;
    bars->hpBar = kHpBarTexture;
    bars->mpBar = kMpBarTexture;
    bars->expBar = kExpBarTexture;
    bars->textStyle.fontSize = 30;
    bars->textStyle.bold = true;
    bars->textStyle.alignment = TextAnchor::MiddleCenter;
    bars->hpTextStyle.fontSize = 15;
    bars->hpTextStyle.alignment = TextAnchor::MiddleCenter;
    return root;
}

// The bar over a monster: a world-space canvas with a dark back and a red fill.
void AddEnemyBar(GameObject* root, float height) {
    GameObject* bar = GameObject::Create("HealthBar", root->transform());
    bar->SetLayer(5);
    auto* rect = bar->AddComponent<RectTransform>();
    // Measured in canvas units. At 0.012 world units each, the bar is 1.44 wide and about 0.17
    // high in the world.
    rect->sizeDelta = {120.0f, 14.0f};
    bar->transform()->SetLocalPosition({0.0f, height, 0.0f});
    auto* canvas = bar->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldUnitsPerUnit = 0.012f;
    // Beside the camera it keeps a bar's size instead of filling the view, and right at it hides.
    canvas->maxScreenWidth = kEnemyBarMaxPixels;
    canvas->minCameraDistance = kEnemyBarMinDistance;
    GameObject* back = GameObject::Create("Back", bar->transform());
    // Stretched over the whole bar and never shortened, so the dark part shows the health that has
    // been lost.
    back->AddComponent<RectTransform>()->SetAnchorsStretch();
    back->AddComponent<Image>()->color = Palette::kEnemyBarBack;
    GameObject* fill = GameObject::Create("Fill", bar->transform());
    fill->AddComponent<RectTransform>()->SetAnchorsStretch();
    auto* image = fill->AddComponent<Image>();
    image->color = Palette::kEnemyBarFill;
    // A filled image is cut off by its fill amount instead of being resized, so the bar can shrink
    // from one side without touching its anchors.
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    // Starts full, matching the monster, whose health begins at its maximum.
    image->SetFillAmount(1.0f);
    // Only the red image is handed over, so the health display changes the fill and leaves the
    // back alone.
    bar->AddComponent<EnemyHealth>()->healthBar = image;
}

// One row of the monster table. Copying a row copies only the pointers to the name and species, so
// both must point to text that lives as long as the templates do, such as constants and string
// literals.
struct MonsterKind {
    const std::string* name;
    const char* species;
    int health, attack, defence, exp;
    float speed, size;
    rpg::Ailment ailment;
    float ailmentTime;
    int ailmentChance;
};

// Registers two templates for a kind: the corpse, then the living monster that names it as its
// death body. The corpse's name is worked out once and used for both, so they cannot drift apart.
void RegisterMonster(Engine& engine, const MonsterKind& k) {
    const std::string bodyName = *k.name + " Body";
    // The row is captured by value. The table it comes from is local to RegisterLevel1Templates
    // and is gone once that returns, while the template may be built much later.
    engine.RegisterTemplate(bodyName, [k, bodyName] {
        GameObject* root = GameObject::Create(bodyName);
        if (GameObject* model = BuildSpeciesModel(k.species, root->transform())) {
            model->transform()->SetLocalScale(Vector3(k.size));
            // Posing at the full length of the death clip puts the body straight into its final
            // frame, already lying down. A model without a rig keeps its default pose.
            if (auto* rig = model->GetComponent<AnimalRig>())
                rig->SetPose("death", AnimalRig::ClipLength("death"));
        }
        // The reward sits on the corpse and not on the living monster, so a monster that goes
        // without leaving its body gives none.
        root->AddComponent<GainEXPC>()->expGain = k.exp;
        root->AddComponent<DestroyObjectC>()->duration = 8.0f;
        return root;
    });
    engine.RegisterTemplate(*k.name, [k, bodyName] {
        GameObject* root = GameObject::Create(*k.name);
        root->SetTag("Enemy");
        root->SetLayer(kMonsterLayer);
        if (GameObject* model = BuildSpeciesModel(k.species, root->transform())) {
            model->SetLayer(kMonsterLayer);
            // Only the model is scaled; the root stays at 1. That is why the collider, strike
            // zone, attack range and bar height below are each multiplied by the size by hand.
            model->transform()->SetLocalScale(Vector3(k.size));
        }
        auto* collider = root->AddComponent<CapsuleCollider>();
        // For the Grizzly at size 1.15 the capsule has a radius of 0.575, a height of 1.61 and its
        // centre at 0.805, half its height, so it stands on the ground.
        collider->radius = 0.5f * k.size;
        collider->height = 1.4f * k.size;
        collider->center = Vector3(0, 0.7f * k.size, 0);
        auto* agent = root->AddComponent<NavMeshAgent>();
        agent->radius = 0.5f;
        agent->speed = k.speed;
        // Must stay below the attack range set further down, or the monster would halt before it
        // could strike. The shortest range is the Lynx's, 1.84, which leaves room.
        agent->stoppingDistance = 1.2f;
        root->AddComponent<Animator>()->SetController(animal::AnimalController::DefaultAnimator());
        root->AddComponent<rpg::AnimatorDriver>();
        auto* status = root->AddComponent<StatusC>();
        status->characterName = *k.name;
        // All three are set together so that the monster starts at full health, with its base and
        // total maximum in agreement.
        status->maxHealth = status->totalMaxHealth = status->health = k.health;
        status->atk = k.attack;
        status->def = k.defence;
        status->deathBody = Resources::Load(bodyName);
        // A message sent by name: renaming the method that handles it without changing this string
        // would break the link with no compile error.
        status->sendMsgWhenDead = "OnMonsterDown";
        auto* attack = root->AddComponent<rpg::CharacterAttack>();
        // The zone's far edge lies at twice the size, 0.9 plus 1.1. That is 2.0 for the Warthog,
        // just the distance at which its AI begins to attack.
        attack->meleeZone = AddMeleeZone(root, 0.9f * k.size, 1.1f * k.size, kIgnoreRaycastLayer);
        attack->attackSpeed = 1.6f;
        attack->strikeDelay = 0.35f;
        // A single entry, so a monster repeats one blow instead of working through a combo.
        attack->comboDamage = {100};
        attack->inflict = k.ailment;
        attack->inflictDuration = k.ailmentTime;
        attack->inflictChance = k.ailmentChance;
        auto* ai = root->AddComponent<rpg::MonsterAI>();
        // The same speed as the agent's, so keep the two in step when tuning a kind.
        ai->chaseSpeed = k.speed;
        ai->noticeRadius = 11.0f;
        // Larger kinds strike from further away: 1.6 times 1.15 plus 0.4 gives 2.24 for the
        // Grizzly, against 2.0 for the Warthog.
        ai->attackRange = 1.6f * k.size + 0.4f;
        auto* tally = root->AddComponent<MonsterTally>();
        tally->eventId = kMonsterKillEvent;
        // Names this same template, so the kind that fell is the kind that returns.
        tally->respawnTemplate = *k.name;
        // Half a size above the top of the capsule, which ends at 1.4 times the size, so the bar
        // clears the animal's back.
        AddEnemyBar(root, 1.9f * k.size);
        return root;
    });
}

} // namespace

// Turns a playable character's own template name into that of its adventurer. A character of
// species Wolf would give "Wolf Adventurer". The suffix must match the one used in
// RegisterLevel1Templates.
std::string AdventurerTemplateOf(const std::string& characterTemplate) {
    for (const PlayableCharacter& c : PlayableCharacters())
        if (c.templateName == characterTemplate) return c.species + " Adventurer";
    // An unknown name falls back to the first playable character rather than failing. With no
    // playable characters at all the result is empty, which the caller has to expect.
    return PlayableCharacters().empty() ? std::string()
                                        : PlayableCharacters().front().species + " Adventurer";
}

// Registers the skills first, then a body and an adventurer for each playable character, then the
// monsters, so these skills and bodies are already registered before the templates that load them
// by name.
void RegisterLevel1Templates(Engine& engine) {
    RegisterSkillTemplates(engine);
    for (const PlayableCharacter& c : PlayableCharacters()) {
        const std::string name = c.species + " Adventurer";
        // Copies the name and species into the template, so it does not depend on the loop
        // variables once the loop has moved on.
        engine.RegisterTemplate(name + " Body", [name, species = c.species] {
            GameObject* root = GameObject::Create(name + " Body");
            if (GameObject* model = BuildSpeciesModel(species, root->transform()))
                if (auto* rig = model->GetComponent<AnimalRig>())
                    rig->SetPose("death", AnimalRig::ClipLength("death"));
            // Tied to the length of the fall screen, so the body goes as the screen ends and the
            // player gets up.
            root->AddComponent<DestroyObjectC>()->duration = kFallScreenSeconds;
            return root;
        });
        engine.RegisterTemplate(name, [name, species = c.species] { return BuildAdventurer(name, species); });
    }
    // The columns follow the order of MonsterKind's fields. The Warthog row reads health 70,
    // attack 9, defence 2, experience 30, speed 3.4, size 1.0, then poison for 4 seconds with a
    // chance of 40. Two swapped integers would still compile, so check the order when adding a
    // row. A kind without an ailment uses None with zero time and chance.
    const MonsterKind kinds[] = {
        {&kThornBoarTemplate, "Warthog", 70, 9, 2, 30, 3.4f, 1.0f, rpg::Ailment::Poison, 4.0f, 40},
        {&kCaveBearTemplate, "Grizzly", 120, 12, 4, 60, 2.8f, 1.15f, rpg::Ailment::Stun, 1.2f, 25},
        {&kStoneWolfTemplate, "Wolf", 50, 7, 1, 25, 4.2f, 0.95f, rpg::Ailment::None, 0.0f, 0},
        {&kHexLynxTemplate, "Lynx", 45, 6, 1, 35, 3.9f, 0.9f, rpg::Ailment::Silence, 3.0f, 45},
        {&kWebStalkerTemplate, "Panther", 55, 7, 2, 40, 3.6f, 0.95f, rpg::Ailment::Web, 1.2f, 30},
    };
    for (const MonsterKind& k : kinds)
        RegisterMonster(engine, k);
}

} // namespace content
