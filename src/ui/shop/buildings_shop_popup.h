// One category of the shop, as a scrolling row of recycled cards.
#pragma once

#include "engine/events/event.h"
#include "ui/popups/popup.h"
#include "ui/shop/buildings_shop_item_view.h"
#include "ui/shop/shop_currency_view.h"
#include "values/shop_category.h"

#include <map>
#include <span>
#include <vector>

namespace Mevo {

class DialogFrame;
class RecyclerGridLayoutGroup;
class ScrollRect;

class BuildingsShopPopup final : public Popup {
public:
    BuildingsShopPopup();

    void Init(Game& game) override;
    void Open(const PopupRequestPtr& request) override;
    void Close() override;

    static ShopCategory GetShopCategory(const BuildingProperties& props);
    static BadgeType GetBadgeType(ShopCategory category, const BuildingProperties& props, int buildingCount,
                                  Game& game);

    ShopCategory Category() const { return _category; }
    void ScrollTo(const BuildingProperties& props);
    void ScrollTo(int index);
    /// Until it is next opened.
    void EnableScrolling() { SetScrollingEnabled(true); }
    void DisableScrolling() { SetScrollingEnabled(false); }
    /// For guidance to point at: the card last scrolled to, else the first. Null while that is out of the row.
    SceneObject* FocusedCard() const;

    void OnCloseAllClicked();

    Event<Vec2> ScrollPositionChangedEvent;

private:
    struct ShopBuilding {
        const BuildingProperties* Props;
        Mevo::BadgeType BadgeType;
        int BuildingCount;
    };

    /// A low room gets lower cards, and a narrow one fewer of them in view.
    void FitTo(Vec2 room);
    void AddCategory(ShopCategory category, std::span<const std::string> names);
    void ListBuildings();
    bool InitBuildingShopItem(SceneObject& instance, int index);
    void SetScrollingEnabled(bool enabled);
    void OnScrollViewValueChanged(Vec2 position) { ScrollPositionChangedEvent.Raise(position); }
    std::vector<BuildingsShopItemView*> Cards() const;

    DialogFrame* _dialog = nullptr;
    LocalizedText* _categoryTitle = nullptr;
    SceneObject* _counters = nullptr;
    ScrollRect* _scrollView = nullptr;
    RecyclerGridLayoutGroup* _gridLayout = nullptr;
    ShopCurrencyView::Pair _currencyViews{};

    std::map<ShopCategory, std::vector<const BuildingProperties*>> _sortedBuildingProps;
    std::map<ShopCategory, float> _lastScrollPosition;
    ShopCategory _category = ShopCategory::Residential;
    std::vector<ShopBuilding> _shopBuildings;
    const BuildingProperties* _focus = nullptr;
    float _cardHeight = BuildingsShopItemView::Size.y;
};

} // namespace Mevo
