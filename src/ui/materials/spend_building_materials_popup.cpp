/*
 * Shows one row for each required material and a button that runs the request's callback. Setup
 * fills the texts and rows from the current request and TearDown removes the rows, so each
 * opening, refresh and closing goes through one or both. Each row listens to the balance and to
 * the player's level by itself between Init and Deinit.
 */
#include "ui/materials/spend_building_materials_popup.h"

#include "game/buildings/materials_requests.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "properties/objects/building_material_properties.h"
#include "properties/properties.h"
#include "session/game.h"
#include "widgets/currency/currency_animation_source.h"
#include "widgets/currency/currency_view.h"

namespace Mevo {
namespace {

// The name is checked against the list of building materials first, so any other currency gives
// null instead of being looked up as one. UpdateView relies on that null to leave the level out.
const BaseCurrencyProperties* MaterialPropertiesOf(const Currency& material, const Properties& properties) {
    const auto& names = properties.GetBaseKeysWithType(Properties::BuildingMaterialTypeKey);
    if (std::ranges::find(names, material.Name()) == names.end()) return nullptr;
    return properties.GetProperties<BaseCurrencyProperties>(material.Name());
}

} // namespace

// The game, the material and its properties must be in place before UpdateView reads them. Each
// Init needs a Deinit before the view is destroyed, or the events would keep calling into it.
void SpendBuildingMaterialView::Init(const Currency& buildingMaterial, Game& game) {
    _game = &game;
    _buildingMaterial = buildingMaterial;
    _props = MaterialPropertiesOf(buildingMaterial, game.Props());
    game.Balance().BalanceChangedEvent.Subscribe(this, &SpendBuildingMaterialView::UpdateView);
    game.Balance().XPLevel().LevelChangedEvent.Subscribe(this, &SpendBuildingMaterialView::UpdateView);
    _currencyView->Init(buildingMaterial, &game.Balance(), CurrencyView::TextStylePlainAndXOverY);
    _currencyView->AnimationSource().Init(this);
    UpdateView();
}

// A non-null _game marks a view that is initialised. Taking it out first makes a second call do
// nothing, and makes UpdateView return early from then on.
void SpendBuildingMaterialView::Deinit() {
    Game* game = std::exchange(_game, nullptr);
    if (!game) return;
    game->Balance().BalanceChangedEvent.UnsubscribeAll(this);
    game->Balance().XPLevel().LevelChangedEvent.UnsubscribeAll(this);
    _currencyView->AnimationSource().Deinit();
    _currencyView->Deinit();
}

// Exactly one of the check and the lock is shown. The level appears only for a material that is
// not held in full and that names at least one building: if the first of these unlocks at level
// 12, the label reads 12.
void SpendBuildingMaterialView::UpdateView() {
    if (!_game) return;
    const bool isHeld = _game->Balance().CanSpendCurrencies(_buildingMaterial, false);
    _checkImage->SetActive(isHeld);
    _lockedMarker->SetActive(!isHeld);

    const BuildingProperties* yielder = nullptr;
    if (!isHeld && _props && !_props->BuildingNames().empty())
        yielder = _game->Props().GetProperties<BuildingProperties>(_props->BuildingNames().front());
    _requiredLevelLabel->Object().SetActive(yielder != nullptr);
    if (yielder) _requiredLevelLabel->SetLocalizedString(Localization::Integer(yielder->UnlockLevel()));
}

void SpendBuildingMaterialsPopup::Open(const PopupRequestPtr& request) {
    Popup::Open(request);
    Setup();
}

void SpendBuildingMaterialsPopup::Refresh(const PopupRequestPtr& request) {
    // The old rows must go first, because Setup appends to _views and would otherwise leave them
    // standing beside the new ones.
    TearDown();
    Popup::Refresh(request);
    Setup();
}

void SpendBuildingMaterialsPopup::Close() {
    TearDown();
    Popup::Close();
}

void SpendBuildingMaterialsPopup::OnButtonClicked() {
    // Closing the popup is left to the callback.
    if (const auto request = GetRequest<SpendBuildingMaterialsPopupRequest>()) request->ButtonClickedCallback();
}

void SpendBuildingMaterialsPopup::Setup() {
    const auto request = GetRequest<SpendBuildingMaterialsPopupRequest>();
    _titleLabel->SetLocalizedString(request->Title);
    _subtitleLabel->Object().SetActive(bool(request->Subtitle));
    if (request->Subtitle) _subtitleLabel->SetLocalizedString(request->Subtitle);
    _buttonLabel->SetLocalizedString(request->ButtonText);
    for (const Currency& material : request->RequiredBuildingMaterials)
        _views.emplace_back(&SpendBuildingMaterialView::Create(*_materialsParent))->Init(material, *_game);
}

void SpendBuildingMaterialsPopup::TearDown() {
    for (auto* view : std::exchange(_views, {})) {
        view->Deinit();
        view->Object().SetActive(false);
        view->Object().Destroy();
    }
}

} // namespace Mevo
