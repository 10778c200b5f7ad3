// A named colour scheme for texts: a colour and, for some, an outline.
#pragma once

#include "engine/math/geometry.h"

#include <string_view>

namespace Mevo {

class Outline;
class Text;

struct TextStyle {
    std::string_view Name;
    /// As "#RRGGBB".
    std::string_view TextHexColor;
    std::string_view OutlineHexColor{};
    Vec2 OutlineSize{0, 0};

    bool HasOutline() const { return !OutlineHexColor.empty(); }

    /// A missing component or an unreadable colour is logged as an error.
    void ApplyTo(Text* text) const;
    void ApplyTo(Text* text, Outline* outline) const;

    static const TextStyle ButtonGreen, ButtonRed, ButtonGray, Gold, GemsPurple, CoinsGreen, CurrencyShortageRed,
        TimeNotationBlue, WindowTitleWhite, PlainTextGray;
    static constexpr const TextStyle& SpeechBalloonGray = PlainTextGray;
    static constexpr const TextStyle& CurrencyWhite = WindowTitleWhite;
};

} // namespace Mevo
