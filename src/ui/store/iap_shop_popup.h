// The shop of currency packs: a tab of gold and a tab of cash, cheapest first.
#pragma once

#include "ui/popups/popup.h"
#include "ui/shop/shop_currency_view.h"
#include "ui/store/iap_item_view.h"

namespace Mevo {

class Dravona;
class ScrollRect;
class TabView;

class IAPShopPopup final : public Popup {
public:
    explicit IAPShopPopup(Dravona& dravona);

    void Init(Game& game) override;
    void Open(const PopupRequestPtr& request) override;
    /// Takes the building shop's menu along, unless it was left by the back button.
    void Close() override;
    void OnBackClicked();

private:
    /// A narrow room gets narrower tabs and counters, and a low one lower cards.
    void FitTo(Vec2 room);
    void ShowActiveTab();
    void OnProductConsumedEvent(IAPItemView&);

    Dravona& _dravona;
    SceneObject* _top = nullptr;
    ScrollRect* _list = nullptr;
    TabView* _tabView = nullptr;
    SceneObject* _backButton = nullptr;
    ShopCurrencyView::Pair _currencyViews{};
    std::vector<IAPItemView*> _itemViews;
    bool _shouldCloseShopPopup = true;
    Vec2 _cardSize{IAPItemView::ShopWidth, IAPItemView::UsualHeight};
};

} // namespace Mevo
