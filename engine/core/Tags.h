// Tags and layers: the names objects can be marked with, and 32 layers with masks.
#pragma once

#include <string>
#include <vector>

namespace engine {

class Tags {
public:
    static bool IsDefined(const std::string& tag);
    // Content adds its own tags at start; adding one twice is harmless.
    static void Add(const std::string& tag);
    static std::vector<std::string> All();
};

class LayerMask {
public:
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    // Mask with the bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static constexpr int Everything = ~0;
};

} // namespace engine
