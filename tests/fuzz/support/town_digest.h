// What a town is, as one text: the game's whole tree as it would be saved, so that two loads that give back the same
// town give the same text.
#pragma once

#include "persistence/format/save_format.h"
#include "session/dravona.h"
#include "session/game.h"

#include <string>

namespace Mevo::Fuzzing {

/// Empty for a start without a town.
inline std::string TownDigest(Dravona& dravona) {
    if (!dravona.HasGame()) return {};
    return SaveFormat::Encode(dravona.Game().Serialize().InternalDictionary());
}

} // namespace Mevo::Fuzzing
