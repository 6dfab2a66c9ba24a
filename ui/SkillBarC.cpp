#include "ui/SkillBarC.h"

#include "engine/ui/GUI.h"
#include "engine/ui/GUIStyle.h"
#include "engine/ui/Screen.h"
#include "packages/rpg/CharacterAttack.h"
#include "state/Palette.h"

#include <cmath>

using namespace engine;

namespace {

rpg::CharacterAttack* AttackOf(const Ref<GameObject>& player) {
    GameObject* p = player ? player.get() : GameObject::FindWithTag("Player");
    return p ? p->GetComponent<rpg::CharacterAttack>() : nullptr;
}

} // namespace

bool SkillBarC::SlotLocked(int k) const {
    rpg::CharacterAttack* attack = AttackOf(player);
    return !attack || !attack->SkillAt(k);
}

std::string SkillBarC::SlotText(int k) const {
    std::string text = std::to_string(k + 1);
    if (size_t(k) < skillNames.size()) text += "\n" + skillNames[size_t(k)];
    if (SlotLocked(k)) return text + "\nLOCKED";
    rpg::CharacterAttack* attack = AttackOf(player);
    const float left = attack ? attack->CooldownLeft(k) : 0.0f;
    // Rounded up, so 0.2 seconds left still reads "1 s" and the line goes away only when the
    // cooldown has ended.
    if (left > 0.0f) text += "\n" + std::to_string(int(std::ceil(left))) + " s";
    return text;
}

Rect SkillBarC::SlotRect(int k) const {
    const int n = int(skillNames.size());
    const float total = float(n) * slotSize + float(n - 1) * gap;
    const float x = float(Screen::width()) * 0.5f - total * 0.5f + float(k) * (slotSize + gap);
    // Clear of the check key's prompt, which the bottom 65 pixels keep.
    return Rect(x, float(Screen::height()) - slotSize - 72.0f, slotSize, slotSize);
}

void SkillBarC::OnGUI() {
    rpg::CharacterAttack* attack = AttackOf(player);
    if (!attack) return;
    for (int k = 0; k < int(skillNames.size()); ++k) {
        const bool locked = SlotLocked(k);
        const Rect slot = SlotRect(k);
        const bool pictured = size_t(k) < iconNames.size() && !iconNames[size_t(k)].empty();
        if (pictured) {
            if (GUI::Button(slot, std::string()) && !locked) attack->CastSkill(k);
            // The picture, dimmed unless ready; the key in its corner; the name below it; the
            // seconds left or LOCKED across it, each on a dark strip so it reads over any picture.
            const float left = locked ? 0.0f : attack->CooldownLeft(k);
            const bool ready = !locked && left <= 0.0f;
            GUI::DrawTexture(Rect(slot.x + 5.0f, slot.y + 5.0f, slot.width - 10.0f, slot.height - 10.0f),
                             iconNames[size_t(k)],
                             ready ? glm::vec4(1.0f) : glm::vec4(0.45f, 0.45f, 0.5f, 1.0f));
            GUIStyle key{22, Palette::kWhite, true, TextAnchor::UpperLeft};
            GUI::Label(Rect(slot.x + 8.0f, slot.y + 4.0f, 30.0f, 28.0f), std::to_string(k + 1), key);
            // A long name ("Lightning Pounce") takes a smaller size, so that it stays on one line
            // on its strip.
            const bool longName = size_t(k) < skillNames.size() && skillNames[size_t(k)].size() > 14;
            GUIStyle caption{longName ? 10 : 12, Palette::kWhite, true, TextAnchor::MiddleCenter};
            GUI::Box(Rect(slot.x + 4.0f, slot.yMax() - 22.0f, slot.width - 8.0f, 18.0f));
            if (size_t(k) < skillNames.size())
                GUI::Label(Rect(slot.x, slot.yMax() - 22.0f, slot.width, 18.0f), skillNames[size_t(k)],
                           caption);
            if (locked || left > 0.0f) {
                GUIStyle big{locked ? 16 : 26, locked ? Palette::kLockedText : Palette::kWhite, true,
                             TextAnchor::MiddleCenter};
                const Rect band(slot.x + 4.0f, slot.y + slot.height * 0.5f - 18.0f, slot.width - 8.0f, 30.0f);
                GUI::Box(band);
                GUI::Label(band, locked ? "LOCKED" : std::to_string(int(std::ceil(left))) + " s", big);
            }
            continue;
        }
        if (!locked) {
            if (GUI::Button(slot, SlotText(k))) attack->CastSkill(k);
            continue;
        }
        // A locked slot: darkened, with its key and name dim and "LOCKED" bright across its foot.
        std::string text = SlotText(k);
        text.erase(text.rfind("\nLOCKED"));
        const glm::vec4 tint = GUI::color;
        GUI::color = Palette::kLockedTint;
        GUI::Button(slot, text + "\n");
        GUI::color = tint;
        GUIStyle style;
        style.fontSize = 15;
        style.bold = true;
        style.alignment = TextAnchor::MiddleCenter;
        style.textColor = Palette::kLockedText;
        GUI::Label(Rect(slot.x, slot.y + slot.height - 26.0f, slot.width, 22.0f), "LOCKED", style);
    }
}
