// Writes the text that the cross-promotion server is sent: JSON in which every value, numbers too, is quoted.
#pragma once

#include "core/json/json_tool.h"

#include <fmt/format.h>

#include <vector>

namespace Mevo::CrossPromo {

// Builds a JSON object from the inside out. Each Add method turns its value into finished text and
// passes it to Add, which stores it with its key in call order; GenerateReport joins those entries
// in braces, and without any gives {}. A nested dictionary or list is rendered as it is added, so
// fill it first: later additions to it don't reach the parent. Keys are written as given, without
// escaping, and a repeated key appears twice.
class ReportGenerator {
public:
    template <class T>
    void AddValue(std::string_view key, const T& value) {
        Add(key, Json::Encode(fmt::to_string(value)));
    }
    void AddDictionary(std::string_view key, const ReportGenerator& dictionary) {
        Add(key, dictionary.GenerateReport());
    }
    void AddList(std::string_view key, const std::vector<ReportGenerator>& list) {
        std::vector<std::string> items;
        items.reserve(list.size());
        for (const ReportGenerator& item : list) items.push_back(item.GenerateReport());
        Add(key, fmt::format("[{}]", fmt::join(items, ",")));
    }

    std::string GenerateReport() const { return fmt::format("{{{}}}", fmt::join(_entries, ",")); }

private:
    void Add(std::string_view key, const std::string& text) {
        _entries.push_back(fmt::format("\"{}\": {}", key, text));
    }

    std::vector<std::string> _entries;
};

} // namespace Mevo::CrossPromo
