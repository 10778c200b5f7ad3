/*
 * Shows the cards of the starter deals that can still be bought and starts their purchase. Opening
 * writes the labels once; after that, a deal being bought or ended only switches cards on or off.
 * When no card is left to show, the popup closes itself.
 */
#include "ui/store/starter_deals_popup.h"

#include "monetisation/sales/starter_deals.h"
#include "properties/objects/starter_deal_properties.h"
#include "session/dravona.h"
#include "session/game.h"
#include "ui/store/countdown_label.h"

namespace Mevo {

bool StarterDealsPopupRequest::IsValid() const {
    return _starterDeals.ActiveStarterDeal() != StarterDealType::None;
}

bool StarterDealLabels::IsOnOffer(const StarterDeals& starterDeals) const {
    // The active value is tested as a set of bits, so it can offer both deals at once. If the two
    // deals had the bits 1 and 2, an active value of 3 would contain both.
    return starterDeals.IsActive() && (int(starterDeals.ActiveStarterDeal()) & int(dealType)) != 0 &&
           !starterDeals.IsSoldOut(dealType);
}

void StarterDealLabels::Show(const Dravona& dravona) const {
    const StarterDealProperties* props = dravona.Game().StarterDeals().GetProductProperties(dealType);
    // Without properties the labels keep their old text. If only the product is missing, the bonus
    // is still written below.
    if (!props) return;
    if (const PLOVStoreProduct* product = StarterDeals::GetProduct(dravona.Catalog(), dealType)) {
        const bool isGold = dealType == StarterDealType::GoldWithSurprise;
        price.SetLocalizedString(product->ShownPrice());
        amount.SetLocalizedString(
            LocalizedCurrency(props->Currencies(), isGold ? CurrencyType::Gold : CurrencyType::Cash));
    }
    if (!bonus) return;
    bonus->SetLocalizedString(Localization::Format(Localization::Key("purchase_bonus"),
                                                   {Localization::Percentage(props->BonusPercentage())}));
}

void StarterDealsPopup::Init(Game& game) {
    Popup::Init(game);
    StarterDeals& deals = game.StarterDeals();
    // The timer asks through a reference to the deals, which must therefore live as long as the
    // timer follows them.
    _timer->Follow([&deals] { return deals.TimeLeft(); });
    for (auto* change : {&deals.StarterDealBoughtEvent, &deals.StarterDealEndedEvent})
        change->Subscribe(this, [this](StarterDealType) { ShowDealsOnOffer(); });
}

void StarterDealsPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    for (const StarterDealIAPView& deal : _deals) deal.labels.Show(_dravona);
    ShowDealsOnOffer();
}

void StarterDealsPopup::ShowDealsOnOffer() {
    if (!IsOpen()) return;
    for (const StarterDealIAPView& deal : _deals) deal.card.SetActive(deal.labels.IsOnOffer(_game->StarterDeals()));
    if (std::ranges::none_of(_deals, [this](const auto& deal) { return deal.labels.IsOnOffer(_game->StarterDeals()); }))
        _game->PopupManager().ClosePopup(_request);
}

void StarterDealsPopup::StartPurchase(StarterDealType dealType) {
    // A deal without a product in the catalog starts no purchase. The card is not hidden here but
    // by ShowDealsOnOffer, once the deal's event arrives.
    if (const auto* product = StarterDeals::GetProduct(_dravona.Catalog(), dealType))
        _dravona.Purchaser().Purchase(*product);
}

} // namespace Mevo
