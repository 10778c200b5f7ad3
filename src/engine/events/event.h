// A list of delegates that is safe to change, and to destroy, while it is being raised.
#pragma once

#include "engine/events/delegate.h"

#include <memory>
#include <utility>
#include <vector>

namespace Mevo {

/// Raising calls the handlers that were subscribed when the raise began, in order, skipping those whose receiver is
/// gone. A subscription ends with its receiver, so no destructor needs to unsubscribe.
template <class... Args>
class Event {
public:
    using Handler = Delegate<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribing the same handler twice calls it twice.
    void Subscribe(Handler handler) {
        if (!handler) return;
        auto& handlers = Writable();
        if (handlers.size() == handlers.capacity())
            std::erase_if(handlers, [](const Handler& each) { return !each.IsAlive(); });
        handlers.push_back(std::move(handler));
    }
    template <class T, class F>
    void Subscribe(T* receiver, F methodOrClosure) {
        Subscribe(Handler(receiver, std::move(methodOrClosure)));
    }

    /// Removes the latest equal subscription, if there is one.
    void Unsubscribe(const Handler& handler) {
        for (auto index = _handlers ? std::ssize(*_handlers) : 0; index-- > 0;) {
            if ((*_handlers)[index] != handler) continue;
            auto& handlers = Writable();
            handlers.erase(handlers.begin() + index);
            return;
        }
    }
    template <class T, class F>
        requires std::is_member_function_pointer_v<F>
    void Unsubscribe(T* receiver, F method) {
        Unsubscribe(Handler(receiver, method));
    }

    /// Removes every subscription of one receiver, closures included.
    void UnsubscribeAll(const Receiver* receiver) {
        if (_handlers) std::erase_if(Writable(), [&](const Handler& each) { return each.HasReceiver(receiver); });
    }
    void Clear() { _handlers.reset(); }

    bool HasSubscribers() const {
        if (!_handlers) return false;
        for (const Handler& handler : *_handlers)
            if (handler.IsAlive()) return true;
        return false;
    }

    void Raise(Args... args) const {
        const auto handlers = _handlers;
        if (!handlers) return;
        for (const Handler& handler : *handlers) handler(args...);
    }

private:
    // A raise shares the list, so a change made meanwhile goes to a copy.
    std::vector<Handler>& Writable() {
        if (!_handlers)
            _handlers = std::make_shared<std::vector<Handler>>();
        else if (_handlers.use_count() > 1)
            _handlers = std::make_shared<std::vector<Handler>>(*_handlers);
        return *_handlers;
    }

    std::shared_ptr<std::vector<Handler>> _handlers;
};

} // namespace Mevo
