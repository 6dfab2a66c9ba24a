// HuntHud: the parts of the mission HUD that follow the hunt as it goes: the four skill buttons
// (locked, cooling down with the seconds left, or ready; keys 1 to 4 do the same), the experience
// bar and level following the player record, and a short notice when a level is gained.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

class HuntHud final : public engine::Behaviour {
    KES_COMPONENT(HuntHud, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    std::vector<engine::Ref<engine::Button>> skillButtons;
    std::vector<engine::Ref<engine::Text>> skillLabels;
    // Each button's picture (dimmed unless ready) and the shade that shrinks as it cools down.
    std::vector<engine::Ref<engine::Image>> skillIcons;
    std::vector<engine::Ref<engine::Image>> skillShades;
    // The skills' names, as the skill panel and the free-roam bar show them.
    std::vector<std::string> skillNames;
    engine::Ref<engine::Text> levelUpNotice;
    // Copied onto the player's animal when a level is gained.
    engine::Ref<engine::GameObject> levelUpEffect;
    float noticeSeconds = 3.0f;

    void Start() override;
    void Update() override;
    // A skill button: uses the player's skill `index`.
    void UseSkill(int index);

private:
    void FollowRecord();
    int level_ = -1, xp_ = -1, required_ = -1;
    float noticeUntil_ = 0.0f;
};
