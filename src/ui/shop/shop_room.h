// The room that a shop screen has on the popup layer, and what its layouts change to fit in it. The layouts are
// made for 1280 by 720; a smaller or narrower window gives less, and the screens rearrange rather than shrink.
#pragma once

#include "engine/math/geometry.h"

namespace Mevo {

class DialogFrame;
class SceneObject;
class UIComponent;

namespace ShopRoom {

/// Below this height a screen takes its low layout, with smaller pictures and less air.
inline constexpr float LowHeight = 640;
/// Below this width a screen that stands things side by side puts some of them below the others.
inline constexpr float NarrowWidth = 760;

/// The size of the layer that the popup covers.
Vec2 Of(const UIComponent& popup);
inline bool IsLow(Vec2 room) {
    return room.y < LowHeight;
}
inline bool IsNarrow(Vec2 room) {
    return room.x < NarrowWidth;
}

/// Gives the dialog its usual width, or as much as the room leaves beside its close button, with a title bar to
/// match; and less air below its content in a low room. Returns the width of its content.
float Fit(DialogFrame& dialog, float usualWidth, Vec2 room);
/// Sets the size that a piece asks of its row or column; `Auto` leaves that side as it is.
void Resize(SceneObject& piece, Vec2 size);

} // namespace ShopRoom

/// Lets a screen lay itself out again only when its room has changed.
class RoomWatch {
public:
    /// True the first time and whenever the room differs from the last one seen.
    bool Changed(Vec2 room) {
        if (room == _seen) return false;
        _seen = room;
        return true;
    }

private:
    Vec2 _seen{-1, -1};
};

} // namespace Mevo
