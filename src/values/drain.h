// The reason for which currency is spent.
#pragma once

#include <array>
#include <string>

namespace Mevo {

// The values run from 0 without gaps because they index DrainNames; a new reason needs its name at
// the same position there.
enum class Drain {
    None = 0,
    BuyBuilding = 1,
    BuyGoodsCommunity = 2,
    BuyExpansion = 3,
    MissingGoodsConstruction = 4,
    SpeedupConstruction = 5,
    SpeedupDemolish = 6,
    SpeedupUpgrade = 7,
};

inline constexpr std::array DrainNames = {"None",
                                          "BuyBuilding",
                                          "BuyGoodsCommunity",
                                          "BuyExpansion",
                                          "MissingGoodsConstruction",
                                          "SpeedupConstruction",
                                          "SpeedupDemolish",
                                          "SpeedupUpgrade"};

inline std::string ToString(Drain drain) {
    // The unsigned cast makes a negative value huge, so one comparison rejects both ends: 8 gives
    // "8" and -1 gives "-1".
    return std::size_t(drain) < DrainNames.size() ? DrainNames[std::size_t(drain)] : std::to_string(int(drain));
}

} // namespace Mevo
