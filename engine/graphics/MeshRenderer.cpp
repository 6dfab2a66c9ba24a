/*
 * Keeps one list of pointers to the live MeshRenderers, which both constructors join and the
 * destructor leaves, so all() can hand it out without searching scenes.
 */
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

namespace {
std::vector<MeshRenderer*>& registry() {
    static std::vector<MeshRenderer*> r;
    return r;
}
} // namespace

MeshRenderer::MeshRenderer() {
    registry().push_back(this);
}

// A new field must be added to this list by hand, or copies fall back to its default.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour(other), mesh(other.mesh), color(other.color), castShadows(other.castShadows),
      receiveShadows(other.receiveShadows), renderQueue(other.renderQueue) {
    registry().push_back(this);
}

MeshRenderer::~MeshRenderer() {
    auto& r = registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

bool MeshRenderer::isVisible() const {
    GameObject* go = gameObject();
    return mesh && !mesh->indices.empty() && enabled() && go && go->activeInHierarchy() && go->scene() &&
           go->scene()->isRuntime() && !isBeingDestroyed();
}

// This is the live list: creating or destroying a renderer while looping over it invalidates the
// iterators.
const std::vector<MeshRenderer*>& MeshRenderer::all() {
    return registry();
}

} // namespace engine
