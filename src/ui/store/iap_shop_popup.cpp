/*
 * Fills a horizontal list with purchase cards for the active currency tab. Init ties tab changes
 * and the start and end of sales to ShowActiveTab, which drops the old cards and builds new ones
 * from the catalog and the current sale. Open picks the tab, and Close may take the shop menu
 * along, depending on a flag that the back button clears. The widgets used here are made by the
 * constructor, so it must have run before Init.
 */
#include "ui/store/iap_shop_popup.h"

#include "engine/ui/scroll_rect.h"
#include "game/buildings/shop_requests.h"
#include "monetisation/popup_requests.h"
#include "monetisation/sales/iap_sales.h"
#include "session/dravona.h"
#include "session/game.h"
#include "ui/store/iap_item_view.h"
#include "widgets/controls/tab_view.h"

namespace Mevo {
namespace {

std::vector<IAPItemView::Offer> OffersOn(const IAPCatalog& catalog, IAPShelves shelves) {
    std::vector<IAPItemView::Offer> offers;
    for (const StoreProductCategory category : {shelves.packs, shelves.comboDeals}) {
        std::size_t index = 0;
        for (const PLOVStoreProduct* product : IAPItemView::ProductsOf(catalog, category)) {
            // Goes in before the first strictly dearer offer, so equal prices keep packs ahead of
            // combo deals. Packs at 2 and 5 with combos at 3 and 5 give 2, 3, 5 (pack), 5 (combo).
            const auto dearer = std::ranges::find_if(
                offers, [product](const auto& other) { return product->CompareTo(*other.product) < 0; });
            // The index counts places within the category, not in the merged list.
            offers.insert(dearer, {product, IAPItemView::GetMetadata(category, index++)});
        }
    }
    return offers;
}

} // namespace

void IAPShopPopup::Init(Game& game) {
    Popup::Init(game);
    _tabView->TabIndexChangedEvent.Subscribe(this, [this](int, int) { ShowActiveTab(); });
    for (auto* change : {&game.IAPSales().IAPSaleStartedEvent, &game.IAPSales().IAPSaleEndedEvent})
        change->Subscribe(this, [this](IAPSaleType) { ShowActiveTab(); });
}

void IAPShopPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    const auto shopRequest = GetRequest<IAPShopPopupRequest>();
    for (auto* view : _currencyViews) view->Init(nullptr, _game->Balance(), _game->PopupManager());
    _backButton->SetActive(shopRequest->ShopPopupRequest() != nullptr);
    _tabView->SetActiveTabIndex(int(shopRequest->ActiveTabIndex().value_or(IAPShopTabs(_tabView->ActiveTabIndex()))));
    _game->GameStats().LevelStats().CountIAPShopOpened();
}

void IAPShopPopup::Close() {
    const PopupRequestPtr menu = GetRequest<IAPShopPopupRequest>()->ShopPopupRequest();
    Popup::Close();
    // The exchange sets the flag back to true, so the back button spares the menu for this one
    // closing only.
    if (std::exchange(_shouldCloseShopPopup, true) && _game->PopupManager().IsOpen(menu))
        _game->PopupManager().ClosePopup(menu);
}

void IAPShopPopup::OnBackClicked() {
    _shouldCloseShopPopup = false;
    OnCloseClicked();
}

void IAPShopPopup::ShowActiveTab() {
    if (!IsOpen()) return;
    // The member is emptied before the cards go, so it holds no pointer to a destroyed one.
    for (IAPItemView* view : std::exchange(_itemViews, {})) {
        view->Object().SetActive(false);
        view->Object().Destroy();
    }
    const bool isCash = IAPShopTabs(_tabView->ActiveTabIndex()) == IAPShopTabs::Cash;
    const auto shelves =
        IAPShelves::Of(isCash ? CurrencyType::Cash : CurrencyType::Gold, _game->IAPSales().CurrentSale());
    for (const IAPItemView::Offer& offer : OffersOn(_dravona.Catalog(), shelves)) {
        _itemViews.push_back(&IAPItemView::Create(*_list, _cardSize, _dravona, offer, IAPBonusType::None));
        _itemViews.back()->ProductConsumedEvent.Subscribe(this, &IAPShopPopup::OnProductConsumedEvent);
    }
    _list->SetHorizontalNormalizedPosition(0);
}

void IAPShopPopup::OnProductConsumedEvent(IAPItemView&) {
    if (IsOpen()) _game->PopupManager().ClosePopup(_request);
}

} // namespace Mevo
