// A value that a variable holds for as long as a scope lasts.
#pragma once

#include <utility>

namespace Mevo {

/// Gives the variable a value while it lives, and gives back the one it had when it ends, so that scopes nest.
template <class T>
class ScopedValue {
public:
    ScopedValue(T& variable, T value) : _variable(variable), _outer(std::exchange(variable, std::move(value))) {}
    ~ScopedValue() { _variable = std::move(_outer); }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

    /// What the variable held before, and holds again once this ends.
    const T& Outer() const { return _outer; }

private:
    T& _variable;
    T _outer;
};

} // namespace Mevo
