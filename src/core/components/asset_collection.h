// The bases of the singletons through which the game asks for a sprite or a template by key.
#pragma once

#include "core/collections/ordered_map.h"
#include "core/collections/range_support.h"
#include "core/components/singleton_component.h"
#include "engine/log/log.h"

#include <string>
#include <utility>
#include <vector>

namespace Mevo {

// Null elements and repeated keys are errors in the log, and are left out. An enumeration used as key needs a
// ToString beside it, for that message.
template <class TSerializable, class TKey, class TValue, class TSelf>
class AssetCollection : public SingletonComponent<TSelf> {
public:
    using KeyView = typename OrderedMap<TKey, TValue>::KeyView;

    explicit AssetCollection(std::vector<TSerializable> assets) : _assets(std::move(assets)) {}

    // Null, or the default value, when the key is absent.
    TValue GetAsset(KeyView key) const {
        const TValue* asset = _cache.Find(key);
        return asset ? *asset : TValue{};
    }

    bool ContainsAsset(KeyView key) const { return _cache.Contains(key); }

protected:
    void OnCreated() override {
        SingletonComponent<TSelf>::OnCreated();
        RemoveNullElements();
        BuildAssetCache();
    }

    virtual std::pair<TKey, TValue> GetAssetKeyValue(const TSerializable& asset) const = 0;

private:
    void RemoveNullElements() {
        if (std::erase_if(_assets, VostLinq::Detail::IsNull<TSerializable>) == 0) return;
        Log::Error("There were missing elements or null elements in AssetCollection '{}'", this->Object().Name());
    }

    void BuildAssetCache() {
        for (const TSerializable& asset : _assets) {
            auto [key, value] = GetAssetKeyValue(asset);
            if (_cache.TryAdd(key, std::move(value))) continue;
            Log::Error("Duplicate asset '{}' in '{}'", Printable(key), this->Object().Name());
        }
    }

    static auto Printable(const TKey& key) {
        if constexpr (std::is_enum_v<TKey>) {
            return ToString(key);
        } else {
            return key;
        }
    }

    std::vector<TSerializable> _assets;
    OrderedMap<TKey, TValue> _cache;
};

// Holds pointers to assets that have a `name` or a `Name()`.
template <class TSerializable, class TSelf>
class ListAssetCollection : public AssetCollection<TSerializable, std::string, TSerializable, TSelf> {
public:
    using AssetCollection<TSerializable, std::string, TSerializable, TSelf>::AssetCollection;

private:
    std::pair<std::string, TSerializable> GetAssetKeyValue(const TSerializable& asset) const override {
        if constexpr (requires { asset->name; }) {
            return {asset->name, asset};
        } else {
            return {asset->Name(), asset};
        }
    }
};

// Holds pairs of key and asset.
template <class TKey, class TValue, class TSelf>
class DictionaryAssetCollection : public AssetCollection<std::pair<TKey, TValue>, TKey, TValue, TSelf> {
public:
    using Entry = std::pair<TKey, TValue>;
    using AssetCollection<Entry, TKey, TValue, TSelf>::AssetCollection;

private:
    Entry GetAssetKeyValue(const Entry& asset) const override { return asset; }
};

} // namespace Mevo
