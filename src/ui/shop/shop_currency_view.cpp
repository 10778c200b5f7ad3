/*
 * Keeps a counter of one currency in step with the balance and opens the currency packs on a tap.
 * The pair is built with the layout, but shows nothing of the balance until Init supplies it. From
 * then on a change rolls the number to its new value, while enabling the counter sets it at once.
 */
#include "ui/shop/shop_currency_view.h"

#include "game/economy/balance.h"
#include "monetisation/popup_requests.h"
#include "popups/popup_manager.h"
#include "widgets/theme/theme.h"

namespace Mevo {

namespace {

ShopCurrencyView& AddCounter(Theme::Parent row, std::string name, CurrencyType type, std::string_view icon) {
    using namespace Theme;
    const auto counter = Counter(row, {.name = std::move(name), .icon = icon}, {.size = {ShopCurrencyView::Width, 46}});
    Image& plus = Icon(counter.root, {.name = "Plus", .sprite = "button_plus"}, {.anchor = Right, .offset = {-4, 0}});
    // The view keeps references to the label and the plus, so both must exist before it is added.
    auto& view = counter.root.Add<ShopCurrencyView>(type, counter.value, plus.Object());
    view.FitWidth(ShopCurrencyView::Width);
    counter.root.Add<Button>().ClickedEvent.Subscribe(&view, &ShopCurrencyView::OnCurrenyClicked);
    return view;
}

} // namespace

ShopCurrencyView::Pair ShopCurrencyView::CreatePair(Theme::Parent row) {
    return {&AddCounter(row, "CashCounter", CurrencyType::Cash, "cash"),
            &AddCounter(row, "GoldCounter", CurrencyType::Gold, "gold")};
}

ShopCurrencyView::ShopCurrencyView(CurrencyType currencyType, LocalizedText& currencyLabel, SceneObject& plus)
    : _currencyType(currencyType), _currencyLabel(currencyLabel), _plus(plus) {}

void ShopCurrencyView::FitWidth(float width) {
    Theme::Resize(Object(), {width, Theme::Auto});
    // A narrow counter leaves out its plus, so that large numbers keep their size.
    const bool plus = width >= Width;
    _plus.SetActive(plus);
    // The right inset shrinks from 44 to 14 once the plus is hidden, which gives the label 30
    // units more.
    _currencyLabel.TextField().Frame().SetOffsets({42, 2}, {plus ? -44.0f : -14.0f, -2});
}

// Must run before the counter can be tapped, since the tap uses the popup manager stored here. It
// may run again for each opening of a screen.
void ShopCurrencyView::Init(std::shared_ptr<ShopPopupRequest> shopPopupRequest, Balance& balance,
                            PopupManager& popupManager) {
    _shopPopupRequest = std::move(shopPopupRequest);
    _balance = &balance;
    _popupManager = &popupManager;
    // Dropping the earlier subscription first keeps a repeated Init from handling each change
    // twice.
    balance.BalanceChangedEvent.UnsubscribeAll(this);
    balance.BalanceChangedEvent.Subscribe(this, &ShopCurrencyView::OnBalanceChanged);
    // Shows the current amount straight away instead of waiting for the first change.
    OnEnabled();
}

// Also when a screen that hid this one closes: the balance may have changed in the meantime.
void ShopCurrencyView::OnEnabled() {
    // The counter can be enabled before Init has given it a balance.
    if (!_balance) return;
    const Decimal amount = _balance->GetValue(_currencyType);
    // Equal ends and no duration put the number in place without rolling.
    TweenTo(amount, amount, 0);
}

void ShopCurrencyView::OnBalanceChanged(const Currencies& oldBalance, const Currencies& newBalance, const EarnSource&) {
    // A hidden counter skips the change and catches up when it is next enabled.
    if (!IsActiveAndEnabled()) return;
    // A change of cash alone leaves the gold counter still, and the other way round.
    if (oldBalance.HasChanged(newBalance, CurrencyId(_currencyType))) TweenTo(newBalance.GetValue(_currencyType));
}

void ShopCurrencyView::UpdateValue(Decimal value) {
    _currencyLabel.SetLocalizedString(Localization::Integer(value.ToLong()));
}

void ShopCurrencyView::OnCurrenyClicked() {
    _popupManager->RequestPopup<IAPShopPopupRequest>(_shopPopupRequest);
}

} // namespace Mevo
