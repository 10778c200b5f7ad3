// The texts of one language, by key.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Mevo::inline Translation {

/// The resource holds "key = value" lines and no comments; "\\", "\n" and "\t" are escapes.
class Translations {
public:
    Translations() = default;
    /// Warns about what it cannot read and keeps the rest. The empty name gives no texts.
    explicit Translations(const std::string& textAssetName);

    /// Null when there is none.
    const std::string* Find(const std::string& key) const;
    /// Tries "key$3" for a count of 3, then the count's plural category as the language's rules name it ("key$zero",
    /// "$one", "$two", "$few", "$many"), then "key$n", then the key itself.
    const std::string* FindPlural(const std::string& key, std::int64_t count, std::string_view category) const;

private:
    std::unordered_map<std::string, std::string> _texts;
};

} // namespace Mevo::inline Translation
