// The requests for the materials that finish a building or unlock an expansion.
#pragma once

#include "game/economy/missing_currencies.h"
#include "localization/localized_string.h"
#include "popups/popup_request.h"

#include <memory>

namespace Mevo {

class ConstructionSite;
class Expansion;

// Filled with designated initializers, which must follow the order of these fields. Moving a field
// means changing the constructors that name it.
struct BuildingMaterialsOffer {
    ILocalizedString Title{};
    /// May be none.
    ILocalizedString Subtitle{};
    ILocalizedString ButtonText{};
    /// Decides whether the popup closes.
    Action ButtonClickedCallback{};
    Currencies RequiredBuildingMaterials{};
    bool CanBuyIndividualBuildingMaterials = true;
    // A reference without a default, so each offer has to name a balance, and that balance must
    // outlive the request.
    Mevo::Balance& Balance;
    Drain TrackingDrain = Drain::None;
};

// Is the request and the offer in one object, so whoever holds it reads the title, materials and
// callback directly from it.
class SpendBuildingMaterialsPopupRequest : public PopupRequest, public BuildingMaterialsOffer {
public:
    explicit SpendBuildingMaterialsPopupRequest(BuildingMaterialsOffer offer)
        : PopupRequest(PopupType::SpendBuildingMaterialsPopup, {}), BuildingMaterialsOffer(std::move(offer)) {}
};

class CompleteBuildingPopupRequest final : public SpendBuildingMaterialsPopupRequest {
public:
    CompleteBuildingPopupRequest(ConstructionSite& site, Action finish, ILocalizedString subtitle);

    bool IsValid() const override;

private:
    // Tested in IsValid before use, unlike the expansion below, which its request owns a share of.
    Handle<ConstructionSite> _site;
};

class UnlockExpansionPopupRequest final : public SpendBuildingMaterialsPopupRequest {
public:
    UnlockExpansionPopupRequest(Expansion& expansion, Action unlock);

    bool IsValid() const override;

private:
    std::shared_ptr<Expansion> _expansion;
};

class NotEnoughMaterialsPopupRequest final : public PopupRequest {
public:
    explicit NotEnoughMaterialsPopupRequest(std::shared_ptr<Mevo::MissingCurrencies> missingCurrencies)
        : PopupRequest(PopupType::NotEnoughMaterialsPopup, {}), _missingCurrencies(std::move(missingCurrencies)) {}

    const std::shared_ptr<Mevo::MissingCurrencies>& MissingCurrencies() const { return _missingCurrencies; }

    // Asks the shared object anew on each call, so the request lapses as soon as nothing is
    // missing. The pointer must not be null.
    bool IsValid() const override { return !_missingCurrencies->Missing().IsEmpty(); }

private:
    std::shared_ptr<Mevo::MissingCurrencies> _missingCurrencies;
};

} // namespace Mevo
