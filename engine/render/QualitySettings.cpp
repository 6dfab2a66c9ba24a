#include "engine/render/QualitySettings.h"

#include "engine/platform/Debug.h"

#include <algorithm>

namespace engine {

namespace {
// An index into levels(), so 2 starts on High; reordering the table changes what it means.
int g_level = 2;
float g_renderScale = 0.0f; // auto
bool g_software = false;
} // namespace

const std::vector<QualityLevel>& QualitySettings::levels() {
    static const std::vector<QualityLevel> table{
        // name, shadows, shadow map, shadow reach, draw distance, samples, samples on software,
        // edge smoothing without samples and the largest scene it smooths, render scale (auto's
        // start), its lowest, frame time aimed for, soft particles
        {"Low", false, 0, 0.0f, 150.0f, 0, false, false, 0, 1.0f, 0.5f, 1.0f / 90.0f, false},
        {"Medium", false, 0, 0.0f, 300.0f, 2, false, true, 1280 * 800, 1.0f, 0.5f, 1.0f / 60.0f, true},
        {"High", true, 1024, 45.0f, 600.0f, 4, false, true, 0, 1.0f, 0.6f, 1.0f / 60.0f, true},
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

// Needs no bounds check because SetQualityLevel() is the one place that writes g_level, and it
// clamps.
const QualityLevel& QualitySettings::current() {
    return levels()[size_t(g_level)];
}

float QualitySettings::renderScaleSetting() {
    return g_renderScale;
}

void QualitySettings::SetRenderScaleSetting(float scale) {
    if (!(scale > 0.0f)) {
        g_renderScale = 0.0f; // auto (also for NaN)
        return;
    }
    // 0.3 is raised to 0.5 and 1.5 lowered to 1, while 0 or -1 has already selected auto above.
    g_renderScale = std::clamp(scale, kMinRenderScale, 1.0f);
}

bool QualitySettings::softwareRenderer() {
    return g_software;
}

void QualitySettings::SetSoftwareRenderer(bool software) {
    g_software = software;
}

int QualitySettings::effectiveAntiAliasing() {
    const QualityLevel& q = current();
    // On High this gives 4 samples on a GPU and 0 on a software rasterizer.
    return g_software && !q.antiAliasingOnSoftware ? 0 : q.antiAliasing;
}

} // namespace engine
