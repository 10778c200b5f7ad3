// Lets fmt and streams write the plain values, each by its own ToString.
#pragma once

#include <fmt/format.h>

#include <ostream>
#include <string>

namespace Mevo {

/// A type opts in by setting this to true. A class needs a member ToString, an enumeration a free one.
template <class T>
inline constexpr bool IsPrintable = false;

template <class T>
concept Printable = IsPrintable<T>;

template <Printable T>
std::ostream& operator<<(std::ostream& stream, const T& value) {
    return stream << fmt::format("{}", value);
}

} // namespace Mevo

template <Mevo::Printable T>
struct fmt::formatter<T> : fmt::formatter<std::string_view> {
    template <class Context>
    auto format(const T& value, Context& context) const {
        if constexpr (std::is_enum_v<T>) {
            return formatter<std::string_view>::format(ToString(value), context);
        } else {
            return formatter<std::string_view>::format(value.ToString(), context);
        }
    }
};
