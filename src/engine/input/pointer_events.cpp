/*
 * Writes a pinch as lines of rich text, one for each field but `Used`, with vectors to two
 * decimals and an empty name when there is no target.
 */
#include "engine/input/pointer_events.h"

#include <fmt/format.h>

namespace Mevo {

std::string PinchEventData::ToString() const {
    const auto pair = [](Vec2 value) { return fmt::format("({:.2f}, {:.2f})", value.x, value.y); };
    return fmt::format("<b>target</b>: {}\n<b>pointers</b>: {}\n<b>center</b>: {}\n<b>delta</b>: {}\n"
                       "<b>velocity</b>: {}\n<b>distance</b>: {}\n<b>scaleDelta</b>: {}\n",
                       Target ? Target->Name() : std::string(), Pointers, pair(Center), pair(Delta), pair(Velocity),
                       Distance, ScaleDelta);
}

} // namespace Mevo
