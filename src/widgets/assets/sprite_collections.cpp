/*
 * Fills five sprite collections, from fixed tables of names or from the available cultures, and
 * hangs each on a child object of its own. Two of the tables run parallel to enumerations, so a
 * name's position alone decides which key finds it. Currency and reward sprites are asked for by
 * name instead, and a reward that isn't found gets a default picture.
 */
#include "widgets/assets/sprite_collections.h"

#include "localization/localization.h"

#include <array>

namespace Mevo {

namespace {

// Must keep the order of UISpriteType: CoinsSmall is entry 4 here and value 4 there. A name
// inserted in one place only would shift all the later sprites without an error.
constexpr std::array UISpriteNames{"GameIcon",   "FiveStarIcon", "BannerNew", "BadgeNumber",
                                   "CoinsSmall", "GemsSmall",    "XPSmall",   "QuitTutorial"};

// Follows IAPSSpriteType in the same way, from CoinsIconSmall at 0 to ShopCombo1 at 14.
constexpr std::array IAPSpriteNames{"CoinsIconSmall", "GemsIconSmall", "ShopCoins1", "ShopCoins2", "ShopCoins3",
                                    "ShopCoins4",     "ShopCoins5",    "ShopCoins6", "ShopGems1",  "ShopGems2",
                                    "ShopGems3",      "ShopGems4",     "ShopGems5",  "ShopGems6",  "ShopCombo1"};

// No enumeration stands behind these, so their order is free. Each name stands for two sprites,
// the plain one and the one with the small suffix.
constexpr std::array RewardNames{"rewardCollectProfitCash",  "rewardCollectProfitCount",   "rewardCommercialBuildings",
                                 "rewardCommunityBuildings", "rewardDecorationBuildings",  "rewardDemolishBuildings",
                                 "rewardEmployees",          "rewardFacilities",           "rewardLevel10Upgrades",
                                 "rewardPopulation",         "rewardResidentialBuildings", "rewardRoads",
                                 "rewardSpeedupCount",       "rewardUpgradeBuildings"};

template <class Enum>
std::vector<std::pair<Enum, const Sprite*>> ByEnumerator(const auto& names) {
    std::vector<std::pair<Enum, const Sprite*>> entries;
    // The size is read before the entry is added, so the first name gets 0, the second 1 and so
    // on.
    for (const char* name : names) entries.emplace_back(Enum(entries.size()), &Sprites::Get(name));
    return entries;
}

std::vector<FlagsAssetCollection::Entry> Flags() {
    std::vector<FlagsAssetCollection::Entry> entries;
    for (const Culture& culture : Localization::AvailableCultures())
        entries.emplace_back(culture.Identifier(), Sprites::Find("flag_" + culture.Names().front().substr(0, 2)));
    return entries;
}

std::vector<const Sprite*> RewardSprites() {
    std::vector<const Sprite*> sprites;
    // A std::string rather than a plain pointer, so that the suffix can be appended below.
    for (const std::string name : RewardNames) {
        sprites.push_back(Sprites::Find(name));
        sprites.push_back(Sprites::Find(name + RewardSpriteAssetCollection::SmallSuffix));
    }
    return sprites;
}

} // namespace

std::string_view ToString(UISpriteType type) {
    // A value beyond the table throws std::out_of_range.
    return UISpriteNames.at(std::size_t(type));
}

std::string_view ToString(IAPSSpriteType type) {
    return IAPSpriteNames.at(std::size_t(type));
}

UISpriteAssetCollection::UISpriteAssetCollection()
    : DictionaryAssetCollection(ByEnumerator<UISpriteType>(UISpriteNames)) {}

IAPSpritesAssetCollection::IAPSpritesAssetCollection()
    : DictionaryAssetCollection(ByEnumerator<IAPSSpriteType>(IAPSpriteNames)) {}

FlagsAssetCollection::FlagsAssetCollection() : DictionaryAssetCollection(Flags()) {}

CurrencyAssetCollection::CurrencyAssetCollection()
    : ListAssetCollection({Sprites::Find("cash"), Sprites::Find("gold"), Sprites::Find("xp")}) {}

RewardSpriteAssetCollection::RewardSpriteAssetCollection() : ListAssetCollection(RewardSprites()) {}

const Sprite* RewardSpriteAssetCollection::GetRewardSpriteOrDefault(const std::string& rewardName) const {
    const Sprite* sprite = GetAsset(rewardName);
    // The default is not among the collection's own names, so it is looked up directly.
    return sprite ? sprite : Sprites::Find("reward_default");
}

const Sprite* RewardSpriteAssetCollection::GetRewardSmallSpriteOrDefault(const std::string& rewardName) const {
    const Sprite* sprite = GetAsset(rewardName + SmallSuffix);
    return sprite ? sprite : Sprites::Find("reward_default_small");
}

void AddSpriteCollections(SceneObject& parent) {
    parent.CreateChild("UISprites").Add<UISpriteAssetCollection>();
    parent.CreateChild("IAPSprites").Add<IAPSpritesAssetCollection>();
    parent.CreateChild("Flags").Add<FlagsAssetCollection>();
    parent.CreateChild("CurrencySprites").Add<CurrencyAssetCollection>();
    parent.CreateChild("RewardSprites").Add<RewardSpriteAssetCollection>();
}

} // namespace Mevo
