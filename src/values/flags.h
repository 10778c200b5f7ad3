// Bit operations for the scoped enumerations that are sets of flags.
#pragma once

namespace Mevo {

/// An enumeration opts in to the operators below by setting this to true.
template <class Enum>
inline constexpr bool IsFlagSet = false;

template <class Enum>
concept FlagSet = IsFlagSet<Enum>;

template <FlagSet Enum>
constexpr Enum operator|(Enum left, Enum right) {
    return static_cast<Enum>(static_cast<int>(left) | static_cast<int>(right));
}
template <FlagSet Enum>
constexpr Enum operator&(Enum left, Enum right) {
    return static_cast<Enum>(static_cast<int>(left) & static_cast<int>(right));
}
template <FlagSet Enum>
constexpr Enum operator~(Enum flags) {
    return static_cast<Enum>(~static_cast<int>(flags));
}
template <FlagSet Enum>
constexpr Enum& operator|=(Enum& left, Enum right) {
    return left = left | right;
}
template <FlagSet Enum>
constexpr Enum& operator&=(Enum& left, Enum right) {
    return left = left & right;
}

namespace EnumExtentions {

/// Whether the two sets share at least one flag.
template <FlagSet Enum>
constexpr bool Contains(Enum flags, Enum flag) {
    return static_cast<int>(flags & flag) != 0;
}

} // namespace EnumExtentions
} // namespace Mevo
