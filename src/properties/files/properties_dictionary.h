// The balance as text: values by full key ("cottage.sizeU"), with an index of the objects by base key ("cottage").
#pragma once

#include "properties/files/parser.h"

#include <map>
#include <memory>
#include <span>

namespace Mevo {

class PropertiesDictionary {
public:
    static constexpr char BaseKeySeparator = '.';

    PropertiesDictionary() = default;
    explicit PropertiesDictionary(PropertyMap data);
    PropertiesDictionary& operator=(const PropertiesDictionary&) = delete;
    virtual ~PropertiesDictionary() = default;

    static std::string CombineKeys(std::string_view baseKey, std::string_view key);

    /// Rebuilds the index of base keys.
    void Initialize();

    bool HasData() const { return !Data().empty(); }
    bool HasBaseKey(std::string_view key) const { return _contents->baseKeys.Contains(key); }
    bool HasFullKey(std::string_view fullKey) const { return Data().Contains(fullKey); }
    bool HasKey(std::string_view baseKey, std::string_view key) const { return HasFullKey(CombineKeys(baseKey, key)); }
    /// The objects, in the order in which they first occur.
    std::vector<std::string_view> BaseKeys() const;
    /// The full keys of one object, in the order of the resource; none when there is no such object.
    std::span<const std::string> FullKeysOf(std::string_view baseKey) const;
    /// Whether both read the very same values, as copies do until one of them changes.
    bool SharesValuesWith(const PropertiesDictionary& other) const { return _contents == other._contents; }

    /// Null when the key is absent.
    virtual const std::string* TryGetValue(std::string_view fullKey) const { return Data().Find(fullKey); }
    const std::string* TryGetValue(std::string_view baseKey, std::string_view key) const;
    /// The value that the resource itself gives, whatever overrides it.
    virtual const std::string* TryGetShippedValue(std::string_view fullKey) const { return Data().Find(fullKey); }

    /// Throws std::out_of_range when the key is absent.
    const std::string& GetValue(std::string_view fullKey) const;
    const std::string& GetValue(std::string_view baseKey, std::string_view key) const;

    /// The objects that hold exactly this value under the key, in the order in which they first occur.
    std::vector<std::string> GetBaseKeysByKeyValue(std::string_view key, std::string_view value) const;
    /// For each value held under the key, the objects that hold it, in the order in which they first occur.
    std::map<std::string, std::vector<std::string>, std::less<>> GetBaseKeysByValueOf(std::string_view key) const;

    /// Moves a value to another key, replacing what was there.
    void RenameKey(const std::string& oldFullKeyName, const std::string& newFullKeyName);

protected:
    /// Shares the other's values, which either copies before it changes them.
    PropertiesDictionary(const PropertiesDictionary& other) = default;

    const PropertyMap& Data() const { return _contents->data; }

private:
    struct Contents {
        PropertyMap data;
        OrderedMap<std::string, std::vector<std::string>> baseKeys;
    };

    Contents& Changed();
    void ReplaceBaseKey(std::string_view oldBaseKey, std::string_view newBaseKey);

    /// Shared by copies until one of them changes.
    std::shared_ptr<Contents> _contents = std::make_shared<Contents>();
};

} // namespace Mevo
