// OwnerIndex: a scheduler's entries listed by their owner's handle, so that stopping or asking
// about one owner reads only that owner's entries, not everyone's.
#pragma once

#include "engine/core/Object.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

template <class Entry> class OwnerIndex {
public:
    void Add(Handle owner, Entry* entry) { lists_[owner.Key()].push_back(entry); }
    void Remove(Handle owner, const Entry* entry) {
        auto owned = lists_.find(owner.Key());
        if (owned == lists_.end()) return;
        std::vector<Entry*>& list = owned->second;
        list.erase(std::remove(list.begin(), list.end(), entry), list.end());
        if (list.empty()) lists_.erase(owned);
    }
    // The owner's entries; null when it has none.
    const std::vector<Entry*>* Find(Handle owner) const {
        auto owned = lists_.find(owner.Key());
        return owned == lists_.end() ? nullptr : &owned->second;
    }

private:
    std::unordered_map<uint64_t, std::vector<Entry*>> lists_;
};

} // namespace engine
