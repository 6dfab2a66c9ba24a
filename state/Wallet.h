// Wallet<Manager>: the one implementation behind the coin and the diamond wallet. The preference
// store holds the balance of record: a wallet loads it when created and writes every change through
// at once. Every change starts from the stored balance and reaches every live wallet of the same
// currency, so two wallets alive at once never lose each other's changes and every label subscribed
// to either stays right. Additions saturate at the largest balance instead of wrapping.
//
// Manager supplies: `static int Stored()` and `static void Store(int)` (its preference),
// `int& Held()` (its in-memory balance) and `engine::Event<int>& Changed()` (its change event).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

template <class Manager> class Wallet : public engine::Behaviour {
public:
    // `balance` + `amount`, held within the range of a balance.
    static int Added(int balance, int amount) {
        const int64_t sum = int64_t(balance) + int64_t(amount);
        return int(
            std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }

    void Awake() override {
        self().Held() = Manager::Stored();
        std::erase_if(live_, [](const engine::Ref<Manager>& w) { return !w; });
        live_.push_back(&self());
    }

    void OnDestroy() override {
        std::erase_if(live_, [this](const engine::Ref<Manager>& w) { return !w || w.get() == &self(); });
    }

protected:
    int Balance() const { return Manager::Stored(); }

    // Stores the balance, then raises the change event of every live wallet of the currency, this
    // one first; raised even when the value did not change.
    void SetBalance(int value) {
        Manager::Store(value);
        Receive(self(), value);
        // Snapshot: a handler may create or destroy wallets.
        const std::vector<engine::Ref<Manager>> wallets = live_;
        for (const engine::Ref<Manager>& wallet : wallets)
            if (Manager* other = wallet.get(); other && other != &self()) Receive(*other, value);
    }

    void AddBalance(int amount) { SetBalance(Added(Balance(), amount)); }

    void RaiseChanged() { self().Changed().Invoke(self().Held()); }

private:
    Manager& self() { return static_cast<Manager&>(*this); }
    const Manager& self() const { return static_cast<const Manager&>(*this); }

    static void Receive(Manager& wallet, int value) {
        wallet.Held() = value;
        wallet.Changed().Invoke(value);
    }

    static inline std::vector<engine::Ref<Manager>> live_;
};
