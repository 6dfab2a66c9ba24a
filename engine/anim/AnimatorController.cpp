/*
 * Builds and searches the lists of a controller. Transitions and the Animator's runtime arrays
 * refer to entries by index, so the order of insertion matters.
 */
#include "engine/anim/AnimatorController.h"

namespace engine {

int AnimatorController::AddParameter(const std::string& paramName, AnimatorParameterType type,
                                     float defaultValue) {
    parameters.push_back({paramName, type, defaultValue});
    return int(parameters.size()) - 1;
}

int AnimatorController::AddState(const std::string& stateName, AnimationClip* clip, int layer, float speed) {
    // Missing layers are created up to the index: asking for layer 2 on a new controller adds
    // "Layer 1" and "Layer 2". The index must not be negative.
    while (int(layers.size()) <= layer) {
        AnimatorLayer added;
        added.name = "Layer " + std::to_string(layers.size());
        layers.push_back(std::move(added));
    }
    layers[size_t(layer)].states.push_back({stateName, clip, speed});
    return int(layers[size_t(layer)].states.size()) - 1;
}

AnimatorTransition& AnimatorController::AddTransition(int from, int to,
                                                      std::vector<AnimatorCondition> conditions, int layer) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.conditions = std::move(conditions);
    // Unlike AddState, this does not create layers; a missing one throws std::out_of_range.
    layers.at(size_t(layer)).transitions.push_back(std::move(t));
    // The caller can set duration or exit time through this reference, but adding another
    // transition to the layer may invalidate it.
    return layers[size_t(layer)].transitions.back();
}

// With duplicate names the first entry wins.
int AnimatorController::FindParameter(const std::string& paramName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == paramName) return int(i);
    return -1;
}

int AnimatorController::FindState(const std::string& stateName, int layer) const {
    if (layer < 0 || layer >= int(layers.size())) return -1;
    const auto& states = layers[size_t(layer)].states;
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return int(i);
    return -1;
}

} // namespace engine
