#include "content/widgets/UiBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/runtime/Objects.h"

using namespace engine;

namespace content::widgets {

GameObject* MakeCanvasRoot(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(5);
    go->AddComponent<RectTransform>();
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->referenceResolution = {1280.0f, 720.0f};
    scaler->matchWidthOrHeight = 0.5f;
    return go;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = MakeCanvasRoot(name, sortingOrder);
    if (!FindObjectOfType<EventSystem>(true)) GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    return go;
}

RectTransform* Place(GameObject* go, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                     glm::vec2 size, glm::vec2 pivot) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetRect(anchorMin, anchorMax, position, size, pivot);
    return rt;
}

void Stretch(GameObject* go) {
    auto* rt = go->GetComponent<RectTransform>();
    if (!rt) rt = go->AddComponent<RectTransform>();
    rt->SetAnchorsStretch();
}

GameObject* Panel(const std::string& name, Transform* parent, glm::vec4 color) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(5);
    go->AddComponent<RectTransform>();
    go->AddComponent<Image>()->color = color;
    return go;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, int fontSize,
            glm::vec4 color) {
    GameObject* go = GameObject::Create(name, parent);
    go->SetLayer(5);
    go->AddComponent<RectTransform>();
    auto* label = go->AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->alignment = TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& caption, glm::vec4 color) {
    GameObject* go = Panel(name, parent, color);
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = go->GetComponent<Image>();
    if (!caption.empty()) {
        Text* label = Label("Text", go->transform(), caption, 24);
        Stretch(label->gameObject());
    }
    return button;
}

Slider* Bar(const std::string& name, Transform* parent, float minValue, float maxValue, glm::vec4 fillColor) {
    GameObject* go = Panel(name, parent, {0.1f, 0.1f, 0.1f, 0.8f});
    GameObject* area = GameObject::Create("Fill Area", go->transform());
    area->SetLayer(5);
    Stretch(area);
    GameObject* fill = Panel("Fill", area->transform(), fillColor);
    Stretch(fill);
    auto* slider = go->AddComponent<Slider>();
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->interactable = false;
    slider->SetValueWithoutNotify(minValue);
    return slider;
}

} // namespace content::widgets
