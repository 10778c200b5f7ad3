/*
 * Shows a currency's sprite with an amount and keeps the amount current. Init stores what to show,
 * subscribes to the balance if there is one and draws; each change of the shown currency then
 * draws the amount again until Deinit ends the subscription. The numbers and the colour are chosen
 * first, then the text style, and last the wording.
 */
#include "widgets/currency/currency_view.h"

#include "game/economy/balance.h"
#include "widgets/assets/sprite_collections.h"
#include "widgets/text/text_style.h"
#include "widgets/theme/theme.h"

#include <stdexcept>

namespace Mevo {

namespace {

ILocalizedString Write(CurrencyView::TextStyleType type, std::int64_t amount, std::int64_t available) {
    ILocalizedString number = Localization::Integer(amount);
    switch (type) {
    case CurrencyView::Plain: return number;
    case CurrencyView::XOverY:
        // The holdings come first: a price of 50 with 20 available passes 20, then 50.
        return Localization::Format(Localization::Key("fraction"), {Localization::Integer(available), number});
    case CurrencyView::XTimes: return Localization::Format(Localization::Key("Xtimes"), {number});
    case CurrencyView::NoText: return Localization::Literal("");
    }
    Log::Warning("Missing text style case '{}'. Using Plain.", int(type));
    return number;
}

} // namespace

CurrencyView& CurrencyView::Create(Theme::Parent parent, CurrencyViewSpec spec, Theme::Place place) {
    using namespace Theme;
    SceneObject& root = Arrange(Box(parent, std::move(spec.name), place), spec.direction, {.spacing = 6});
    // With the default font size of 26, the icon is 36.4 wide and high.
    Image& icon = Icon(root, {}, {.size = Vec2(spec.iconSize > 0 ? spec.iconSize : spec.fontSize * 1.4f)});
    return root.Add<CurrencyView>(icon, &Label(root, {.name = "Value", .font = Outlined.Sized(spec.fontSize)}));
}

CurrencyView::CurrencyView(Image& icon, LocalizedText* amountLabel)
    : _icon(icon), _amountLabel(amountLabel), _animationSource(icon.Object().GetOrAdd<CurrencyAnimationSource>()) {}

void CurrencyView::Init(std::string currencyKey, std::optional<Currency> currency, Balance* balance,
                        TextStyle textStyle) {
    // Without this, a second Init would leave the subscription to the earlier balance in place.
    if (_inited) Deinit();
    _currencyKey = std::move(currencyKey);
    _currency = std::move(currency);
    _balance = balance;
    _textStyle = textStyle;
    _inited = true;
    if (_balance) _balance->BalanceChangedEvent.Subscribe(this, &CurrencyView::OnBalanceChanged);
    _icon.SetSprite(CurrencyAssetCollection::Instance()->GetAsset(_currencyKey));
    UpdateAmount();
}

void CurrencyView::Deinit() {
    if (!_inited) throw std::logic_error("CurrencyView already deinited!");
    _inited = false;
    if (_balance) _balance->BalanceChangedEvent.UnsubscribeAll(this);
    _balance = nullptr;
}

void CurrencyView::OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const EarnSource&) {
    if (newBalance.HasChanged(oldBalance, CurrencyId(_currencyKey))) UpdateAmount();
}

void CurrencyView::UpdateAmount() {
    if (!_amountLabel) return;
    if (!_balance) {
        // With no balance, the amount also counts as what is available, so it is never short.
        if (_currency) SetText(_currency->Amount());
        return;
    }
    const std::int64_t available = _balance->GetValue(_currencyKey);
    if (!_currency) return SetText(available);

    SetText(_currency->Amount(), available);
    const bool isShort = available < _currency->Amount();
    // White is applied too, so that the label recovers once the balance covers the price. The Mevo
    // qualifier is needed because the class has a TextStyle of its own.
    const Mevo::TextStyle& colors = isShort ? Mevo::TextStyle::CurrencyShortageRed : Mevo::TextStyle::CurrencyWhite;
    colors.ApplyTo(&_amountLabel->TextField(), &_amountLabel->Object().GetOrAdd<Outline>());
}

void CurrencyView::SetText(std::int64_t amount, std::int64_t available) {
    if (!_amountLabel) return;
    // A shortage outranks the other styles. Under TextStyleXTimesOnePlusAndXOverY, an amount of 1
    // shows no text with 3 available, but XOverY with 0 available.
    TextStyleType type = amount == 1 ? _textStyle.One : _textStyle.MoreThanOne;
    if (available < amount)
        type = _textStyle.Insufficient;
    else if (amount < 0)
        Log::Warning("Negative values are currently not supported. - Using MoreThanOne text style.");
    _amountLabel->SetLocalizedString(Write(type, amount, available));
}

} // namespace Mevo
