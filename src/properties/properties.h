// The balance of one loaded game: the fixed sections, and every other object built on demand from its "type".
#pragma once

#include "properties/files/combined_properties_dictionary.h"
#include "properties/objects/building_properties.h"
#include "properties/objects/expansion_properties.h"
#include "properties/objects/feature_flags_properties.h"
#include "properties/objects/game_properties.h"
#include "properties/objects/multipliers_properties.h"
#include "properties/objects/placement_properties.h"
#include "properties/objects/reward_properties.h"
#include "properties/objects/service_properties.h"
#include "properties/objects/speedup_properties.h"
#include "properties/objects/starter_deal_properties.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>

namespace Mevo {

/// The objects belong to the registry, or to the shipped balance that it borrows them from, and live as long as it
/// does. A balance with overrides hands out the shipped balance's own object for each one that no override changes and
/// that reads nothing but its own keys.
class Properties {
public:
    template <class T>
    using List = std::vector<const T*>;
    using Names = std::vector<std::string>;

    static constexpr const char* PropertiesFileName = "plov.objects";
    static constexpr const char* TypeKey = "type";

    static constexpr const char* MultipliersBaseKey = "multipliers";
    static constexpr const char* FeatureFlagsBaseKey = "featureFlags";
    static constexpr const char* GameBaseKey = "game";
    static constexpr const char* BalloonGeneratorBaseKey = "balloonGenerator";
    static constexpr const char* VideoAdsBaseKey = "videoAds";
    static constexpr const char* InterstitialAdsBaseKey = "interstitialAds";
    static constexpr const char* NotificationsBaseKey = "notifications";
    static constexpr const char* CrossPromoBaseKey = "crossPromo";
    static constexpr const char* ResidentialTutorialBaseKey = "residentialTutorial";
    static constexpr const char* DecorationTutorialBaseKey = "decorationTutorial";
    static constexpr const char* CommercialTutorialBaseKey = "commercialTutorial";
    static constexpr const char* SpeedupTutorial = "speedUpTutorial";
    static constexpr const char* RoadsTutorial = "roadsTutorial";
    static constexpr const char* AllCurrenciesName = "allCurrencies";
    static constexpr const char* BuildingMaterialName = "buildingMaterialCurrencies";

    static constexpr const char* RewardPopulationBaseKey = "rewardPopulation";
    static constexpr const char* RewardEmployeesBaseKey = "rewardEmployees";
    static constexpr const char* RewardFacilitiesBaseKey = "rewardFacilities";
    static constexpr const char* RewardResidentialBuildingsBaseKey = "rewardResidentialBuildings";
    static constexpr const char* RewardCommercialBuildingsBaseKey = "rewardCommercialBuildings";
    static constexpr const char* RewardCommunityBuildingsBaseKey = "rewardCommunityBuildings";
    static constexpr const char* RewardDecorationBuildingsBaseKey = "rewardDecorationBuildings";
    static constexpr const char* RewardRoadsBaseKey = "rewardRoads";
    static constexpr const char* RewardDemolishBuildingsBaseKey = "rewardDemolishBuildings";
    static constexpr const char* RewardCollectProfitCountBaseKey = "rewardCollectProfitCount";
    static constexpr const char* RewardCollectProfitCashBaseKey = "rewardCollectProfitCash";
    static constexpr const char* RewardUpgradeBuildingsBaseKey = "rewardUpgradeBuildings";
    static constexpr const char* RewardLevel10UpgradesBaseKey = "rewardLevel10Upgrades";
    static constexpr const char* RewardSpeedupCountBaseKey = "rewardSpeedupCount";

    static constexpr const char* ResidentialTypeKey = "residential";
    static constexpr const char* CommercialTypeKey = "commercial";
    static constexpr const char* CommunityTypeKey = "community";
    static constexpr const char* DecorationTypeKey = "decorations";
    static constexpr const char* ExpansionTypeKey = "expansion";
    static constexpr const char* RewardTypeKey = "reward";
    static constexpr const char* SpeedupTypeKey = "upspeed";
    static constexpr const char* StarterDealTypeKey = "starterDeal";
    static constexpr const char* StartBluidingTypeKey = "startBuilding";
    static constexpr const char* StartRoadTypeKey = "startRoad";
    static constexpr const char* StartExpansionTypeKey = "startExpansion";
    static constexpr const char* BuildingTutorialTypeKey = "buildingTutorial";
    static constexpr const char* BuildingMaterialTypeKey = "buildingMaterial";

    Properties(PropertyMap overrides, int version);

    /// A balance for these overrides. One built before is handed out again while the shipped text and the overrides
    /// are the same and no one else holds it: what it has read stays read, and it keeps no player's state beyond the
    /// level that the next game sets anew.
    static std::shared_ptr<Properties> Shared(PropertyMap overrides, int version);

    static bool IsBuildingType(std::string_view type);

    int Version() const { return _version; }

    const Mevo::MultipliersProperties& MultipliersProperties() const { return _multipliersProperties; }
    const Mevo::FeatureFlagsProperties& FeatureFlagsProperties() const { return _featureFlagsProperties; }
    const Mevo::GameProperties& GameProperties() const { return _gameProperties; }
    const Mevo::BalloonGeneratorProperties& BalloonGeneratorProperties() const { return _balloonGeneratorProperties; }
    const Mevo::VideoAdsProperties& VideoAdsProperties() const { return _videoAdsProperties; }
    const Mevo::InterstitialAdsProperties& InterstitialAdsProperties() const { return _interstitialAdsProperties; }
    const Mevo::NotificationProperties& NotificationProperties() const { return _notificationProperties; }
    const Mevo::CrossPromoProperties& CrossPromoProperties() const { return _crossPromoProperties; }
    Mevo::GameProperties& GameProperties() { return _gameProperties; }

    /// Null, with an error in the log, when the balance has no such object, its type is unknown or it is not a T: a
    /// name can come from a save or a server.
    template <class T>
    const T* GetProperties(std::string_view baseKey) const {
        const BaseProperties* object = GetObject(baseKey);
        if (!object) return nullptr;
        if (const auto* typed = dynamic_cast<const T*>(object)) return typed;
        LogWrongKind(*object);
        return nullptr;
    }

    /// One entry for each key, null where the lookup failed.
    template <class T>
    List<T> GetProperties(std::span<const std::string> baseKeys) const {
        List<T> objects;
        for (const std::string& baseKey : baseKeys) {
            objects.push_back(GetProperties<T>(baseKey));
        }
        return objects;
    }

    template <class T>
    List<T> GetProperties(std::span<const std::string> baseKeys, std::predicate<const T&> auto pred) const {
        List<T> objects = GetProperties<T>(baseKeys);
        std::erase_if(objects, [&](const T* object) { return !object || !pred(*object); });
        return objects;
    }

    /// Within one type, names and objects come in the order of the resource.
    const Names& GetBaseKeysWithType(std::string_view type) const;
    const Names& ResidentialBuildingNames() const { return GetBaseKeysWithType(ResidentialTypeKey); }
    const Names& CommercialBuildingNames() const { return GetBaseKeysWithType(CommercialTypeKey); }
    const Names& CommunityBuildingNames() const { return GetBaseKeysWithType(CommunityTypeKey); }
    const Names& DecorationBuildingNames() const { return GetBaseKeysWithType(DecorationTypeKey); }
    const Names& ExpansionNames() const { return GetBaseKeysWithType(ExpansionTypeKey); }
    const Names& RewardNames() const { return GetBaseKeysWithType(RewardTypeKey); }

    const List<Mevo::ResidentialBuildingProperties>& ResidentialBuildingProperties() const;
    const List<Mevo::CommercialBuildingProperties>& CommercialBuildingProperties() const;
    const List<Mevo::CommunityBuildingProperties>& CommunityBuildingProperties() const;
    const List<Mevo::DecorationBuildingProperties>& DecorationBuildingProperties() const;
    const List<Mevo::HappinessBuildingProperties>& HappinessBuildingProperties() const;
    const List<Mevo::BuildingProperties>& BuildingProperties() const;
    const List<Mevo::BuildingProperties>& DecorationlessBuildingProperties() const;
    const List<Mevo::ExpansionProperties>& ExpansionProperties() const;
    const List<Mevo::RewardProperties>& RewardProperties() const;
    /// Shortest band first.
    const List<Mevo::SpeedupProperties>& SpeedupProperties() const;

    List<StartBuildingProperties> StartBuildings() const;
    List<StartRoadProperties> StartRoads() const;
    List<StartExpansionProperties> StartExpansions() const;
    List<Mevo::BuildingProperties> BuildingsUnlockedAt(std::int64_t level) const;

    /// The shop's order for buildings of one kind: by unlock level, then the happiest first, then by name.
    template <class T>
    static List<T> SortBuildingByUnlockLevel(List<T> buildings) {
        std::ranges::stable_sort(buildings, &Properties::ComesFirstInShop);
        return buildings;
    }

    /// The band that holds the duration, else the longest. A balance without bands gets one that costs nothing.
    const Mevo::SpeedupProperties& GetSpeedupProperties(double remainingSeconds) const;

private:
    template <class T>
    using LazyList = std::optional<List<T>>;
    using Types = std::initializer_list<std::string_view>;
    using KeysByType = std::map<std::string, Names, std::less<>>;

    static bool ComesFirstInShop(const Mevo::BuildingProperties* left, const Mevo::BuildingProperties* right);

    const BaseProperties* GetObject(std::string_view baseKey) const;
    /// The objects of the shipped balance without overrides, built once for an engine while its text stays the same.
    struct ShippedObjects;
    /// Whether the object is the same in the shipped balance without overrides.
    bool IsShipped(std::string_view baseKey, std::string_view type) const;
    /// Null when there are no shipped objects of the text that this balance read.
    ShippedObjects* Shipped() const;
    const BaseProperties* GetShippedObject(ShippedObjects& shipped, std::string_view baseKey,
                                           std::string_view type) const;
    static void LogWrongKind(const BaseProperties& object);
    std::unique_ptr<BaseProperties> Build(const PropertiesDictionary& propsDict, std::string_view baseKey,
                                          std::string_view type) const;
    template <class T>
    List<T> Collect(Types types) const;
    template <class T>
    const List<T>& CollectOnce(LazyList<T>& list, Types types) const;

    int _version;
    mutable bool _mayBorrow;
    CombinedPropertiesDictionary _propsDict;
    mutable std::shared_ptr<ShippedObjects> _shipped;

    Mevo::MultipliersProperties _multipliersProperties{_propsDict, MultipliersBaseKey};
    Mevo::FeatureFlagsProperties _featureFlagsProperties{_propsDict, FeatureFlagsBaseKey};
    Mevo::GameProperties _gameProperties{_propsDict, GameBaseKey};
    Mevo::BalloonGeneratorProperties _balloonGeneratorProperties{_propsDict, BalloonGeneratorBaseKey};
    Mevo::VideoAdsProperties _videoAdsProperties{_propsDict, VideoAdsBaseKey};
    Mevo::InterstitialAdsProperties _interstitialAdsProperties{_propsDict, InterstitialAdsBaseKey};
    Mevo::NotificationProperties _notificationProperties{_propsDict, NotificationsBaseKey};
    Mevo::CrossPromoProperties _crossPromoProperties{_propsDict, CrossPromoBaseKey};

    mutable std::map<std::string, const BaseProperties*, std::less<>> _objects;
    mutable std::vector<std::unique_ptr<BaseProperties>> _ownObjects;
    mutable KeysByType _keysByType;
    /// Either this balance's or the shipped objects' own.
    mutable KeysByType* _namesByType = nullptr;
    mutable LazyList<Mevo::ResidentialBuildingProperties> _residentialBuildingProperties;
    mutable LazyList<Mevo::CommercialBuildingProperties> _commercialBuildingProperties;
    mutable LazyList<Mevo::CommunityBuildingProperties> _communityBuildingProperties;
    mutable LazyList<Mevo::DecorationBuildingProperties> _decorationBuildingProperties;
    mutable LazyList<Mevo::HappinessBuildingProperties> _happinessBuildingProperties;
    mutable LazyList<Mevo::BuildingProperties> _buildingProperties;
    mutable LazyList<Mevo::BuildingProperties> _decorationlessBuildingProperties;
    mutable LazyList<Mevo::ExpansionProperties> _expansionProperties;
    mutable LazyList<Mevo::RewardProperties> _rewardProperties;
    mutable LazyList<Mevo::SpeedupProperties> _speedupProperties;
};

} // namespace Mevo
