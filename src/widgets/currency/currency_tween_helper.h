// Rolling numbers: the counters that flying currencies land on, and a plain one.
#pragma once

#include "core/tweening/tweener.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "widgets/animation/tween_helper.h"

namespace Mevo {

class RectTransform;

class CurrencyTweenHelper : public TweenHelper {
public:
    virtual void FlyingCurrencyFinishedPlaying(const Currency& earnedCurrency) = 0;

    /// Where flights end.
    RectTransform& Icon() const { return _icon; }

protected:
    explicit CurrencyTweenHelper(RectTransform& icon);

    void PopIcon();

private:
    RectTransform& _icon;
    Tweener& _iconTweener;
};

class IntegerTweenHelper final : public TweenHelper {
public:
    explicit IntegerTweenHelper(LocalizedText& textLabel) : _textLabel(textLabel) {}

private:
    void UpdateValue(Decimal value) override { _textLabel.SetLocalizedString(Localization::Integer(value.ToLong())); }

    LocalizedText& _textLabel;
};

} // namespace Mevo
