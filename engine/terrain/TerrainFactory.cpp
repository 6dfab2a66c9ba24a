/*
 * Turns the plain arrays of a generated terrain into a TerrainData and places it in the scene.
 * CreateData copies the heights and weights across and gives each layer a name, texture and tint;
 * CreateTerrainObject then hands that data to the Terrain and TerrainCollider of a new object. The
 * layer index ties the parts together, as weights, tints and texture names are looked up by the
 * same number.
 */
#include "engine/terrain/TerrainFactory.h"

#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainCollider.h"

#include <cstdint>

namespace engine {

glm::vec4 TerrainFactory::LayerTint(int layer) {
    switch (layer) {
    case LayerGrass:
        return {0.36f, 0.52f, 0.25f, 1.0f};
    case LayerMeadow:
        return {0.55f, 0.62f, 0.30f, 1.0f};
    case LayerDirt:
        return {0.47f, 0.38f, 0.27f, 1.0f};
    case LayerRock:
        return {0.50f, 0.49f, 0.47f, 1.0f};
    case LayerSand:
        return {0.78f, 0.72f, 0.52f, 1.0f};
    default:
        return {0.5f, 0.5f, 0.5f, 1.0f};
    }
}

// Textures are shared by name, so a second terrain reuses those of the first; indexes outside the
// generated layers share "Terrain ?".
Texture2D* TerrainFactory::LayerTexture(int layer) {
    std::string name = std::string("Terrain ") + TerrainGenerator::LayerName(layer);
    if (Texture2D* existing = Texture2D::Find(name)) return existing;
    // A speckled swatch of the layer's colour; the ground's identity is the object, not the pixels.
    const int n = 32;
    glm::vec4 tint = LayerTint(layer);
    std::vector<uint8_t> px(size_t(n) * n * 4);
    uint32_t h = 2166136261u ^ uint32_t(layer);
    for (int i = 0; i < n * n; ++i) {
        h = (h ^ uint32_t(i)) * 16777619u;
        // The low byte scales the tint from 0.85 (0) to 1.15 (255), so a bright channel could pass
        // 1 and is capped before the cast.
        float k = 0.85f + 0.3f * float(h & 0xff) / 255.0f;
        for (int c = 0; c < 3; ++c)
            px[size_t(i) * 4 + c] = uint8_t(std::min(1.0f, tint[c] * k) * 255.0f);
        px[size_t(i) * 4 + 3] = 255;
    }
    return Texture2D::Register(std::make_unique<Texture2D>(name, n, n, std::move(px)));
}

std::shared_ptr<TerrainData> TerrainFactory::CreateData(const GeneratedTerrain& g) {
    auto data = std::make_shared<TerrainData>();
    data->name = "Generated Terrain " + std::to_string(g.seed);
    // Resolution goes first, because changing it resets the heights to 0 and would wipe those set
    // below.
    data->SetHeightmapResolution(g.settings.heightmapResolution);
    data->SetSize(g.settings.size);
    data->SetHeights(g.heights);
    // The push order makes position l in this list match weight l of each alphamap cell.
    std::vector<TerrainLayer> layers;
    for (int l = 0; l < LayerCount; ++l) {
        TerrainLayer layer;
        layer.name = TerrainGenerator::LayerName(l);
        layer.diffuseTexture = LayerTexture(l);
        layer.tint = LayerTint(l);
        layers.push_back(layer);
    }
    data->SetTerrainLayers(layers);
    data->SetAlphamapResolution(g.settings.alphamapResolution);
    Alphamap all{g.settings.alphamapResolution, g.settings.alphamapResolution, LayerCount, g.alphamaps};
    data->SetAlphamaps(0, 0, all);
    return data;
}

GameObject* TerrainFactory::CreateTerrainObject(const std::string& name, std::shared_ptr<TerrainData> data,
                                                const Vector3& position, int layer) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    go->SetLayer(layer);
    go->AddComponent<Terrain>()->terrainData = data;
    go->AddComponent<TerrainCollider>()->terrainData = data;
    return go;
}

} // namespace engine
