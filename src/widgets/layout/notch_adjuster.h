// Moves a panel at the screen's edge away from a display's notch.
#pragma once

#include "engine/ui/rect_transform.h"

#include <optional>

namespace Mevo {

class NotchAdjuster final : public UIComponent {
public:
    enum class Side { None, Left, Right };

    explicit NotchAdjuster(float notchSize) : _notchSize(notchSize) {}

    /// The side follows the screen's orientation: left in landscape-left, else right. A desktop has no notch.
    void SetNotch(Side side) {
        if (!_restingOffsets) _restingOffsets = Rect{Frame().OffsetMin(), Frame().OffsetMax()};
        Frame().SetOffsets(_restingOffsets->min + Vec2(side == Side::Left ? _notchSize : 0, 0),
                           _restingOffsets->max - Vec2(side == Side::Right ? _notchSize : 0, 0));
    }

private:
    float _notchSize;
    std::optional<Rect> _restingOffsets;
};

} // namespace Mevo
