/*
 * Shows what a block of land costs in gold and in cash, and buys it with the currency whose button
 * was tapped. Opening fills both buttons from the request's expansion. A tap then checks the
 * expansion's state, next the balance, and only then purchases.
 */
#include "ui/shop/buy_expansion_popup.h"

#include "game/economy/balance.h"
#include "game/expansions/buy_expansion_popup_request.h"
#include "monetisation/popup_requests.h"
#include "popups/popup_manager.h"
#include "session/game.h"
#include "widgets/theme/theme.h"

namespace Mevo {

namespace {

// A currency without a price hides its button, so land priced in cash alone offers one button.
void ShowCost(ThemedButton& button, const Currency& cost) {
    button.Object().SetActive(!cost.IsEmpty());
    button.Label().SetLocalizedString(LocalizedCurrency(cost));
}

} // namespace

void BuyExpansionPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const Expansion& expansion = GetRequest<BuyExpansionPopupRequest>()->Expansion();
    ShowCost(*_gemsButton, expansion.GetCost(CurrencyType::Gold));
    ShowCost(*_coinsButton, expansion.GetCost(CurrencyType::Cash));
}

void BuyExpansionPopup::TryToBuyExpansion(CurrencyType type) {
    if (!IsOpen()) return;
    const auto request = GetRequest<BuyExpansionPopupRequest>();
    Expansion& expansion = request->Expansion();
    PopupManager& popups = _game->PopupManager();
    // Land that is no longer locked has nothing left to sell, so the popup just closes.
    if (expansion.State() != ExpansionState::Locked) return popups.CloseCurrentPopup();

    const Currency cost = expansion.GetCost(type);
    // Neither too small a balance nor a purchase that returns false closes this request here.
    if (!_game->Balance().CanSpendCurrencies(cost, false))
        popups.RequestPopup<NotEnoughCurrencyPopupRequest>(cost);
    else if (expansion.Purchase(type))
        popups.ClosePopup(request);
}

} // namespace Mevo
