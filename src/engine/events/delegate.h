// The one callback type: a receiver, held weakly, and what to call on it.
#pragma once

#include "engine/events/handle.h"

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Mevo {

namespace Detail {

/// What a delegate calls, apart from its signature.
struct DelegateTarget {
    virtual ~DelegateTarget() = default;
    bool Matches(const DelegateTarget& other) const;
    bool IsAlive() const { return !receiver || !lifetime.expired(); }
    std::size_t Hash() const;
    std::string Name() const;

    const Receiver* receiver = nullptr;
    std::weak_ptr<const void> lifetime;
    const std::type_info* type = nullptr;
    bool isClosure = true;
    unsigned char method[2 * sizeof(void*)] = {};
};

template <class F, class... Args>
concept Handler = std::is_invocable_v<F&, Args...> || std::is_invocable_v<F&>;

} // namespace Detail

template <class Signature>
class Delegate;

/// Calls nothing (and returns a default value) when it is empty or its receiver is gone. Two delegates are equal when
/// they name the same method of the same receiver, or the same function; a closure equals only its own copies. A
/// method or closure that takes no arguments fits every signature.
///
///     Action save{this, &AutoSaver::Save};
///     Action close{this, [this] { Close(); }};   // not called once `this` is gone
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class F>
    Delegate(T* receiver, F callable) {
        static_assert(std::is_base_of_v<Receiver, T>, "whatever receives callbacks derives from Receiver");
        std::shared_ptr<Target> target;
        if constexpr (std::is_member_function_pointer_v<F>) {
            target = std::make_shared<Method<T, F>>(receiver, callable);
            Identify(*target, callable);
        } else {
            target = std::make_shared<Closure<F>>(std::move(callable));
        }
        target->type = &typeid(F);
        target->receiver = receiver;
        target->lifetime = receiver->Lifetime();
        _target = std::move(target);
    }

    /// A function, or a closure that owns all it uses. A closure that captures `this` names its receiver instead.
    template <class F>
        requires(!std::is_same_v<F, Delegate> && Detail::Handler<F, Args...>)
    Delegate(F callable) {
        auto target = std::make_shared<Closure<F>>(std::move(callable));
        if constexpr (std::is_pointer_v<F>) Identify(*target, target->callable);
        target->type = &typeid(F);
        _target = std::move(target);
    }

    R operator()(Args... args) const {
        if (!IsAlive()) return R();
        const auto target = _target; // the call may overwrite or destroy this delegate
        return target->Call(std::forward<Args>(args)...);
    }

    /// Whether it was given something to call, even if the receiver has gone since.
    explicit operator bool() const { return _target != nullptr; }
    bool IsAlive() const { return _target && _target->IsAlive(); }
    bool HasReceiver(const Receiver* receiver) const { return IsAlive() && _target->receiver == receiver; }

    bool operator==(const Delegate& other) const {
        return _target == other._target || (_target && other._target && _target->Matches(*other._target));
    }
    std::size_t Hash() const { return _target ? _target->Hash() : 0; }

    /// The type of what is called, for log messages.
    std::string Name() const { return _target ? _target->Name() : std::string(); }

private:
    struct Target : Detail::DelegateTarget {
        virtual R Call(Args... args) = 0;
    };

    template <class F>
    struct Closure final : Target {
        explicit Closure(F function) : callable(std::move(function)) {}
        R Call([[maybe_unused]] Args... args) override {
            if constexpr (std::is_invocable_v<F&, Args...>)
                return static_cast<R>(callable(std::forward<Args>(args)...));
            else
                return static_cast<R>(callable());
        }
        F callable;
    };

    template <class T, class F>
    struct Method final : Target {
        Method(T* self, F function) : object(self), member(function) {}
        R Call([[maybe_unused]] Args... args) override {
            if constexpr (std::is_invocable_v<F, T*, Args...>)
                return static_cast<R>((object->*member)(std::forward<Args>(args)...));
            else
                return static_cast<R>((object->*member)());
        }
        T* object;
        F member;
    };

    template <class Pointer>
    static void Identify(Target& target, Pointer pointer) {
        static_assert(sizeof pointer <= sizeof target.method);
        std::memcpy(target.method, &pointer, sizeof pointer);
        target.isClosure = false;
    }

    std::shared_ptr<Target> _target;
};

using Action = Delegate<void()>;

} // namespace Mevo

template <class Signature>
struct std::hash<Mevo::Delegate<Signature>> {
    std::size_t operator()(const Mevo::Delegate<Signature>& delegate) const { return delegate.Hash(); }
};
