// Weak references to objects that are owned by value or by unique_ptr.
#pragma once

#include <concepts>
#include <cstddef>
#include <memory>

namespace Mevo {

/// Base of whatever receives callbacks or is named by a Handle. Its lifetime token ends with the object; a copy is a
/// new object with a token of its own.
class Receiver {
public:
    Receiver() = default;
    Receiver(const Receiver&) {}
    Receiver& operator=(const Receiver&) { return *this; } // NOLINT(bugprone-unhandled-self-assignment)

    std::weak_ptr<const void> Lifetime() const { return _lifetime; }

protected:
    ~Receiver() = default;

    /// Makes every handle and delegate of this object read as gone before the destructor gets that far.
    void EndLifetime() { _lifetime.reset(); }

private:
    std::shared_ptr<const void> _lifetime = std::make_shared<char>();
};

/// A pointer that reads as null once its object is gone. `T` derives from Receiver and may be incomplete where the
/// handle is declared.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object) : _object(object) {
        if (object) _lifetime = object->Lifetime();
    }
    Handle(T& object) : Handle(&object) {}

    T* Get() const { return _lifetime.expired() ? nullptr : _object; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return !_lifetime.expired(); }

    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* _object = nullptr;
    std::weak_ptr<const void> _lifetime;
};

} // namespace Mevo
