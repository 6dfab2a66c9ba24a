/*
 * Turns a hit's result text into a short-lived label in the world. ForHit picks colour and size
 * from the text and the victim, and Show creates the object that carries them. From then on the
 * popup runs itself: Start schedules its destruction, Update lifts it and counts its age, and
 * OnGUI projects its position through the main camera and fades the text by that age.
 */
#include "packages/rpg/DamagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"
#include "packages/rpg/Combatant.h"
#include "packages/rpg/Sides.h"

#include <algorithm>
#include <cctype>

using namespace engine;

namespace rpg {

DamagePopup* DamagePopup::Show(const std::string& text, const Vector3& position, glm::vec4 color) {
    GameObject* go = GameObject::Create("DamagePopup");
    go->transform()->SetPosition(position);
    auto* popup = go->AddComponent<DamagePopup>();
    popup->text = text;
    popup->color = color;
    return popup;
}

namespace {

// The damage of a shown result, or -1 when it is a word ("Guard", "Evaded", ...).
int DamageOf(const std::string& shown) {
    if (shown.empty() || !std::all_of(shown.begin(), shown.end(), [](char c) { return std::isdigit(c); }))
        return -1;
    // Ten or more digits could overflow int and make stoi throw, so they are capped.
    return shown.size() > 9 ? 999999999 : std::stoi(shown);
}

} // namespace

glm::vec4 DamagePopup::ColorFor(const std::string& shown, const GameObject* target) {
    if (DamageOf(shown) < 0) return kNoHarm;
    const std::string side = Sides::SideOf(target);
    if (side == kPlayerTag) return kPlayerHurt;
    if (side == kAllyTag) return kAllyHurt;
    return kEnemyHurt;
}

// Damage 30 of 120 is a share of 0.25 and gives 36; 15 of 120 gives 29. A word (-1) or an unknown
// maximum (0) stays at 22.
int DamagePopup::SizeFor(int damage, int maxHealth) {
    if (damage <= 0 || maxHealth <= 0) return 22;
    const float share = float(damage) / float(maxHealth);
    if (share >= 0.25f) return 36;
    if (share >= 0.1f) return 29;
    return 22;
}

DamagePopup* DamagePopup::ForHit(const std::string& shown, const GameObject* target) {
    if (!target) return nullptr;
    const Combatant* victim = Combatant::Of(target);
    DamagePopup* popup =
        Show(shown, target->transform()->position() + Vector3(0.0f, 1.8f, 0.0f), ColorFor(shown, target));
    popup->fontSize = SizeFor(DamageOf(shown), victim ? victim->MaxHealth() : 0);
    return popup;
}

void DamagePopup::Start() {
    Destroy(gameObject(), lifetime);
}

void DamagePopup::Update() {
    age_ += Time::deltaTime();
    transform()->SetPosition(transform()->position() + Vector3(0.0f, rise * Time::deltaTime(), 0.0f));
}

void DamagePopup::OnGUI() {
    Camera* cam = Camera::main();
    if (!cam) return;
    const glm::vec3 p = cam->WorldToScreenPoint(transform()->position());
    // A point behind the camera would still project to screen coordinates, so depth rules it out.
    if (p.z <= cam->nearClipPlane) return;
    GUIStyle style;
    style.fontSize = fontSize;
    style.bold = true;
    style.alignment = TextAnchor::MiddleCenter;
    style.textColor = color;
    // Fades over the last third of its life.
    const float fade = lifetime > 0.0f ? (lifetime - age_) / (lifetime / 3.0f) : 1.0f;
    // With lifetime 0.9, age 0.75 leaves 0.15 of the final 0.3 seconds: half the alpha.
    style.textColor.a *= glm::clamp(fade, 0.0f, 1.0f);
    const float y = float(Screen::height()) - p.y;
    GUI::Label(Rect(p.x - 80.0f, y - 16.0f, 160.0f, 32.0f), text, style);
}

} // namespace rpg
