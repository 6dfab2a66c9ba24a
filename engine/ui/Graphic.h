// Graphic: a visible UI element (text or image) with a colour, and a target for pointer hits.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
    KES_COMPONENT_TYPE(Graphic, Behaviour)

public:
    static const char* StaticTypeName() { return "Graphic"; }
    const char* GetTypeName() const override { return "Graphic"; }

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    // Whether pointer hits stop at this graphic (and reach the Selectable it belongs to).
    bool raycastTarget = true;

    // Multiplied into `color` when drawn; a Selectable sets it for its state's transition colour.
    glm::vec4 tint() const { return tint_; }
    void SetTint(glm::vec4 t) { tint_ = t; }
    glm::vec4 drawColor() const { return color * tint_; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    // Enabled graphics on active objects under `canvas`, bottom first, leaving out the subtrees of
    // nested canvases that draw as roots of their own.
    static std::vector<Graphic*> InDrawOrder(const Canvas& canvas);

private:
    glm::vec4 tint_{1.0f};
};

} // namespace engine
