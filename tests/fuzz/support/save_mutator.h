// Damage to a save file that still decodes: the fuzz targets' mutator walks the bytes as the save format lays them
// out and changes one thing in the way that a faulty disk or a faulty writer would, keeping the rest byte for byte.
//
// The walker is this file's own, so that it goes on finding the values when the reader changes. What it cannot walk
// (bytes that are already damaged) is left to the fuzzer's own byte mutations.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

/// libFuzzer's own mutations.
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace Mevo::Fuzzing {

/// Where one value lies in the bytes.
struct ValueSpan {
    std::size_t begin = 0; // its tag
    std::size_t end = 0;   // just past its last byte
    char tag = 0;
    /// Of a container or a text: where its count or length is written, in groups of 7 bits.
    std::size_t countBegin = 0, countEnd = 0;
    std::uint32_t count = 0;
    /// Of a dictionary's entry: the key's span comes first, then its value's; both are found in `values`.
    bool isKey = false;
    /// Of a key or a value: the index of the dictionary entry's key in `values`, or none.
    std::optional<std::size_t> keyOf;
};

class SaveWalk {
public:
    /// Fails (IsWhole false) at the first byte that cannot be read.
    explicit SaveWalk(std::string_view bytes) : _bytes(bytes) {
        std::size_t at = 0;
        _isWhole = Value(at, 0) && at <= bytes.size();
        _end = at;
    }

    bool IsWhole() const { return _isWhole; }
    /// Where the root value ends; what follows belongs to no value.
    std::size_t End() const { return _end; }
    const std::vector<ValueSpan>& Values() const { return _values; }
    /// How many texts are written in full, which a reference may name.
    std::uint32_t Texts() const { return _texts; }

private:
    static constexpr int MaxDepth = 600;

    bool Length(std::size_t& at, std::uint32_t& length) const {
        length = 0;
        for (int shift = 0; shift < 35; shift += 7) {
            if (at >= _bytes.size()) return false;
            const auto byte = std::uint8_t(_bytes[at++]);
            length |= std::uint32_t(byte & 0x7F) << shift;
            if (byte < 0x80) return true;
        }
        return false;
    }

    static std::size_t FixedSize(char tag) {
        switch (tag) {
        case 'n':
        case '1':
        case '0': return 0;
        case 'b':
        case 'B': return 1;
        case 'c':
        case 's':
        case 'S': return 2;
        case 'f':
        case 'i':
        case 'I': return 4;
        case 'd':
        case 'l':
        case 'L': return 8;
        case 'a': return 16;
        default: return SIZE_MAX;
        }
    }

    bool Value(std::size_t& at, int depth, bool isKey = false, std::optional<std::size_t> keyOf = std::nullopt) {
        if (at >= _bytes.size() || depth > MaxDepth) return false;
        const std::size_t index = _values.size();
        _values.push_back({.begin = at, .tag = _bytes[at], .isKey = isKey, .keyOf = keyOf});
        const char tag = _bytes[at++];
        if (const std::size_t size = FixedSize(tag); size != SIZE_MAX) {
            at += size;
        } else if (tag == '$' || tag == '#' || tag == '{' || tag == '[' || tag == ']') {
            _values[index].countBegin = at;
            std::uint32_t count = 0;
            if (!Length(at, count)) return false;
            _values[index].countEnd = at;
            _values[index].count = count;
            if (tag == '$') {
                at += count;
                ++_texts;
            } else if (tag == '{') {
                for (std::uint32_t entry = 0; entry < count; ++entry) {
                    const std::size_t key = _values.size();
                    if (!Value(at, depth + 1, true, key) || !Value(at, depth + 1, false, key)) return false;
                }
            } else if (tag != '#') {
                for (std::uint32_t item = 0; item < count; ++item)
                    if (!Value(at, depth + 1)) return false;
            }
        } else if (tag == '@') {
            if (!Value(at, depth + 1) || !Value(at, depth + 1)) return false;
        } else {
            return false;
        }
        if (at > _bytes.size()) return false;
        _values[index].end = at;
        return true;
    }

    std::string_view _bytes;
    std::vector<ValueSpan> _values;
    std::uint32_t _texts = 0;
    std::size_t _end = 0;
    bool _isWhole = false;
};

inline std::string LengthBytes(std::uint32_t length) {
    std::string bytes;
    do {
        bytes += char((length & 0x7F) | (length >= 0x80 ? 0x80 : 0));
        length >>= 7;
    } while (length != 0);
    return bytes;
}

/// The kinds of damage, each of which a decoding reader lets through.
enum class Damage { Count, DropKey, RenameKey, Retype, Stretch, RepeatReference, Kinds };

/// Damages `bytes` in one of the ways above, chosen by `random`; false when the bytes cannot be walked or hold nothing
/// of the kind chosen.
inline bool Damaged(std::string& bytes, std::minstd_rand& random) {
    const SaveWalk walk(bytes);
    if (!walk.IsWhole() || walk.Values().empty()) return false;
    const auto& values = walk.Values();
    const auto pick = [&](auto accepts) -> const ValueSpan* {
        std::vector<const ValueSpan*> found;
        for (const ValueSpan& value : values)
            if (accepts(value)) found.push_back(&value);
        return found.empty() ? nullptr : found[random() % found.size()];
    };
    const auto replace = [&](std::size_t begin, std::size_t end, std::string_view with) {
        bytes.replace(begin, end - begin, with);
    };
    const auto isContainer = [](const ValueSpan& value) {
        return value.tag == '{' || value.tag == '[' || value.tag == ']';
    };
    const auto isNumber = [](const ValueSpan& value) {
        return std::string_view("bBcsSfiIdlLa").find(value.tag) != std::string_view::npos;
    };

    switch (Damage(random() % int(Damage::Kinds))) {
    case Damage::Count: {
        // The root's count most often: the case that turns a town into nothing.
        const ValueSpan* container = random() % 4 == 0 && isContainer(values[0]) ? &values[0] : pick(isContainer);
        if (!container) return false;
        const std::uint32_t counts[] = {0, container->count - 1, container->count + 1, container->count * 2,
                                        std::uint32_t(random() % 256)};
        const std::uint32_t count = counts[random() % std::size(counts)];
        if (count == container->count) return false;
        replace(container->countBegin, container->countEnd, LengthBytes(count));
        return true;
    }
    case Damage::DropKey: {
        const ValueSpan* key = pick([](const ValueSpan& value) { return value.isKey; });
        if (!key) return false;
        // The dictionary is the last container that begins before the key and ends after it.
        const ValueSpan* owner = nullptr;
        for (const ValueSpan& value : values)
            if (value.tag == '{' && value.begin < key->begin && key->begin < value.end) owner = &value;
        const ValueSpan& item = values[std::size_t(&*key - values.data()) + 1];
        if (!owner) return false;
        bytes.erase(key->begin, item.end - key->begin);
        replace(owner->countBegin, owner->countEnd, LengthBytes(owner->count - 1));
        return true;
    }
    case Damage::RenameKey: {
        const ValueSpan* key =
            pick([](const ValueSpan& value) { return value.isKey && value.tag == '$' && value.count; });
        if (!key) return false;
        // One letter, the last most often: "Island" becomes "Islanc".
        const std::size_t text = key->countEnd;
        const std::size_t at = random() % 2 ? key->end - 1 : text + random() % key->count;
        bytes[at] = char(bytes[at] == 'a' ? 'b' : bytes[at] - 1);
        return true;
    }
    case Damage::Retype: {
        const ValueSpan* value = pick([&](const ValueSpan& each) {
            return !each.isKey && (isNumber(each) || each.tag == '1' || each.tag == '0' || each.tag == '$');
        });
        if (!value) return false;
        static constexpr std::string_view Others[] = {"n",
                                                      "1",
                                                      "0",
                                                      std::string_view("i\0\0\0\x05", 5),
                                                      std::string_view("l\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 9),
                                                      std::string_view("d\x7F\xF8\0\0\0\0\0\0", 9),
                                                      std::string_view("s\xFF\xFF", 3),
                                                      "$\x01x",
                                                      std::string_view("{\0", 2),
                                                      std::string_view("[\0", 2)};
        // Or the same number read with another width.
        if (random() % 2 && isNumber(*value) && value->end - value->begin > 1) {
            const std::string_view widths = "bsild";
            bytes[value->begin] = widths[random() % widths.size()];
            return true;
        }
        replace(value->begin, value->end, Others[random() % std::size(Others)]);
        return true;
    }
    case Damage::Stretch: {
        const ValueSpan* value = pick([&](const ValueSpan& each) {
            return each.tag == '$' || ((each.tag == '[' || each.tag == ']') && each.count);
        });
        if (!value) return false;
        const std::uint32_t times = 1 + random() % 64;
        if (value->tag == '$') {
            replace(value->countEnd, value->countEnd, std::string(times * 37, 'x'));
            replace(value->countBegin, value->countEnd, LengthBytes(value->count + times * 37));
            return true;
        }
        // The last item again, as often as chosen.
        // Of the values that end with the list, the first is its own item; the others lie inside that item.
        const auto last = std::find_if(values.begin(), values.end(), [&](const ValueSpan& each) {
            return each.begin > value->begin && each.end == value->end;
        });
        if (last == values.end()) return false;
        std::string copies;
        for (std::uint32_t copy = 0; copy < times; ++copy) copies += bytes.substr(last->begin, last->end - last->begin);
        replace(value->end, value->end, copies);
        replace(value->countBegin, value->countEnd, LengthBytes(value->count + times));
        return true;
    }
    case Damage::RepeatReference: {
        if (walk.Texts() == 0) return false;
        const std::string reference = '#' + LengthBytes(std::uint32_t(random() % (walk.Texts() + 1)));
        const ValueSpan* value = pick([](const ValueSpan& each) { return !each.isKey && each.begin > 0; });
        if (!value) return false;
        replace(value->begin, value->end, reference);
        return true;
    }
    case Damage::Kinds: break;
    }
    return false;
}

/// The body of a target's custom mutator: `damage` half of the time, the fuzzer's own otherwise.
template <class Damage>
std::size_t MutateWith(Damage damage, std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    if (random() % 2) {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        if (damage(bytes, random) && bytes.size() <= maxSize) {
            std::copy(bytes.begin(), bytes.end(), data);
            return bytes.size();
        }
    }
    return LLVMFuzzerMutate(data, size, maxSize);
}

/// With the damage above.
inline std::size_t MutateSave(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed) {
    return MutateWith(Damaged, data, size, maxSize, seed);
}

} // namespace Mevo::Fuzzing
