/*
 * Fills in the offers for two popups, one that finishes a building and one that unlocks an
 * expansion. The constructors hand texts, callback, balance and drain to the shared base as one
 * BuildingMaterialsOffer. IsValid then looks at the live site or expansion, so a request lapses
 * once its subject has moved on.
 */
#include "game/buildings/materials_requests.h"

#include "game/buildings/building.h"
#include "game/expansions/expansion.h"
#include "localization/localization.h"
#include "properties/objects/building_properties.h"
#include "properties/objects/expansion_properties.h"

namespace Mevo {
namespace {

// Gives a default string, meaning no subtitle, when the land has no properties or asks for nobody.
// For 25 residents, the number picks the plural form and is also put into the text.
ILocalizedString RequiredPopulationLine(const Expansion& expansion) {
    if (!expansion.Props()) return {};
    // Land that asks for no residents has nothing to say about them.
    const std::int64_t population = expansion.Props()->RequiredPopulation();
    if (population <= 0) return {};
    return Localization::Format(Localization::PluralKey("expansion_required_population", population),
                                {Localization::Integer(population)});
}

} // namespace

CompleteBuildingPopupRequest::CompleteBuildingPopupRequest(ConstructionSite& site, Action finish,
                                                           ILocalizedString subtitle)
    : SpendBuildingMaterialsPopupRequest({.Title = Localization::Key(site.Building().Props().StringReference()),
                                          .Subtitle = std::move(subtitle),
                                          .ButtonText = Localization::Key("button.finish_now"),
                                          .ButtonClickedCallback = std::move(finish),
                                          .RequiredBuildingMaterials = site.Building().Props().BuildingMaterials(),
                                          .Balance = site.Balance(),
                                          .TrackingDrain = Drain::BuyGoodsCommunity}),
      _site(site) {}

bool CompleteBuildingPopupRequest::IsValid() const {
    // The handle is tested before it is followed, as the site may be gone by then. Paying moves
    // the site to Completed, which also ends the request.
    return _site && _site->State() == ConstructionState::Constructed;
}

UnlockExpansionPopupRequest::UnlockExpansionPopupRequest(Expansion& expansion, Action unlock)
    : SpendBuildingMaterialsPopupRequest({.Title = Localization::Key("unlock_expansion.title"),
                                          .Subtitle = RequiredPopulationLine(expansion),
                                          .ButtonText = Localization::Key("unlock_button"),
                                          .ButtonClickedCallback = std::move(unlock),
                                          .Balance = expansion.Balance(),
                                          .TrackingDrain = Drain::BuyExpansion}),
      _expansion(expansion.shared_from_this()) {}

bool UnlockExpansionPopupRequest::IsValid() const {
    // No null test is needed here: the pointer comes from shared_from_this and keeps the expansion
    // alive as long as the request.
    return _expansion->State() == ExpansionState::Bought;
}

} // namespace Mevo
