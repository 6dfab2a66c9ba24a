// Per-class table of methods callable by name: SendMessage, Invoke and StartCoroutine("Name").
#pragma once

#include "engine/core/Routine.h"

#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace engine {

class Component;

// Starts a routine returned by a method called by name; defined with Behaviour.
void StartRoutineByMessage(Component& self, Routine routine);
// Reports an argument that cannot be converted to a method's parameter type.
void ReportMessageArgumentMismatch(const Component& self, const std::string& method);

namespace detail {
// Returns by value: a parameter declared `const std::string&` must not bind to a temporary made here.
template <class T> std::decay_t<T> MessageArgAs(const std::any& arg, bool& ok) {
    using D = std::decay_t<T>;
    ok = true;
    if constexpr (std::is_arithmetic_v<D>) {
        if (auto p = std::any_cast<int>(&arg)) return D(*p);
        if (auto p = std::any_cast<float>(&arg)) return D(*p);
        if (auto p = std::any_cast<double>(&arg)) return D(*p);
        if (auto p = std::any_cast<bool>(&arg)) return D(*p);
        if (auto p = std::any_cast<long>(&arg)) return D(*p);
        if (auto p = std::any_cast<unsigned>(&arg)) return D(*p);
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto p = std::any_cast<std::string>(&arg)) return *p;
        if (auto p = std::any_cast<const char*>(&arg)) return std::string(*p);
    } else {
        if (auto p = std::any_cast<D>(&arg)) return *p;
    }
    ok = false;
    return D{};
}
} // namespace detail

class MethodTable {
public:
    using Thunk = std::function<void(Component& self, const std::any& arg)>;

    explicit MethodTable(const MethodTable* parent = nullptr) : parent_(parent) {}

    // Registers `fn` under `name`. Methods take no argument or one; a method returning Routine is
    // started as a routine of the receiving behaviour.
    template <class C, class R, class... A> void Add(const std::string& name, R (C::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1, "methods called by name take at most one argument");
        entries_[name] = [fn, name](Component& self, const std::any& arg) {
            C& target = static_cast<C&>(self);
            if constexpr (sizeof...(A) == 0) {
                (void)arg;
                Finish<R>(self, [&] { return (target.*fn)(); });
            } else {
                bool ok = true;
                auto value = detail::MessageArgAs<A...>(arg, ok);
                if (!ok) {
                    ReportMessageArgumentMismatch(self, name);
                    return;
                }
                Finish<R>(self, [&] { return (target.*fn)(std::move(value)); });
            }
        };
    }

    const Thunk* Find(const std::string& name) const {
        for (const MethodTable* t = this; t; t = t->parent_) {
            auto it = t->entries_.find(name);
            if (it != t->entries_.end()) return &it->second;
        }
        return nullptr;
    }

    template <class Class, class Base> static MethodTable Build() {
        MethodTable table(&Base::StaticMethods());
        if (&Class::RegisterMethods != &Base::RegisterMethods) Class::RegisterMethods(table);
        return table;
    }

private:
    template <class R, class F> static void Finish(Component& self, F&& call) {
        if constexpr (std::is_same_v<R, Routine>) {
            StartRoutineByMessage(self, call());
        } else {
            call();
        }
    }

    const MethodTable* parent_;
    std::unordered_map<std::string, Thunk> entries_;
};

} // namespace engine
