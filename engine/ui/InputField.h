// InputField: editable single-line text. A click focuses it; while focused, the window's text
// input appends to it and Backspace removes the last character; Return, Escape or moving the
// selection away ends the edit.
#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

#include <string>

namespace engine {

class Text;

class InputField : public Selectable {
    KES_COMPONENT(InputField, Selectable)
public:
    // Maximum length in characters (UTF-8 code points); 0 is no limit.
    int characterLimit = 0;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // Shows the text.
    Ref<Text> textComponent;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Cut to characterLimit; raises onValueChanged when the text changes.
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);
    // Typed text; control characters are dropped.
    void AppendText(const std::string& utf8);
    // Removes the last character.
    void Backspace();

    bool isFocused() const { return isFocused_; }
    void ActivateInputField();
    // Ends the edit, raising onEndEdit, if focused.
    void DeactivateInputField();

    void Start() override;
    void OnDisable() override;
    void OnPointerClick() override;
    ClickResult OnSubmit() override;

private:
    void Assign(std::string value, bool notify);
    void UpdateVisuals();
    std::string text_;
    bool isFocused_ = false;
};

} // namespace engine
