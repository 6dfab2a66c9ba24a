/*
 * Builds the Bullet collision shape of a terrain from its height samples. The shape, its key and
 * its origin all read the same TerrainData through data(), and the key carries that data's
 * version, so edited heights give a different key. CreateShape and shapeOrigin must work out the
 * same height bounds, or the surface would sit too high or too low.
 */
#include "engine/terrain/TerrainCollider.h"

#include "engine/terrain/Terrain.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

namespace engine {

namespace {
// A base listed before the Bullet shape, so the samples exist before its constructor takes their
// pointer and outlive its destructor.
struct HeightBuffer {
    std::vector<float> heights;
};

// The heightfield reads its samples from memory it does not own; this keeps them with it.
struct OwningHeightfield final : HeightBuffer, btHeightfieldTerrainShape {
    OwningHeightfield(std::vector<float> h, int res, float lo, float hi)
        : HeightBuffer{std::move(h)},
          btHeightfieldTerrainShape(res, res, heights.data(), btScalar(lo), btScalar(hi), 1, false) {}
};
} // namespace

const TerrainData* TerrainCollider::data() const {
    if (terrainData) return terrainData.get();
    Terrain* t = gameObject() ? GetComponent<Terrain>() : nullptr;
    return t ? t->terrainData.get() : nullptr;
}

Collider::ShapeKey TerrainCollider::shapeKey(const Vector3&) const {
    const TerrainData* d = data();
    if (!d) return {};
    // A float holds whole numbers exactly only up to 2^24, so the version is split: 16777217
    // becomes 1 and 1, where a single float would round it to 16777216.
    return {float(d->version() & 0xffffff),
            float(d->version() >> 24),
            float(d->heightmapResolution()),
            d->size().x,
            d->size().y,
            d->size().z,
            float(reinterpret_cast<uintptr_t>(d) & 0xffffff),
            1.0f};
}

std::unique_ptr<btCollisionShape> TerrainCollider::CreateShape(const Vector3&) const {
    const TerrainData* d = data();
    if (!d) return nullptr;
    const int res = d->heightmapResolution();
    std::vector<float> world(d->heights().size());
    for (size_t i = 0; i < world.size(); ++i)
        world[i] = d->heights()[i] * d->size().y;
    // The margin keeps the range from being empty on flat ground: all heights at 0 give 0 to
    // 0.001.
    float lo = d->minHeight(), hi = std::max(d->maxHeight(), d->minHeight() + 1e-3f);
    auto shape = std::make_unique<OwningHeightfield>(std::move(world), res, lo, hi);
    Vector3 s = d->heightmapScale();
    // The samples are already multiplied by the terrain's height, so only x and z are scaled, from
    // one unit per sample to the real spacing.
    shape->setLocalScaling(btVector3(s.x, 1.0f, s.z));
    shape->buildAccelerator();
    return shape;
}

// Bullet centres a heightfield on the middle of its bounds; the terrain's origin is its corner.
Vector3 TerrainCollider::shapeOrigin(const Vector3&) const {
    const TerrainData* d = data();
    if (!d) return Vector3(0.0f);
    float hi = std::max(d->maxHeight(), d->minHeight() + 1e-3f);
    return {d->size().x * 0.5f, (d->minHeight() + hi) * 0.5f, d->size().z * 0.5f};
}

} // namespace engine
