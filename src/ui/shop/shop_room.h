// How the shop's screens tell the rooms that they lay themselves out for. The layouts are made for 1280 by 720; a
// smaller or narrower window gives less, and the screens rearrange rather than shrink.
#pragma once

#include "widgets/theme/dialog_frame.h"

namespace Mevo::ShopRoom {

/// Below this height a screen takes its low layout, with smaller pictures and less air.
inline constexpr float LowHeight = 640;
/// What a dialog leaves of a room's height for its content: the margin that its frame keeps, and its title and
/// the air around the content.
inline constexpr float DialogFrameHeight = DialogFrame::Clearance.y + DialogFrame::ContentPadding.Total(Axis::Vertical);

inline bool IsLow(Vec2 room) {
    return room.y < LowHeight;
}

} // namespace Mevo::ShopRoom
