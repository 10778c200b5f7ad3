/*
 * Picks a few products that make up a shortfall and shows them as cards under a title naming the
 * currency. ChooseOffers does the picking from its arguments alone, without touching the popup.
 * UpdateIAPItems measures the shortfall against the present balance, asks ChooseOffers and
 * rebuilds the cards; it runs on opening, when a sale starts or ends, and when the card size
 * changes. Consuming a product closes the popup through the manager.
 */
#include "ui/store/not_enough_currency_popup.h"

#include "engine/log/log.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "monetisation/popup_requests.h"
#include "monetisation/sales/iap_sales.h"
#include "session/dravona.h"
#include "session/game.h"

namespace Mevo {
namespace {

std::optional<CurrencyType> SoldTypeOf(const Currency& currency) {
    // Cash is tried first, so a currency that matches both names counts as cash.
    for (const CurrencyType type : {CurrencyType::Cash, CurrencyType::Gold})
        if (currency.IsMatchingName(type)) return type;
    return std::nullopt;
}

IAPCatalog::Products SmallestFirst(const IAPCatalog& catalog, StoreProductCategory category) {
    IAPCatalog::Products products = IAPItemView::ProductsOf(catalog, category);
    // Size is the sum over the currencies a product holds. The sort is stable, so products of
    // equal size keep their catalog order.
    std::ranges::stable_sort(products, {}, [](const auto* product) { return product->Currencies.SumValues(); });
    return products;
}

} // namespace

std::vector<IAPItemView::Offer>
NotEnoughCurrencyPopup::ChooseOffers(const IAPCatalog& catalog, const Currency& shortfall, IAPSaleType currentSale) {
    const auto type = SoldTypeOf(shortfall);
    if (!type) {
        Log::Error("Missing CurrencyType to StoreProductCategory mapping for {}", shortfall);
        return {};
    }
    const IAPShelves shelves = IAPShelves::Of(*type, currentSale);
    const auto packs = SmallestFirst(catalog, shelves.packs);
    const auto combos = SmallestFirst(catalog, shelves.comboDeals);
    const auto covers = [&](const auto* product) { return product->Currencies.MissingCurrency(shortfall).IsEmpty(); };
    const auto combo = std::ranges::find_if(combos, covers);
    // A covering combo deal takes one of the three places, which leaves two for packs.
    const int room = ProductCount - (combo != combos.end() ? 1 : 0);
    const int count = int(packs.size());
    const int covering = int(std::ranges::find_if(packs, covers) - packs.begin());

    std::vector<IAPItemView::Offer> offers;
    // With no packs the loop does not run, which matters because the clamp below would then have
    // an upper bound under its lower one.
    for (int place = 0; place < std::min(room, count); ++place) {
        // Take six packs and two places. If index 3 is the first to cover, 3 and 4 are shown; if
        // none covers, it starts at 6 - 2 and shows 4 and 5. If only index 5 covers, the second
        // place is clamped from 6 to 5, and the check below drops the repeat.
        const int index = std::clamp((covering < count ? covering : count - room) + place, 0, count - 1);
        if (offers.empty() || offers.back().product != packs[index])
            offers.push_back({packs[index], IAPItemView::GetMetadata(shelves.packs, index)});
    }
    if (combo != combos.end())
        offers.push_back({*combo, IAPItemView::GetMetadata(shelves.comboDeals, combo - combos.begin())});
    return offers;
}

void NotEnoughCurrencyPopup::Init(Game& game) {
    Popup::Init(game);
    for (auto* change : {&game.IAPSales().IAPSaleStartedEvent, &game.IAPSales().IAPSaleEndedEvent})
        change->Subscribe(this, [this](IAPSaleType) { UpdateIAPItems(); });
}

void NotEnoughCurrencyPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const Currency required = GetRequest<NotEnoughCurrencyPopupRequest>()->RequiredCurrency();
    const auto type = SoldTypeOf(required);
    if (!type)
        Log::Warning("Requesting Not Enough Currency Popup with unknown currency '{}'. -> Showing 'Gems' instead.",
                     required);
    _titleLabel->SetLocalizedString(Localization::Format(
        Localization::Key("not_enough_x"), {EnumExtentions::ToLocalizedString(type.value_or(CurrencyType::Gold))}));
    UpdateIAPItems();
}

void NotEnoughCurrencyPopup::Close() {
    DestroyIAPItems();
    Popup::Close();
}

void NotEnoughCurrencyPopup::UpdateIAPItems() {
    if (!IsOpen()) return;
    // Old cards go first, so that opening again through Refresh does not double them.
    DestroyIAPItems();
    const Currency shortfall =
        _game->Balance().MissingCurrency(GetRequest<NotEnoughCurrencyPopupRequest>()->RequiredCurrency());
    for (const auto& offer : ChooseOffers(_dravona.Catalog(), shortfall, _game->IAPSales().CurrentSale())) {
        // The bonus type follows from the number of cards already made: 0, 1, then 2. The view
        // must therefore be added to the list only after it is created.
        auto& view = IAPItemView::Create(*_layout, _cardSize, _dravona, offer, IAPBonusType(_iapItems.size()));
        view.ProductConsumedEvent.Subscribe(this, &NotEnoughCurrencyPopup::OnProductConsumedEvent);
        _iapItems.push_back(&view);
    }
}

void NotEnoughCurrencyPopup::DestroyIAPItems() {
    for (IAPItemView* view : std::exchange(_iapItems, {})) {
        view->Object().SetActive(false);
        view->Object().Destroy();
    }
}

void NotEnoughCurrencyPopup::OnProductConsumedEvent(IAPItemView&) {
    if (IsOpen()) _game->PopupManager().ClosePopup(_request);
}

} // namespace Mevo
