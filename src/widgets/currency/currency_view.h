// One currency as a picture and an amount: a reward, the player's holdings, or a price held against them.
#pragma once

#include "values/currency.h"
#include "widgets/currency/currency_animation_source.h"
#include "widgets/theme/place.h"

#include <optional>
#include <string>

namespace Mevo {

class Balance;
class Image;
class LocalizedText;

struct CurrencyViewSpec {
    std::string name = "Currency";
    float fontSize = 26;
    /// Zero for a size that suits the font.
    float iconSize = 0;
    /// Vertical puts the amount beneath the picture.
    Axis direction = Axis::Horizontal;
};

class CurrencyView final : public Component {
public:
    enum class TextStyleType { Plain = 0, XOverY = 1, XTimes = 2, NoText = 3 };
    using enum TextStyleType;

    struct TextStyle {
        TextStyleType One;
        TextStyleType MoreThanOne;
        /// When the player holds less than the amount.
        TextStyleType Insufficient;
    };

    static constexpr TextStyle TextStyleNoText{NoText, NoText, NoText};
    static constexpr TextStyle TextStylePlain{Plain, Plain, Plain};
    static constexpr TextStyle TextStyleXTimes{XTimes, XTimes, XTimes};
    static constexpr TextStyle TextStyleXTimesOnePlus{NoText, XTimes, XTimes};
    static constexpr TextStyle TextStyleXTimesOnePlusAndXOverY{NoText, XTimes, XOverY};
    static constexpr TextStyle TextStylePlainAndXOverY{Plain, Plain, XOverY};

    /// Outlined white lettering, whose object is named "Value".
    static CurrencyView& Create(Theme::Parent parent, CurrencyViewSpec spec = {}, Theme::Place place = {});
    /// The label is optional.
    CurrencyView(Image& icon, LocalizedText* amountLabel);

    /// With both an amount and a balance, a shortage shows in red; with a balance alone, the holdings are shown.
    void Init(std::string currencyKey, std::optional<Currency> currency, Balance* balance, TextStyle textStyle);
    void Init(const Currency& currency, Balance* balance = nullptr, TextStyle textStyle = TextStylePlain) {
        Init(currency.Name(), currency, balance, textStyle);
    }
    void Init(std::string currencyKey, Balance* balance, TextStyle textStyle = TextStylePlain) {
        Init(std::move(currencyKey), std::nullopt, balance, textStyle);
    }
    /// Throws std::logic_error when it is not initialised.
    void Deinit();
    bool IsInited() const { return _inited; }

    void SetText(std::int64_t amount) { SetText(amount, amount); }
    CurrencyAnimationSource& AnimationSource() const { return _animationSource; }

private:
    void OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const EarnSource&);
    void UpdateAmount();
    void SetText(std::int64_t amount, std::int64_t available);

    Image& _icon;
    LocalizedText* _amountLabel;
    CurrencyAnimationSource& _animationSource;
    bool _inited = false;
    std::string _currencyKey;
    std::optional<Currency> _currency;
    Balance* _balance = nullptr;
    TextStyle _textStyle = TextStylePlain;
};

} // namespace Mevo
