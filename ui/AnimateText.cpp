/*
 * Moves characters from wordComplete to showText, using i as the position and begin as the running
 * flag. StartAnimate resets this state for a new page, Update advances it on a timer, and DoneText
 * either fills in the rest or passes control to the source. Without a label, Update does nothing
 * and reads no keys.
 */
#include "ui/AnimateText.h"

#include "engine/input/Input.h"
#include "engine/runtime/Time.h"

using namespace engine;

void AnimateText::RegisterMethods(MethodTable& table) {
    table.Add("StartAnimate", &AnimateText::StartAnimate);
    table.Add("DoneText", &AnimateText::DoneText);
    table.Add("Baga", &AnimateText::Baga);
    table.Add("DelayNextPage", &AnimateText::DelayNextPage);
}

void AnimateText::TakeLabel() {
    if (!textUI)
        if (auto* label = GetComponent<Text>()) textUI = label;
}

void AnimateText::Start() {
    TakeLabel();
    begin = true;
}

void AnimateText::StartAnimate(std::string strComplete) {
    TakeLabel();
    i = 0;
    begin = true;
    wordComplete = std::move(strComplete);
    showText.clear();
}

void AnimateText::DoneText() {
    if (begin) {
        showText = wordComplete;
        if (textUI) textUI->SetText(showText);
        begin = false;
    } else if (source) {
        source->FinishDialogue();
    }
}

void AnimateText::Baga() {
    StartCoroutine(DelayNextPage());
}

Routine AnimateText::DelayNextPage() {
    Time::SetTimeScale(1.0f);
    co_await Wait(1.5f);
    begin = false;
}

void AnimateText::Update() {
    if (!textUI) return;
    if (Input::GetKeyDown("e") || Input::GetKeyDown(KeyCode::Return) || Input::GetButtonDown("Fire1") ||
        Input::GetButtonDown("Jump"))
        DoneText();
    if (!begin) return;
    // A frame either adds time or shows one character, so long frames never show several at once.
    // An empty page ends at its first tick.
    if (wait >= delay) {
        if (!wordComplete.empty() && i < int(wordComplete.size())) showText += wordComplete[size_t(i++)];
        wait = 0.0f;
        if (i >= int(wordComplete.size())) begin = false;
    } else {
        wait += Time::unscaledDeltaTime();
    }
    textUI->SetText(showText);
}
