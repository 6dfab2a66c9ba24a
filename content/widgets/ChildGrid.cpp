/*
 * Recomputes each cell from the child order and keeps no layout state, so a removed or hidden
 * child leaves no gap.
 */
#include "content/widgets/ChildGrid.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace content::widgets {

void ChildGrid::LateUpdate() {
    Arrange();
}

void ChildGrid::Arrange() {
    Transform* t = transform();
    const int cols = columns > 0 ? columns : 1;
    int index = 0;
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const int col = index % cols, row = index / cols;
        // Offsets run from the parent's top-left corner with y pointing up, hence the minus: by
        // default index 7 is column 2, row 1, at (220, -110).
        rt->SetRect({0, 1}, {0, 1},
                    {float(col) * (cellSize.x + spacing.x), -float(row) * (cellSize.y + spacing.y)}, cellSize,
                    {0, 1});
        ++index;
    }
}

} // namespace content::widgets
