// The collections through which the interface asks for a sprite by key.
#pragma once

#include "core/components/asset_collection.h"
#include "engine/graphics/pictures/sprite.h"
#include "values/currency.h"

namespace Mevo {

// The values count up from 0 and index a table of names in the source file. Add a new one at the
// same position in both; without a name, ToString throws.
enum class UISpriteType {
    GameIcon,
    FiveStarIcon,
    BannerNew,
    BadgeNumber,
    CoinsSmall,
    GemsSmall,
    XPSmall,
    QuitTutorial
};

// Bound to its own table of fifteen names by the same rule, so the order matters here too.
enum class IAPSSpriteType {
    CoinsIconSmall,
    GemsIconSmall,
    ShopCoins1,
    ShopCoins2,
    ShopCoins3,
    ShopCoins4,
    ShopCoins5,
    ShopCoins6,
    ShopGems1,
    ShopGems2,
    ShopGems3,
    ShopGems4,
    ShopGems5,
    ShopGems6,
    ShopCombo1,
};

/// Also the names of their sprites.
std::string_view ToString(UISpriteType type);
std::string_view ToString(IAPSSpriteType type);

class UISpriteAssetCollection final
    : public DictionaryAssetCollection<UISpriteType, const Sprite*, UISpriteAssetCollection> {
public:
    UISpriteAssetCollection();
};

class IAPSpritesAssetCollection final
    : public DictionaryAssetCollection<IAPSSpriteType, const Sprite*, IAPSpritesAssetCollection> {
public:
    IAPSpritesAssetCollection();
};

/// Keyed by a culture's identifier.
class FlagsAssetCollection final : public DictionaryAssetCollection<std::string, const Sprite*, FlagsAssetCollection> {
public:
    FlagsAssetCollection();
};

class CurrencyAssetCollection final : public ListAssetCollection<const Sprite*, CurrencyAssetCollection> {
public:
    CurrencyAssetCollection();

    // Hides the inherited GetAsset, so callers pass a currency rather than a string; the qualified
    // call reaches the hidden one with the currency's name as key.
    const Sprite* GetAsset(const CurrencyId& currency) const { return AssetCollection::GetAsset(currency.Name()); }
};

class RewardSpriteAssetCollection final : public ListAssetCollection<const Sprite*, RewardSpriteAssetCollection> {
public:
    // Used both when the collection is filled and when it is searched, which keeps the two in
    // step.
    static constexpr const char* SmallSuffix = "_small";

    RewardSpriteAssetCollection();

    const Sprite* GetRewardSpriteOrDefault(const std::string& rewardName) const;
    // Takes the plain name and adds the suffix itself: "rewardRoads" looks for
    // "rewardRoads_small".
    const Sprite* GetRewardSmallSpriteOrDefault(const std::string& rewardName) const;
};

/// Adds all of the above to a scene.
void AddSpriteCollections(SceneObject& parent);

} // namespace Mevo
