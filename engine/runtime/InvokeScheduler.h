// InvokeScheduler: timed and repeating calls of methods registered by name.
#pragma once

#include "engine/core/Object.h"
#include "engine/runtime/OwnerIndex.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class FrameProfile;

class InvokeScheduler {
public:
    // Times each call when on (the engine's).
    FrameProfile* profile = nullptr;

    void Add(Behaviour* owner, const std::string& method, double at, float period);
    void Cancel(const Behaviour* owner);
    void Cancel(const Behaviour* owner, const std::string& method);
    bool IsInvoking(const Behaviour* owner) const;
    bool IsInvoking(const Behaviour* owner, const std::string& method) const;
    // Fires every call due at scaled time `now`, each at most once per frame.
    void Run(double now);

private:
    struct Entry {
        // Matched by handle: a new behaviour at a destroyed one's address owns none of its invokes.
        Handle owner;
        std::string method;
        double at;
        float period; // <= 0: once
        bool cancelled = false;
    };
    std::vector<std::unique_ptr<Entry>> entries_;
    OwnerIndex<Entry> byOwner_;
};

} // namespace engine
