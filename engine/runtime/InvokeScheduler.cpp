/*
 * Holds timed calls and fires those that are due, looking each method up by name on its owner.
 * entries_ owns the entries, and byOwner_ points at the same ones for questions about a single
 * owner. Cancelling only sets a flag; Run takes flagged entries out of both after its loop, so the
 * methods it calls may add and cancel entries.
 */
#include "engine/runtime/InvokeScheduler.h"

#include "engine/runtime/FrameProfile.h"

#include "engine/core/Behaviour.h"
#include "engine/platform/Debug.h"
#include "engine/runtime/TimeState.h"

#include <algorithm>

namespace engine {

void InvokeScheduler::Add(Behaviour* owner, const std::string& method, double at, float period) {
    entries_.push_back(std::make_unique<Entry>(Entry{owner->handle(), method, at, period}));
    byOwner_.Add(owner->handle(), entries_.back().get());
}

void InvokeScheduler::Cancel(const Behaviour* owner) {
    if (auto* owned = byOwner_.Find(owner->handle()))
        for (Entry* e : *owned)
            e->cancelled = true;
}

void InvokeScheduler::Cancel(const Behaviour* owner, const std::string& method) {
    if (auto* owned = byOwner_.Find(owner->handle()))
        for (Entry* e : *owned)
            if (e->method == method) e->cancelled = true;
}

bool InvokeScheduler::IsInvoking(const Behaviour* owner) const {
    auto* owned = byOwner_.Find(owner->handle());
    return owned && std::any_of(owned->begin(), owned->end(), [](const Entry* e) { return !e->cancelled; });
}

bool InvokeScheduler::IsInvoking(const Behaviour* owner, const std::string& method) const {
    auto* owned = byOwner_.Find(owner->handle());
    return owned && std::any_of(owned->begin(), owned->end(),
                                [&](const Entry* e) { return !e->cancelled && e->method == method; });
}

void InvokeScheduler::Run(double now) {
    // Entries added by the calls below wait for a later frame.
    const size_t n = entries_.size();
    // Goes by index because a called method may Add, which can reallocate entries_ and break
    // iterators.
    for (size_t i = 0; i < n; ++i) {
        if (entries_[i]->cancelled || entries_[i]->at > now + TimeState::slack) continue;
        auto* owner = static_cast<Behaviour*>(ObjectRegistry::Resolve(entries_[i]->owner));
        if (!owner) {
            entries_[i]->cancelled = true;
            continue;
        }
        const std::string method = entries_[i]->method;
        // The entry is updated before the call, so inside its own method a one-time invoke no
        // longer counts as invoking, and a repeating one can cancel itself.
        if (entries_[i]->period > 0.0f) {
            // Counts from the due time, not from `now`, so late frames cause no drift: due at 1.0
            // with period 0.5 and fired at 1.02, it is next due at 1.5.
            entries_[i]->at += entries_[i]->period;
        } else {
            entries_[i]->cancelled = true;
        }
        const MethodTable::Thunk* thunk = owner->Methods().Find(method);
        if (!thunk) {
            Debug::LogError(
                fmt::format("Invoke: {} has no method named \"{}\"", owner->GetTypeName(), method));
            // Drops all of the owner's entries with this name, so a repeating one does not log the
            // error every period.
            Cancel(owner, method);
            continue;
        }
        try {
            if (profile && profile->enabled()) [[unlikely]] {
                ProfiledCall timed(*profile, owner->GetTypeName(), method.c_str());
                (*thunk)(*owner, {});
            } else {
                (*thunk)(*owner, {});
            }
        } catch (const std::exception& ex) {
            Debug::LogError(fmt::format("Invoke {}.{} failed: {}", owner->GetTypeName(), method, ex.what()));
        }
    }
    auto gone = [](const std::unique_ptr<Entry>& e) { return e->cancelled; };
    // The index goes first: it holds raw pointers to entries that the erase below frees.
    for (auto& e : entries_)
        if (gone(e)) byOwner_.Remove(e->owner, e.get());
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), gone), entries_.end());
}

} // namespace engine
