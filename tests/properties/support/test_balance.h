// Puts a small balance in the shipped one's place.
#pragma once

#include "engine/files/resources.h"

#include <string>

namespace Mevo {

/// The fixed sections are added, empty, so that only the given lines can log an error.
inline void UseBalance(std::string lines) {
    for (const char* section : {"multipliers", "featureFlags", "game", "balloonGenerator", "videoAds",
                                "interstitialAds", "notifications", "crossPromo"}) {
        lines += "\n" + std::string(section) + ".present = true";
    }
    Resources::Override("plov.objects.v0.properties", std::move(lines));
}

} // namespace Mevo
