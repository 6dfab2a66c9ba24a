// Guarded: runs a call from the frame loop so that an exception it throws is logged as
// "<what> failed: <reason>" and the frame goes on. The description is built only on failure, so
// guarding a per-frame call costs nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/platform/Debug.h"

#include <exception>
#include <string>

namespace engine {

// `describe` returns what was being done ("Building scene \"Level1\"").
template <class Describe, class F> bool Guarded(Describe&& describe, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& ex) {
        Debug::LogError(fmt::format("{} failed: {}", std::string(describe()), ex.what()));
        return false;
    }
}

// A lifecycle or message call of a component: "<Type>.<what> failed: <reason>".
template <class F> bool Guarded(const Component* component, const char* what, F&& call) {
    return Guarded([&] { return fmt::format("{}.{}", component->GetTypeName(), what); }, call);
}

} // namespace engine
