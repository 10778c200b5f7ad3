// The names of the enumerators. A value without a name is written as its number.
#include "values/ad_provider_type.h"
#include "values/clip.h"
#include "values/currency_type.h"
#include "values/direction.h"
#include "values/element_type.h"
#include "values/iap_sale_type.h"
#include "values/road_type.h"
#include "values/starter_deal_type.h"
#include "values/store_product_category.h"

#include <initializer_list>
#include <utility>

namespace Mevo {
namespace {

// Compares the value with each pair in order and returns the first match. Enum is deduced from the
// value alone, since the nested braces of the list take no part in deduction. A new enumerator
// compiles without a pair in its list and then prints as a number, so the two have to be extended
// together.
template <class Enum>
std::string NameOf(Enum value, std::initializer_list<std::pair<Enum, const char*>> names) {
    for (const auto& [candidate, name] : names) {
        if (candidate == value) {
            // The text is copied into the returned string, so the result does not depend on the
            // temporary list, which ends with the call.
            return name;
        }
    }
    // A scoped enumeration does not convert to a number by itself, hence the cast.
    return std::to_string(static_cast<int>(value));
}

} // namespace

std::string ToString(AdProviderType value) {
    using enum AdProviderType;
    return NameOf(value, {{OtherNetworkA, "OtherNetworkA"},
                          {OtherNetworkB, "OtherNetworkB"},
                          {NetworkInterstitial, "NetworkInterstitial"},
                          {NetworkVideo, "NetworkVideo"}});
}

std::string ToString(Clip value) {
    using enum Clip;
    return NameOf(value, {{BackgroundMusic, "BackgroundMusic"},
                          {Click, "Click"},
                          {Woosh, "Woosh"},
                          {CashRegister, "CashRegister"},
                          {Impact, "Impact"},
                          {Construction, "Construction"},
                          {CrowdCheer, "CrowdCheer"},
                          {Insert, "Insert"},
                          {Balloon, "Balloon"},
                          {StoreBell, "StoreBell"},
                          {Harbor, "Harbor"},
                          {Truck, "Truck"},
                          {LevelUp, "LevelUp"},
                          {Tutorial, "Tutorial"},
                          {Pling, "Pling"},
                          {LiftBuilding, "LiftBuilding"},
                          {DropBuilding, "DropBuilding"},
                          {MoveBuilding, "MoveBuilding"},
                          {WooshBuilding, "WooshBuilding"},
                          {FlipBuilding, "FlipBuilding"},
                          {Applause, "Applause"},
                          {Build, "Build"},
                          {CarHorn, "CarHorn"},
                          {Demolish, "Demolish"},
                          {Fairy, "Fairy"},
                          {Button, "Button"}});
}

// These capitalised names are for printing. FindCurrencyType matches the lowercase ones from
// ToCurrencyName exactly, so "Gold" from here finds no type while "gold" does. ToCurrencyName
// falls back on this function for unknown values.
std::string ToString(CurrencyType value) {
    using enum CurrencyType;
    return NameOf(value, {{Cash, "Cash"}, {XP, "XP"}, {Gold, "Gold"}});
}

// Combinations have entries of their own because NameOf compares whole values and does not split
// flags: NW | NE is 8 | 1 = 9 and prints "NW_NE". The list covers 0 to 15; a complement falls
// outside it, as ~NE is -2 and prints "-2".
std::string ToString(Direction value) {
    using enum Direction;
    return NameOf(value, {{None, "None"},
                          {NE, "NE"},
                          {SE, "SE"},
                          {SW, "SW"},
                          {NW, "NW"},
                          {SE_NE, "SE_NE"},
                          {SW_NE, "SW_NE"},
                          {SE_SW, "SE_SW"},
                          {NW_NE, "NW_NE"},
                          {NW_SE, "NW_SE"},
                          {NW_SW, "NW_SW"},
                          {SW_SE_NE, "SW_SE_NE"},
                          {NW_SE_NE, "NW_SE_NE"},
                          {NW_SW_NE, "NW_SW_NE"},
                          {NW_SW_SE, "NW_SW_SE"},
                          {NW_SW_SE_NE, "NW_SW_SE_NE"}});
}

// None is -1 here, so 0 prints "Water". A plain array indexed by the value, as used for Drain,
// would not fit this range.
std::string ToString(ElementType value) {
    using enum ElementType;
    return NameOf(value, {{None, "None"}, {Water, "Water"}, {Shore, "Shore"}, {Beach, "Beach"}, {Land, "Land"}});
}

// "None", "Cash" and "Gold" are texts that other enumerations here produce too, so a log message
// has to say that it means a sale: 1 is "Cash" here, while the currency type Cash is 0.
std::string ToString(IAPSaleType value) {
    using enum IAPSaleType;
    return NameOf(value, {{None, "None"},
                          {Cash, "Cash"},
                          {Gold, "Gold"},
                          {StarterDealGold, "StarterDealGold"},
                          {StarterDealCash, "StarterDealCash"},
                          {StarterDealsGoldAndCash, "StarterDealsGoldAndCash"},
                          {TutorialStarterDealsGemsAndCoins, "TutorialStarterDealsGemsAndCoins"}});
}

// All is matched as one value of its own; its text is not put together from the names before it.
std::string ToString(RoadType value) {
    using enum RoadType;
    return NameOf(value, {{None, "None"}, {Road, "Road"}, {Path, "Path"}, {Canal, "Canal"}, {All, "All"}});
}

std::string ToString(StarterDealType value) {
    using enum StarterDealType;
    return NameOf(value, {{None, "None"},
                          {GoldWithSurprise, "GoldWithSurprise"},
                          {CashWithSurprise, "CashWithSurprise"},
                          {GoldAndCashWithSurprise, "GoldAndCashWithSurprise"}});
}

// "Unknown" is printed for that enumerator only. A number that matches no entry still comes out as
// digits.
std::string ToString(StoreProductCategory value) {
    using enum StoreProductCategory;
    return NameOf(value, {{Unknown, "Unknown"},
                          {ShopCash, "ShopCash"},
                          {ShopGold, "ShopGold"},
                          {StarterDeals, "StarterDeals"},
                          {ShopSaleCash, "ShopSaleCash"},
                          {ShopSaleGold, "ShopSaleGold"},
                          {ShopComboDealCash, "ShopComboDealCash"},
                          {ShopSaleComboDealCash, "ShopSaleComboDealCash"},
                          {ShopComboDealGold, "ShopComboDealGold"},
                          {ShopSaleComboDealGold, "ShopSaleComboDealGold"}});
}

} // namespace Mevo
