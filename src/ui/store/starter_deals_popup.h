// The starter deals on offer, side by side. It closes when they are sold or their time is up.
#pragma once

#include "ui/popups/popup.h"
#include "values/starter_deal_type.h"

namespace Mevo {

class CountdownLabel;
class Dravona;
class LocalizedText;
class StarterDeals;

class StarterDealsPopupRequest final : public PopupRequest {
public:
    explicit StarterDealsPopupRequest(const StarterDeals& starterDeals)
        : PopupRequest(PopupType::StarterDealsPopup, {.enqueue = true}), _starterDeals(starterDeals) {}

    bool IsValid() const override;

private:
    const StarterDeals& _starterDeals;
};

/// The labels of one deal, on its card in the popup or on its button.
struct StarterDealLabels {
    /// Whether the deal is offered and not yet sold.
    bool IsOnOffer(const StarterDeals& starterDeals) const;
    void Show(const Dravona& dravona) const;

    StarterDealType dealType;
    LocalizedText& price;
    LocalizedText& amount;
    LocalizedText* bonus = nullptr;
};

class StarterDealsPopup final : public Popup {
public:
    explicit StarterDealsPopup(Dravona& dravona);

    void Init(Game& game) override;
    void Open(const PopupRequestPtr& request) override;
    void StartPurchase(StarterDealType dealType);

private:
    struct StarterDealIAPView {
        SceneObject& card;
        SceneObject& button;
        StarterDealLabels labels;
    };

    /// The cards share what a narrow room leaves, and are lower in a low one.
    void FitTo(Vec2 room);
    void ShowDealsOnOffer();

    Dravona& _dravona;
    CountdownLabel* _timer = nullptr;
    std::vector<StarterDealIAPView> _deals;
};

} // namespace Mevo
