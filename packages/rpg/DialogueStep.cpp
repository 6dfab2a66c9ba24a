#include "packages/rpg/DialogueStep.h"

#include "engine/runtime/Time.h"
#include "engine/ui/Text.h"

namespace rpg {

void DialogueStep::RegisterMethods(engine::MethodTable& table) {
    table.Add("FinishDialogue", &DialogueStep::FinishDialogue);
}

const std::string& DialogueStep::pageText() const {
    static const std::string none;
    return isRunning() && page_ < int(pages.size()) ? pages[size_t(page_)] : none;
}

void DialogueStep::Begin() {
    if (pages.empty()) {
        GoOn();
        return;
    }
    page_ = 0;
    if (window) window->SetActive(true);
    if (speakerObject)
        if (auto* label = speakerObject->GetComponent<engine::Text>()) label->SetText(speaker);
    if (pauseTime) {
        resumeScale_ = engine::Time::timeScale() > 0.0f ? engine::Time::timeScale() : 1.0f;
        engine::Time::SetTimeScale(0.0f);
    }
    // The first page starts typing in the next frame, so the key press that opened the dialogue
    // does not also complete its first page.
    StartCoroutine(FirstPage());
}

engine::Routine DialogueStep::FirstPage() {
    co_await engine::NextFrame();
    if (isRunning() && page_ == 0) ShowPage();
}

void DialogueStep::ShowPage() {
    if (textObject) textObject->SendMessage("StartAnimate", pages[size_t(page_)]);
}

void DialogueStep::FinishDialogue() {
    if (!isRunning()) return;
    if (++page_ < int(pages.size())) {
        ShowPage();
        return;
    }
    Close();
}

void DialogueStep::Close() {
    // The label's "Baga" lets time run again and ends its typing a moment later.
    if (textObject) textObject->SendMessage("Baga");
    if (pauseTime && engine::Time::timeScale() == 0.0f) engine::Time::SetTimeScale(resumeScale_);
    if (window) window->SetActive(false);
    GoOn();
}

} // namespace rpg
