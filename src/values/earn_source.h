// What a gain came from, so that its flying currency can start at the view that stands for the same thing.
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

namespace Mevo {

/// An object, compared by identity and never looked into; or a name, compared by value; or none.
class EarnSource {
public:
    EarnSource() = default;
    EarnSource(std::nullptr_t) {}
    template <class T>
        requires std::is_class_v<T>
    EarnSource(const T* object) {
        if constexpr (std::is_polymorphic_v<T>)
            _object = dynamic_cast<const void*>(object); // the same through any of its bases
        else
            _object = object;
    }
    explicit EarnSource(std::string name) : _name(std::move(name)) {}

    explicit operator bool() const { return _object || !_name.empty(); }
    bool operator==(const EarnSource&) const = default;
    /// For logs.
    std::string ToString() const { return _object ? "an object" : _name; }

private:
    const void* _object = nullptr;
    std::string _name;
};

} // namespace Mevo
