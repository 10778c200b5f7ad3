// The amounts that rise from a building or a road agent when something is earned, and what spawns them.
#pragma once

#include "localization/localized_string.h"
#include "world/overlays/overlay.h"

#include <string_view>

namespace Mevo {

inline namespace Tweening {
class Tweener;
}
class LocalizedText;

enum class OverlayPlingType { CashPling, GoldPling, XpPling, LowCashPling };

std::string_view ToString(OverlayPlingType type);

/// Appears while it rises, then disappears and removes itself.
class OverlayPling final : public Overlay {
public:
    OverlayPling(LocalizedText& valueLabel, Tweener& introTweener, Tweener& moveTweener)
        : _valueLabel(valueLabel), _introTweener(introTweener), _moveTweener(moveTweener) {}

    void Init(ILocalizedString text);

private:
    void OnMoveFinished();

    LocalizedText& _valueLabel;
    Tweener& _introTweener;
    Tweener& _moveTweener;
};

class OverlayPlingManager final : public Component {
public:
    /// Null when the type has no template.
    OverlayPling* SpawnPling(OverlayPlingType type);
    void SpawnPling(OverlayPlingType type, ILocalizedString text);
};

} // namespace Mevo
