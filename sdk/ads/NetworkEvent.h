// NetworkEvent: an ad network's event. Handlers are added on the main thread and raised on the
// network thread, so they must not touch game state themselves: they hand it over. Copies share
// one list of handlers, so a task raising a copy stays safe after the ad object has gone.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace sdk {

template <class... Args> class NetworkEvent {
public:
    void Add(std::function<void(Args...)> handler) {
        std::lock_guard lock(list_->mutex);
        list_->handlers.push_back(std::move(handler));
    }
    void Clear() {
        std::lock_guard lock(list_->mutex);
        list_->handlers.clear();
    }
    void Raise(Args... args) const {
        std::vector<std::function<void(Args...)>> snapshot;
        {
            std::lock_guard lock(list_->mutex);
            snapshot = list_->handlers;
        }
        for (auto& h : snapshot)
            h(args...);
    }
    size_t count() const {
        std::lock_guard lock(list_->mutex);
        return list_->handlers.size();
    }

private:
    struct List {
        std::mutex mutex;
        std::vector<std::function<void(Args...)>> handlers;
    };
    std::shared_ptr<List> list_ = std::make_shared<List>();
};

} // namespace sdk
