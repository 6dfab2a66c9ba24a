// InvokeScheduler: timed and repeating calls of methods registered by name.
#pragma once

#include "engine/core/Object.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Behaviour;

class InvokeScheduler {
public:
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
    const std::vector<Entry*>* OwnedBy(const Behaviour* owner) const;

    std::vector<std::unique_ptr<Entry>> entries_;
    // Each owner's entries (by handle key), so cancelling one owner's calls reads only its own.
    std::unordered_map<uint64_t, std::vector<Entry*>> byOwner_;
};

} // namespace engine
