// Damage to a server's reply of "key=value" lines, of the kinds that a faulty or hostile server sends: a number
// changed, a line dropped or repeated, a key misspelt, a value of another kind or stretched.
#pragma once

#include "fuzz/support/save_mutator.h"

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo::Fuzzing {

inline std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < text.size()) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        lines.emplace_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return lines;
}

inline bool DamagedReply(std::string& text, std::minstd_rand& random) {
    std::vector<std::string> lines = Lines(text);
    if (lines.empty()) return false;
    std::string& line = lines[random() % lines.size()];
    const std::size_t equals = line.find('=');
    const std::size_t valueAt = equals == std::string::npos ? 0 : equals + 1;
    switch (random() % 6) {
    case 0: { // a number in the value becomes another
        static constexpr std::string_view Numbers[] = {
            "0", "-1", "-1000", "2147483647", "9223372036854775807", "1e30", "NaN", "99999999999999999999", "0.5"};
        std::size_t at = line.find_first_of("0123456789", valueAt);
        if (at == std::string::npos) at = line.size();
        const std::size_t end = std::min(line.find_first_not_of("0123456789.", at), line.size());
        line.replace(at, end - at, Numbers[random() % std::size(Numbers)]);
        break;
    }
    case 1: lines.erase(lines.begin() + std::ptrdiff_t(&line - lines.data())); break;
    case 2: // one letter of the key
        if (equals == std::string::npos || equals == 0) return false;
        line[random() % equals] ^= 1;
        break;
    case 3: { // a value of another kind
        static constexpr std::string_view Values[] = {"", "x", "true", "[1,2]", "cash,1,gold", "C", ",,,", "1=2"};
        line.replace(valueAt, std::string::npos, Values[random() % std::size(Values)]);
        break;
    }
    case 4: { // the value, or its last item, many times over
        const std::string value = line.substr(valueAt);
        const std::size_t comma = value.rfind(',');
        const std::string item = comma == std::string::npos ? value : value.substr(comma + 1);
        for (std::uint32_t copy = 1 + random() % 200; copy > 0; --copy) line += ',' + item;
        break;
    }
    default: // the same line again, as a server that repeats a gift would send it
        lines.insert(lines.begin() + std::ptrdiff_t(&line - lines.data()), line);
        break;
    }
    text.clear();
    for (const std::string& each : lines) text += each + '\n';
    return true;
}

inline std::size_t MutateReply(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned int seed) {
    return MutateWith(DamagedReply, data, size, maxSize, seed);
}

} // namespace Mevo::Fuzzing
