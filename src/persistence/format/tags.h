// The tag bytes of the save format, shared by its writer and its reader.
#pragma once

#include <bit>
#include <cstdint>
#include <tuple>

namespace Mevo::SaveFormat {

enum class Tag : char {
    Null = 'n',
    Dictionary = '{',
    List = '[',
    Array = ']',
    NewString = '$',
    KnownString = '#',
    True = '1',
    False = '0',
    Char = 'c',
    Float = 'f',
    Double = 'd',
    SByte = 'b',
    Byte = 'B',
    Short = 's',
    UShort = 'S',
    Int = 'i',
    UInt = 'I',
    Long = 'l',
    ULong = 'L',
    Decimal = 'a',
    Storable = '@',
};

/// A count's byte carries seven bits; its high bit says that another byte follows.
inline constexpr std::uint32_t LengthContinues = 0x80;
inline constexpr int LengthBitsPerByte = 7;

/// The unsigned integer that holds a number's bit pattern.
template <class Number>
using BitsOf = std::tuple_element_t<std::bit_width(sizeof(Number)) - 1,
                                    std::tuple<std::uint8_t, std::uint16_t, std::uint32_t, std::uint64_t>>;

} // namespace Mevo::SaveFormat
