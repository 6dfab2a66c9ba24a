// The arena's fighters and skills: the player's tiger with its four skills (a fire bolt, a summoned
// spirit wolf, a fire bomb and a whirling slash), a boar whose bite poisons, a brute whose blows
// stun, the companion wolf, and the projectiles the skills throw.
#include "combat/BulletSetParentC.h"
#include "combat/BulletShotC.h"
#include "combat/DelayBulletMove.h"
#include "combat/EnemyHealth.h"
#include "combat/GainEXPC.h"
#include "combat/IgnorePlayerCollisionC.h"
#include "combat/ManaRegen.h"
#include "combat/SpawnPetC.h"
#include "combat/StatusC.h"
#include "content/GameData.h"
#include "content/PhysicsLayers.h"
#include "content/arena/ArenaContent.h"
#include "content/arena/EffectMotion.h"
#include "content/effects/ParticleEffects.h"
#include "content/effects/RunDust.h"
#include "content/gameplay/GameplayContent.h"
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
#include "packages/rpg/AnimatorDriver.h"
#include "packages/rpg/Bullet.h"
#include "packages/rpg/CharacterAttack.h"
#include "packages/rpg/CompanionAI.h"
#include "packages/rpg/MeleeZone.h"
#include "packages/rpg/MonsterAI.h"
#include "packages/rpg/PlayerController.h"
#include "packages/rpg/SaveLoad.h"
#include "packages/rpg/SkillDataC.h"
#include "state/Palette.h"

#include <memory>

using namespace engine;

namespace content {

namespace {

// Monsters and the spirit wolf share this layer, so the layer cannot tell foe from friend; the
// tags "Enemy" and "Ally" do that.
constexpr int kCreatureLayer = kAnimalLayer;

// Idle, walk, run, strike, cast, stun, struggle and death, switched by "Speed", "Attack", "Cast",
// "stun" and "struggle".
std::shared_ptr<AnimatorController> FighterAnimator() {
    // Built on the first call and then shared by the hero, both monsters and the spirit wolf, so a
    // change to a state or a threshold reaches all of them. The clips are looked up during that
    // first call and not again.
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Arena Fighter";
        c->AddParameter("Speed", AnimatorParameterType::Float);
        c->AddParameter("Attack", AnimatorParameterType::Trigger);
        c->AddParameter("Cast", AnimatorParameterType::Trigger);
        c->AddParameter("stun", AnimatorParameterType::Bool);
        c->AddParameter("struggle", AnimatorParameterType::Bool);
        int idle = c->AddState("Idle", AnimationClip::Find("idle"));
        int walk = c->AddState("Walk", AnimationClip::Find("walk"));
        int run = c->AddState("Run", AnimationClip::Find("run"));
        // Strike and cast play the same clip, told apart by the last argument: 1.6 for a quick
        // blow, 0.8 for a cast at half that pace.
        int strike = c->AddState("Attack", AnimationClip::Find("attack"), 0, 1.6f);
        int cast = c->AddState("Cast", AnimationClip::Find("attack"), 0, 0.8f);
        int stun = c->AddState("Stun", AnimationClip::Find("stun"));
        int struggle = c->AddState("Struggle", AnimationClip::Find("struggle"));
        using M = AnimatorConditionMode;
        // Idle and Run are linked only through Walk. With Speed at 3 a fighter goes from Idle to
        // Walk and stays there; at 8 it passes through Walk into Run, and it slows down by the
        // same two steps.
        c->AddTransition(idle, walk, {{M::Greater, "Speed", 0.2f}}).duration = 0.15f;
        c->AddTransition(walk, idle, {{M::Less, "Speed", 0.2f}}).duration = 0.2f;
        c->AddTransition(walk, run, {{M::Greater, "Speed", 6.5f}}).duration = 0.2f;
        c->AddTransition(run, walk, {{M::Less, "Speed", 6.5f}}).duration = 0.2f;
        // Stun and struggle can cut in from whatever state is playing, a strike included. They are
        // bools rather than triggers because the pose has to last as long as the ailment: the way
        // back to Idle opens only when the flag is cleared.
        c->AddTransition(AnimatorTransition::kAnyState, stun, {{M::If, "stun"}}).duration = 0.1f;
        c->AddTransition(stun, idle, {{M::IfNot, "stun"}}).duration = 0.2f;
        c->AddTransition(AnimatorTransition::kAnyState, struggle, {{M::If, "struggle"}}).duration = 0.1f;
        c->AddTransition(struggle, idle, {{M::IfNot, "struggle"}}).duration = 0.2f;
        c->AddTransition(AnimatorTransition::kAnyState, strike, {{M::If, "Attack"}}).duration = 0.08f;
        c->AddTransition(AnimatorTransition::kAnyState, cast, {{M::If, "Cast"}}).duration = 0.08f;
        // Attack and Cast are triggers, so no flag is left to clear when the blow is over. The
        // return to Idle hangs on the clip's progress instead, at 95 percent; without it the
        // fighter would stay in the finished state until another trigger or ailment moved it.
        for (int from : {strike, cast}) {
            auto& back = c->AddTransition(from, idle);
            back.hasExitTime = true;
            back.exitTime = 0.95f;
            back.duration = 0.15f;
        }
        return c;
    }();
    return controller;
}

// One state with no parameters and no transitions: nothing can lead a body out of its death pose.
// Shared by the three kinds of corpse.
std::shared_ptr<AnimatorController> CorpseAnimator() {
    static std::shared_ptr<AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Arena Corpse";
        c->AddState("Death", AnimationClip::Find("death"));
        return c;
    }();
    return controller;
}

// Makes a purely decorative child: it gets no collider, so its size has no effect on what a skill
// or fighter hits. Only the alpha of the renderer's colour is changed, the hue being part of the
// mesh. The object is returned so that callers can add motion or hang further parts on it.
GameObject* Visual(const std::string& name, Transform* parent, Mesh mesh, glm::vec3 at, float alpha = 1.0f) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetLocalPosition(at);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->SetMesh(std::move(mesh));
    renderer->castShadows = false;
    renderer->color.a = alpha;
    return go;
}

// The trigger in front of a fighter that its strikes land in.
rpg::MeleeZone* AddMeleeZone(GameObject* root, float reach, float radius) {
    // The sphere covers the stretch from reach minus radius to reach plus radius ahead of the
    // fighter. For a monster, 1.4 and 1.1 give 0.3 to 2.5, which takes in its attack range of 2.3;
    // change these numbers together or it will strike at targets its zone does not touch.
    GameObject* zone = GameObject::Create("MeleeZone", root->transform());
    // The layer is copied at this moment, so the root's layer must be set before this is called,
    // as the builders do.
    zone->SetLayer(root->layer());
    zone->transform()->SetLocalPosition({0.0f, 0.7f, reach});
    auto* sphere = zone->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = radius;
    // Kinematic, so the zone stays where its parent carries it instead of falling or being pushed
    // away as a body of its own.
    zone->AddComponent<Rigidbody>()->isKinematic = true;
    return zone->AddComponent<rpg::MeleeZone>();
}

// The ailment effects every fighter shows.
void GiveEffects(StatusC* status) {
    status->poisonEffect = Resources::Load(kPoisonBubbles);
    status->stunEffect = Resources::Load(kStunStars);
    status->webbedUpEffect = Resources::Load(kWebStrands);
    status->silenceEffect = Resources::Load(kSilenceMark);
    status->levelUpEffect = Resources::Load(kLevelUpBurst);
    status->useAnimator = true;
    // These two strings must equal the bool parameters declared in FighterAnimator; they are what
    // ties an ailment to its pose.
    status->stunAnimation = "stun";
    status->webbedUpAnimation = "struggle";
}

// A bar over a creature: a world-space canvas with a dark back and a red fill.
void AddEnemyBar(GameObject* root, float height) {
    GameObject* canvasObject = GameObject::Create("HealthBar", root->transform());
    canvasObject->transform()->SetLocalPosition({0.0f, height, 0.0f});
    auto* rect = canvasObject->AddComponent<RectTransform>();
    // In canvas units, which the scale of 0.01 below turns into world units: 140 by 16 becomes a
    // bar 1.4 wide and 0.16 high.
    rect->sizeDelta = {140.0f, 16.0f};
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::WorldSpace;
    canvas->worldUnitsPerUnit = 0.01f;
    // Beside the camera it keeps a bar's size instead of filling the view, and right at it hides.
    canvas->maxScreenWidth = kEnemyBarMaxPixels;
    canvas->minCameraDistance = kEnemyBarMinDistance;
    GameObject* back = GameObject::Create("Back", canvasObject->transform());
    back->AddComponent<RectTransform>()->SetAnchorsStretch();
    back->AddComponent<Image>()->color = Palette::kEnemyBarBack;
    GameObject* fill = GameObject::Create("Fill", canvasObject->transform());
    auto* fillRect = fill->AddComponent<RectTransform>();
    // Stretched over the canvas but 4 units smaller in both directions, 136 by 12, so that a dark
    // rim of the back stays visible around the red.
    fillRect->SetRect({0, 0}, {1, 1}, {0, 0}, {-4, -4});
    auto* image = fill->AddComponent<Image>();
    image->color = Palette::kArenaEnemyBarFill;
    // A filled image can be cut off at a fraction of its width, so EnemyHealth can show lost
    // health without resizing the rectangle.
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    canvasObject->AddComponent<EnemyHealth>()->healthBar = image;
}

// A fallen fighter's body; a monster's gives the player the experience the data sets for it, as
// Level1's corpses do.
GameObject* Corpse(const std::string& name, const std::string& species, const std::string& monster = {}) {
    // The hero's body is made without a monster name, so it is not meant to pay experience. A
    // species without a model still yields a body object, only with nothing to see.
    GameObject* root = GameObject::Create(name);
    if (GameObject* model = BuildSpeciesModel(species, root->transform())) (void)model;
    root->AddComponent<Animator>()->SetController(CorpseAnimator());
    const auto& exp = GameData::Current().freeRoam.arenaKillExp;
    // The component is added only for a listed monster with a positive amount; a missing entry or
    // a zero leaves a body that pays nothing. The table is read when the body is built, so the
    // game data must be loaded by then.
    if (auto it = exp.find(monster); it != exp.end() && it->second > 0)
        root->AddComponent<GainEXPC>()->expGain = it->second;
    return root;
}

// Puts the player's fighter together: the controller moves it, StatusC holds its numbers,
// CharacterAttack turns input into strikes and skills, and SkillDataC describes the four skills.
// The skills, the fallen body and the effects are all fetched by template name.
GameObject* Hero() {
    GameObject* root = GameObject::Create(kArenaHero);
    root->SetTag("Player");
    root->SetLayer(kPlayerLayer);
    if (GameObject* model = BuildSpeciesModel("Tiger", root->transform())) model->SetLayer(kPlayerLayer);
    auto* cc = root->AddComponent<CharacterController>();
    cc->radius = 0.45f;
    cc->height = 1.3f;
    // Half the height, which puts the capsule's bottom at the object's origin, so the origin is at
    // the feet. The monsters (1.8 and 0.9) and the wolf (1.2 and 0.6) keep the same rule.
    cc->center = Vector3(0, 0.65f, 0);
    root->AddComponent<Animator>()->SetController(FighterAnimator());
    root->AddComponent<rpg::AnimatorDriver>();

    auto* status = root->AddComponent<StatusC>();
    status->characterName = "Hero";
    status->level = 12;
    status->atk = 24;
    status->def = 6;
    status->matk = 32;
    status->mdef = 4;
    // The base maximum, the total and the current value are set together so that the hero starts
    // with a full bar; change one and the others must follow. Mana below is handled the same way.
    status->maxHealth = status->totalMaxHealth = status->health = 320;
    status->maxMana = status->totalMaxMana = status->mana = 160;
    status->mainModel = root;
    status->hiddenStatus.doubleJump = true;
    status->deathBody = Resources::Load(kArenaHero + " Body");
    GiveEffects(status);

    auto* controller = root->AddComponent<rpg::PlayerController>();
    controller->fallDamage.enable = true;
    controller->fallDamage.hitEffect = Resources::Load(kLandingDust);

    root->AddComponent<rpg::SaveLoad>();
    auto* regen = root->AddComponent<ManaRegen>();
    // Mana regeneration comes from the free-roam game data, unlike the other numbers here, so it
    // is tuned there and not in this builder.
    regen->amount = GameData::Current().freeRoam.manaRegenAmount;
    regen->interval = GameData::Current().freeRoam.manaRegenInterval;
    auto* attack = root->AddComponent<rpg::CharacterAttack>();
    // Set for the hero alone: the monsters and the spirit wolf carry an AI component to decide
    // their attacks.
    attack->readInput = true;
    attack->aimRadius = 14.0f;
    attack->meleeZone = AddMeleeZone(root, 1.3f, 1.2f);
    // The numbers are positions in the skill list filled below: 0 bolt, 1 summon, 2 bomb, 3 whirl.
    // Reordering that list changes what the shortcuts cast.
    attack->skillShortcuts = {0, 1, 2, 3};
    RunDust::Attach(root);
    GameObject* point = GameObject::Create("AttackPoint", root->transform());
    // Far enough ahead to clear the hero's own capsule: a bolt of radius 0.4 placed here reaches
    // back to 0.7, outside the controller's radius of 0.45.
    point->transform()->SetLocalPosition({0.0f, 0.9f, 1.1f});
    attack->attackPoint = point->transform();

    auto* skills = root->AddComponent<rpg::SkillDataC>();
    // Sized in full before the references below are taken. Adding a skill with push_back after
    // that could move the vector's storage and leave bolt, summon, bomb and whirl dangling; for a
    // fifth skill, raise this number.
    skills->skill.resize(4);
    rpg::SkillSetting& bolt = skills->skill[0];
    bolt.skillName = kFireBolt;
    bolt.skillTemplate = Resources::Load(kFireBolt);
    // The trigger names in these settings must be parameters of FighterAnimator, "Cast" for the
    // slower motion and "Attack" for the quick one.
    bolt.animatorTriggerName = "Cast";
    bolt.manaCost = 12;
    bolt.castTime = 0.25f;
    bolt.skillDelay = 0.15f;
    bolt.coolDown = 0.8f;
    bolt.whileAttack = rpg::whileAtk::WalkFree;
    bolt.description = "A bolt of fire that flies straight ahead.";
    rpg::SkillSetting& summon = skills->skill[1];
    summon.skillName = kSummonWolf;
    summon.skillTemplate = Resources::Load(kSummonWolf);
    summon.animatorTriggerName = "Cast";
    // Costs are weighed against a full pool of 160: four wolves at 40 empty it, while 13 bolts at
    // 12 use 156, leaving regeneration aside.
    summon.manaCost = 40;
    summon.castTime = 0.6f;
    summon.coolDown = 6.0f;
    summon.castEffect = Resources::Load(kCastGlow);
    summon.description = "Calls a spirit wolf to fight beside you.";
    rpg::SkillSetting& bomb = skills->skill[2];
    bomb.skillName = kFireBomb;
    bomb.skillTemplate = Resources::Load(kFireBomb);
    bomb.animatorTriggerName = "Cast";
    bomb.manaCost = 25;
    bomb.castTime = 0.4f;
    bomb.coolDown = 3.0f;
    bomb.description = "A bomb that hangs for a moment, then flies and bursts.";
    rpg::SkillSetting& whirl = skills->skill[3];
    whirl.skillName = kWhirlSlash;
    whirl.skillTemplate = Resources::Load(kWhirlSlash);
    whirl.animatorTriggerName = "Attack";
    whirl.manaCost = 15;
    whirl.castTime = 0.15f;
    whirl.coolDown = 2.0f;
    whirl.whileAttack = rpg::whileAtk::MeleeFwd;
    // The setting itself describes the first slash and this entry adds the second, with the same
    // template, so an enemy caught by both is hit twice at 130 percent. The entry is copied into
    // the list, so fill in its fields before push_back.
    rpg::SkillAdditionHit second;
    second.skillTemplate = Resources::Load(kWhirlSlash);
    second.animatorTriggerName = "Attack";
    second.castTime = 0.3f;
    second.skillDelay = 0.1f;
    whirl.multipleHit.push_back(second);
    whirl.description = "Two whirling slashes around you.";
    return root;
}

// What sets one monster apart from another; whatever is not listed here is the same for all kinds
// and fixed in Monster.
struct MonsterKind {
    // A pointer, not a copy: it must refer to a string that lives as long as the program, such as
    // the name constants, because the struct is kept inside the registered builder and read
    // whenever a monster is made.
    const std::string* name;
    const char* species;
    int health, atk, def;
    rpg::Ailment inflict;
    float inflictDuration;
    int inflictChance;
    float attackSpeed;
    float barHeight;
};

// Builds a monster from its row. The agent does the walking, MonsterAI the choosing, and
// CharacterAttack the striking through the melee zone, adding the kind's ailment by its chance and
// duration.
GameObject* Monster(const MonsterKind& k) {
    GameObject* root = GameObject::Create(*k.name);
    root->SetTag("Enemy");
    root->SetLayer(kCreatureLayer);
    if (GameObject* model = BuildSpeciesModel(k.species, root->transform())) model->SetLayer(kCreatureLayer);
    auto* collider = root->AddComponent<CapsuleCollider>();
    collider->radius = 0.7f;
    collider->height = 1.8f;
    collider->center = Vector3(0, 0.9f, 0);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->radius = 0.6f;
    agent->stoppingDistance = 1.2f;
    root->AddComponent<Animator>()->SetController(FighterAnimator());
    root->AddComponent<rpg::AnimatorDriver>();
    auto* status = root->AddComponent<StatusC>();
    status->characterName = *k.name;
    status->level = 8;
    status->atk = k.atk;
    status->def = k.def;
    status->maxHealth = status->totalMaxHealth = status->health = k.health;
    status->mainModel = root;
    // The name is put together just as in RegisterArenaTemplates, so "Storm Brute" finds "Storm
    // Brute Body"; a new kind needs its body registered as well.
    status->deathBody = Resources::Load(*k.name + " Body");
    GiveEffects(status);
    auto* attack = root->AddComponent<rpg::CharacterAttack>();
    attack->meleeZone = AddMeleeZone(root, 1.4f, 1.1f);
    attack->attackSpeed = k.attackSpeed;
    attack->strikeDelay = 0.3f;
    attack->comboDamage = {100, 115};
    attack->inflict = k.inflict;
    attack->inflictDuration = k.inflictDuration;
    attack->inflictChance = k.inflictChance;
    auto* ai = root->AddComponent<rpg::MonsterAI>();
    // Noticing is set tighter than losing so that a monster does not waver at the edge: at a
    // distance of 25 a player not yet seen is left alone, but one already being chased is still
    // followed until 30.
    ai->noticeRadius = 18.0f;
    ai->loseRadius = 30.0f;
    ai->attackRange = 2.3f;
    ai->chaseSpeed = 3.2f;
    AddEnemyBar(root, k.barHeight);
    RunDust::Attach(root, 0.45f);
    return root;
}

// Shares the monsters' build but differs where it is a companion: an "Ally" tag, CompanionAI, no
// bar and no fallen body. Level, attack and health are not set here, because the summoning skill
// supplies the range for them.
GameObject* SpiritWolf() {
    GameObject* root = GameObject::Create(kSpiritWolf);
    root->SetTag("Ally");
    root->SetLayer(kCreatureLayer);
    if (GameObject* model = BuildSpeciesModel("Wolf", root->transform())) model->SetLayer(kCreatureLayer);
    // A pale aura marks it as summoned.
    Visual("Aura", root->transform(), ProceduralMesh::Sphere(0.9f, 14, 10, {0.55f, 0.85f, 1.0f, 1.0f}),
           {0.0f, 0.7f, 0.0f}, 0.25f)
        ->AddComponent<EffectMotion>()
        ->pulse = 0.06f;
    auto* collider = root->AddComponent<CapsuleCollider>();
    collider->radius = 0.5f;
    collider->height = 1.2f;
    collider->center = Vector3(0, 0.6f, 0);
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->radius = 0.5f;
    agent->stoppingDistance = 1.0f;
    root->AddComponent<Animator>()->SetController(FighterAnimator());
    root->AddComponent<rpg::AnimatorDriver>();
    auto* status = root->AddComponent<StatusC>();
    status->characterName = kSpiritWolf;
    status->mainModel = root;
    GiveEffects(status);
    auto* attack = root->AddComponent<rpg::CharacterAttack>();
    attack->meleeZone = AddMeleeZone(root, 1.2f, 1.0f);
    attack->attackSpeed = 0.8f;
    root->AddComponent<rpg::CompanionAI>();
    root->AddComponent<IgnorePlayerCollisionC>();
    return root;
}

// A projectile body: a trigger sphere on a body that moves by code.
rpg::Bullet* ProjectileBody(GameObject* root, float radius) {
    // A trigger reports what it overlaps without shoving it. Callers set the damage on the
    // returned bullet and add their own mover, since nothing here makes the body travel.
    auto* sphere = root->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = radius;
    // The mover decides the path; with gravity on, the projectile would sag away from it.
    root->AddComponent<Rigidbody>()->useGravity = false;
    auto* bullet = root->AddComponent<rpg::Bullet>();
    bullet->hitEffect = Resources::Load(kHitSpark);
    return bullet;
}

GameObject* FireBolt() {
    GameObject* root = GameObject::Create(kFireBolt);
    rpg::Bullet* bullet = ProjectileBody(root, 0.4f);
    bullet->atkType = rpg::AtkType::Magic;
    bullet->element = 1;
    bullet->damagePercent = 150;
    // Speed and duration together set the range: 22 for 1.2 seconds is about 26 units, well past
    // the hero's aim radius of 14.
    auto* mover = root->AddComponent<BulletShotC>();
    mover->Speed = 22.0f;
    mover->duration = 1.2f;
    // A ball of fire with a heart of light, leaving flames along its flight.
    Visual("Heart", root->transform(), ProceduralMesh::Sphere(0.14f, 10, 6, {1.0f, 0.95f, 0.7f, 1.0f}),
           {0, 0, 0});
    effects::AddEmitter(root->transform(), "Flame", effects::FireballCore(0.32f));
    effects::AddEmitter(root->transform(), "Tail", effects::FireballTail(0.32f));
    root->AddComponent<EffectMotion>()->pulse = 0.12f;
    return root;
}

GameObject* FireBomb() {
    GameObject* root = GameObject::Create(kFireBomb);
    rpg::Bullet* bullet = ProjectileBody(root, 0.45f);
    bullet->damagePercent = 220;
    // Two sizes matter here: the sphere of 0.45 decides what sets the bomb off, the bomb radius of
    // 4.5 how far the blast reaches, so it can catch enemies the shell never touched.
    bullet->bombHitSetting.enable = true;
    bullet->bombHitSetting.bombEffect = Resources::Load(kExplosionFlash);
    bullet->bombHitSetting.bombRadius = 4.5f;
    auto* mover = root->AddComponent<DelayBulletMove>();
    mover->delay = 0.35f;
    mover->speed = 14.0f;
    mover->duration = 1.4f;
    Visual("Shell", root->transform(), ProceduralMesh::Sphere(0.38f, 12, 8, {0.18f, 0.16f, 0.16f, 1.0f}),
           {0, 0, 0});
    Visual("Fuse", root->transform(), ProceduralMesh::Cylinder(0.05f, 0.3f, 6, {0.8f, 0.7f, 0.5f, 1.0f}),
           {0, 0.45f, 0});
    // The lit fuse spits sparks, and the shell trails smoke and flame as it flies.
    ParticleSettings fuse = effects::HitSparks();
    // The sparks of a hit come as a burst, while a fuse needs a steady stream. Looping with the
    // bursts left in would repeat the burst every cycle, so they are cleared and replaced by a
    // rate of 40. This is a local copy; the hit effect keeps its own settings.
    fuse.looping = true;
    fuse.bursts.clear();
    fuse.rate = 40.0f;
    fuse.speedMin = 1.0f;
    fuse.speedMax = 2.5f;
    fuse.spread = 50.0f;
    effects::AddEmitter(root->transform(), "Spark", fuse, {0, 0.62f, 0});
    effects::AddEmitter(root->transform(), "Trail", effects::FireballTail(0.3f));
    return root;
}

// A slash that stays with its caster instead of flying. Its trigger radius of 2.2 reaches slightly
// past the drawn disc of 2.0, and penetrate is set on both the bullet and its carrier so that one
// swing can hit several enemies.
GameObject* WhirlSlash() {
    GameObject* root = GameObject::Create(kWhirlSlash);
    rpg::Bullet* bullet = ProjectileBody(root, 2.2f);
    bullet->damagePercent = 130;
    bullet->penetrate = true;
    auto* mover = root->AddComponent<BulletSetParentC>();
    mover->duration = 0.35f;
    mover->penetrate = true;
    GameObject* blade =
        Visual("Blade", root->transform(),
               ProceduralMesh::Cylinder(2.0f, 0.06f, 28, {0.85f, 0.95f, 1.0f, 1.0f}), {0, -0.3f, 0}, 0.45f);
    blade->AddComponent<EffectMotion>()->spin = 900.0f;
    // A child of the blade, so it turns with it; a plain round disc would show no spin by itself.
    Visual("Edge", blade->transform(), ProceduralMesh::Box({0.15f, 0.1f, 2.0f}, {1, 1, 1, 1}), {0, 0, 1.0f});
    return root;
}

// A skill that throws nothing: it has neither collider nor mover, so it cannot hit by itself and
// serves to carry SpawnPetC, which is given the wolf's template.
GameObject* SummonWolf() {
    GameObject* root = GameObject::Create(kSummonWolf);
    root->AddComponent<rpg::Bullet>();
    auto* spawn = root->AddComponent<SpawnPetC>();
    spawn->petTemplate = Resources::Load(kSpiritWolf);
    spawn->autoSetLvStatus = true;
    spawn->maxLevel = 50;
    // The two lists pair up by position, lowest value with highest: 8 with 60 for the first, 90
    // with 600 for the fifth. Keep the order the same in both.
    spawn->minStatus = {8, 2, 4, 2, 90, 40};
    spawn->maxStatus = {60, 20, 30, 20, 600, 200};
    return root;
}

} // namespace

// Registers templates ahead of those that load them: bodies before fighters, the spirit wolf
// before its summoning skill, and the four skills before the hero. The combat effects they load
// come from RegisterCombatEffects.
void RegisterArenaTemplates(Engine& engine) {
    // The values follow the field order of MonsterKind, so a field inserted there shifts these
    // rows. For the boar: health 260, attack 16, defence 3, then poison for 4 seconds at a chance
    // of 100, attack speed 1.3 and the bar at 1.9.
    const MonsterKind boar{&kVenomBoar, "Boar", 260, 16, 3, rpg::Ailment::Poison, 4.0f, 100, 1.3f, 1.9f};
    const MonsterKind brute{&kStormBrute, "Brute", 360, 20, 6, rpg::Ailment::Stun, 1.5f, 50, 2.0f, 2.9f};
    engine.RegisterTemplate(kArenaHero + " Body", [] { return Corpse(kArenaHero + " Body", "Tiger"); });
    engine.RegisterTemplate(kVenomBoar + " Body",
                            [] { return Corpse(kVenomBoar + " Body", "Boar", kVenomBoar); });
    engine.RegisterTemplate(kStormBrute + " Body",
                            [] { return Corpse(kStormBrute + " Body", "Brute", kStormBrute); });
    engine.RegisterTemplate(kFireBolt, FireBolt);
    engine.RegisterTemplate(kFireBomb, FireBomb);
    engine.RegisterTemplate(kWhirlSlash, WhirlSlash);
    engine.RegisterTemplate(kSpiritWolf, SpiritWolf);
    engine.RegisterTemplate(kSummonWolf, SummonWolf);
    engine.RegisterTemplate(kArenaHero, Hero);
    // Captured by value, because boar and brute are locals that are gone once this function
    // returns, while the engine keeps the builder.
    engine.RegisterTemplate(kVenomBoar, [boar] { return Monster(boar); });
    engine.RegisterTemplate(kStormBrute, [brute] { return Monster(brute); });
}

} // namespace content
