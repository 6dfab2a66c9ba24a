/*
 * Gives each hit text an object of its own that rises every frame, is drawn as a screen label and
 * destroys itself when its lifetime is over.
 */
#include "packages/rpg/DamagePopup.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Objects.h"
#include "engine/runtime/Time.h"
#include "engine/ui/GUI.h"
#include "engine/ui/Screen.h"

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
    // A point behind the near plane would still project to screen coordinates, so it is dropped
    // here.
    if (p.z <= cam->nearClipPlane) return;
    GUIStyle style;
    style.fontSize = fontSize;
    style.bold = true;
    style.alignment = TextAnchor::MiddleCenter;
    style.textColor = color;
    // Fades over the last third of its life.
    const float fade = lifetime > 0.0f ? (lifetime - age_) / (lifetime / 3.0f) : 1.0f;
    // With a lifetime of 0.9, the factor is 1 until age 0.6, 0.5 at 0.75 and 0 at the end. The
    // clamp keeps earlier, larger values from raising the alpha.
    style.textColor.a *= glm::clamp(fade, 0.0f, 1.0f);
    // Screen points count up from the bottom and GUI rectangles down from the top, hence the flip.
    const float y = float(Screen::height()) - p.y;
    GUI::Label(Rect(p.x - 80.0f, y - 16.0f, 160.0f, 32.0f), text, style);
}

} // namespace rpg
