#include "engine/render/QualitySettings.h"

#include "engine/platform/Debug.h"

#include <algorithm>

namespace engine {

namespace {
int g_level = 2;
}

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> table{
        {"Low", false, 0, 0.0f, 150.0f, 0},
        {"Medium", false, 0, 0.0f, 300.0f, 2},
        {"High", true, 2048, 60.0f, 600.0f, 4},
    };
    return table;
}

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (auto& l : levels())
        out.push_back(l.name);
    return out;
}

int QualitySettings::GetQualityLevel() {
    return g_level;
}

void QualitySettings::SetQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    const int last = int(levels().size()) - 1;
    int clamped = std::clamp(index, 0, last);
    if (clamped != index) Debug::LogWarning("Quality level {} does not exist; using {}", index, clamped);
    if (clamped != g_level) Debug::Log("Quality level: {}", levels()[size_t(clamped)].name);
    g_level = clamped;
}

const QualityLevel& QualitySettings::current() {
    return levels()[size_t(g_level)];
}

} // namespace engine
