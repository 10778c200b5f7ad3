// Marks the place from which the gains of one earn source fly to their counters.
#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "values/earn_source.h"

#include <string_view>

namespace Mevo {

enum class CurrencyAnimType { Any = 0, Coins = 1, XP = 2, Gems = 3 };
enum class CurrencyAnimPositionType { RawPosition = 0, ScreenPosition = 1, WorldPosition = 2 };

std::string_view ToString(CurrencyAnimType type);
CurrencyAnimType ToAnimType(std::string_view currencyName);

/// Known to the animator from its first frame on.
class CurrencyAnimationSource final : public Component {
public:
    explicit CurrencyAnimationSource(CurrencyAnimType currencyType = CurrencyAnimType::Any,
                                     CurrencyAnimPositionType positionType = CurrencyAnimPositionType::ScreenPosition)
        : _currencyType(currencyType), _positionType(positionType) {}

    void Init(EarnSource animationReference) { _animationSource = std::move(animationReference); }
    void Deinit() { _animationSource = {}; }

    const EarnSource& AnimationSoure() const { return _animationSource; }
    CurrencyAnimType CurrencyType() const { return _currencyType; }
    Vec2 Position() const;
    /// In screen pixels.
    Vec2 ScreenPosition() const;

private:
    void OnStart() override;
    void OnDestroyed() override;

    CurrencyAnimType _currencyType;
    CurrencyAnimPositionType _positionType;
    EarnSource _animationSource;
};

} // namespace Mevo
