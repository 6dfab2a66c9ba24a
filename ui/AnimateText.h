// AnimateText: types a page of text into a label one character at a time, on real time so it goes
// on while the game is paused. The first press of a continue key ("e", Return, Fire1, Jump)
// completes the page; the next one tells the dialogue that opened it to go on.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "packages/rpg/DialogueStep.h"

#include <string>

class AnimateText final : public engine::Behaviour {
    KES_COMPONENT(AnimateText, engine::Behaviour)
public:
    static void RegisterMethods(engine::MethodTable& table);

    engine::Ref<rpg::DialogueStep> source;
    engine::Ref<engine::Text> textUI;
    // Seconds per character.
    float delay = 0.05f;
    std::string wordComplete;

    void Start() override;
    void Update() override;

    void StartAnimate(std::string strComplete);
    void DoneText();
    void Baga();
    engine::Routine DelayNextPage();

    bool typing() const { return begin; }
    const std::string& shown() const { return showText; }

private:
    void TakeLabel();
    float wait = 0.0f;
    bool begin = false;
    std::string showText;
    int i = 0;
};
