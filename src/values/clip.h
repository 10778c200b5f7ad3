// Every sound and piece of music that the game plays.
#pragma once

#include "values/printable.h"

namespace Mevo {

enum class Clip {
    BackgroundMusic = 0,
    Click = 1,
    Woosh = 2,
    CashRegister = 3,
    Impact = 4,
    Construction = 5,
    CrowdCheer = 6,
    Insert = 7,
    Balloon = 8,
    StoreBell = 9,
    Harbor = 10,
    Truck = 11,
    LevelUp = 12,
    Tutorial = 13,
    // 14 is left out, so the values have a gap: there are 26 clips, but an array indexed by clip
    // needs 27 places. Adding a clip in the middle must not shift the numbers after it.
    Pling = 15,
    LiftBuilding = 16,
    DropBuilding = 17,
    MoveBuilding = 18,
    WooshBuilding = 19,
    FlipBuilding = 20,
    Applause = 21,
    Build = 22,
    CarHorn = 23,
    Demolish = 24,
    Fairy = 25,
    Button = 26,
};
template <>
inline constexpr bool IsPrintable<Clip> = true;

std::string ToString(Clip value);

} // namespace Mevo
