/*
 * Holds UTF-8 text and tracks whether it is being edited. SetText, typing and Backspace all pass
 * through Assign, which applies the limit, refreshes the visuals and notifies. A click or submit
 * starts the edit; losing the selection or being disabled ends it and fires onEndEdit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSelection.h"

namespace engine {

namespace {

bool IsContinuationByte(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Keeps the first `limit` code points of `s`.
void LimitCodePoints(std::string& s, int limit) {
    // Zero or a negative limit means no limit.
    if (limit <= 0) return;
    int count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuationByte(static_cast<unsigned char>(s[i]))) continue;
        // Cuts only at a lead byte, so no character is split: limit 1 on the bytes C3 A9 61 keeps
        // the first two.
        if (count == limit) {
            s.resize(i);
            return;
        }
        ++count;
    }
}

} // namespace

void InputField::SetText(std::string value) {
    Assign(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Assign(std::move(value), false);
}

void InputField::Assign(std::string value, bool notify) {
    LimitCodePoints(value, characterLimit);
    // Compared after the cut, so typing into a full field notifies nobody.
    if (value == text_) return;
    text_ = std::move(value);
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::AppendText(const std::string& utf8) {
    std::string typed;
    // The cast matters: where char is signed, bytes from 0x80 up would be negative and be dropped
    // as control characters.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) typed.push_back(c);
    if (!typed.empty()) SetText(text_ + typed);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    size_t end = text_.size() - 1;
    while (end > 0 && IsContinuationByte(static_cast<unsigned char>(text_[end])))
        --end;
    SetText(text_.substr(0, end));
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) return;
    if (UiSelection* es = UiSelection::Current(); es && es->currentSelectedGameObject() != gameObject())
        es->SetSelectedGameObject(gameObject());
    isFocused_ = true;
}

void InputField::DeactivateInputField() {
    if (!isFocused_) return;
    // Cleared first, so a handler that ends the edit again returns at once instead of recursing.
    isFocused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Start() {
    UpdateVisuals();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick() {
    ActivateInputField();
}

ClickResult InputField::OnSubmit() {
    if (!IsInteractable()) return {false, "input field \"" + gameObject()->name + "\" is not interactable"};
    ActivateInputField();
    return {true, {}};
}

void InputField::UpdateVisuals() {
    if (Text* t = textComponent.get()) t->text = text_;
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
}

} // namespace engine
