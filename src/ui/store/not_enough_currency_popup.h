// Offers up to three products that make up for a price that could not be paid.
#pragma once

#include "ui/popups/popup.h"
#include "ui/store/iap_item_view.h"

namespace Mevo {

class LocalizedText;

class NotEnoughCurrencyPopup final : public Popup {
public:
    static constexpr int ProductCount = 3;
    static constexpr float CardWidth = 220;

    /// Packs from the smallest that covers the shortfall upward, or else the largest; then the smallest combo deal
    /// that covers it.
    static std::vector<IAPItemView::Offer> ChooseOffers(const IAPCatalog& catalog, const Currency& shortfall,
                                                        IAPSaleType currentSale);

    explicit NotEnoughCurrencyPopup(Dravona& dravona);

    void Init(Game& game) override;
    void Open(const PopupRequestPtr& request) override;
    void Refresh(const PopupRequestPtr& request) override { Open(request); }
    void Close() override;

private:
    /// The three cards share what a narrow room leaves, and are lower in a low one.
    void FitTo(Vec2 room);
    void UpdateIAPItems();
    void DestroyIAPItems();
    void OnProductConsumedEvent(IAPItemView&);

    Dravona& _dravona;
    LocalizedText* _titleLabel = nullptr;
    SceneObject* _layout = nullptr;
    std::vector<IAPItemView*> _iapItems;
    Vec2 _cardSize{CardWidth, IAPItemView::UsualHeight};
};

} // namespace Mevo
