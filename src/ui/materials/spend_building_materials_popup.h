// The materials that finishing a building or unlocking an expansion takes, and the button that spends them.
#pragma once

#include "engine/events/event.h"
#include "engine/input/pointer_events.h"
#include "ui/popups/popup.h"
#include "values/currency.h"

#include <vector>

namespace Mevo {

class BaseCurrencyProperties;
class CurrencyView;
class LocalizedText;

/// One material: what is held of it, and whether that is enough.
class SpendBuildingMaterialView final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    static SpendBuildingMaterialView& Create(SceneObject& parent);

    void Init(const Currency& buildingMaterial, Game& game);
    /// May be called again.
    void Deinit();

    const Currency& BuildingMaterial() const { return _buildingMaterial; }
    /// Null for a currency that the balance does not describe as a material.
    const BaseCurrencyProperties* Props() const { return _props; }

    void OnPointerDown(PointerEventData& pointer) override { PointerDownEvent.Raise(pointer, *this); }
    void OnPointerUp(PointerEventData& pointer) override { PointerUpEvent.Raise(pointer, *this); }

    Event<PointerEventData&, SpendBuildingMaterialView&> PointerDownEvent;
    Event<PointerEventData&, SpendBuildingMaterialView&> PointerUpEvent;

private:
    void UpdateView();

    CurrencyView* _currencyView = nullptr;
    SceneObject* _checkImage = nullptr;
    SceneObject* _lockedMarker = nullptr;
    LocalizedText* _requiredLevelLabel = nullptr;

    Game* _game = nullptr;
    Currency _buildingMaterial;
    const BaseCurrencyProperties* _props = nullptr;
};

class SpendBuildingMaterialsPopup final : public Popup {
public:
    SpendBuildingMaterialsPopup();

    void Open(const PopupRequestPtr& request) override;
    void Refresh(const PopupRequestPtr& request) override;
    void Close() override;

    void OnButtonClicked();

private:
    void Setup();
    void TearDown();

    LocalizedText* _titleLabel = nullptr;
    LocalizedText* _subtitleLabel = nullptr;
    LocalizedText* _buttonLabel = nullptr;
    SceneObject* _materialsParent = nullptr;
    std::vector<SpendBuildingMaterialView*> _views;
};

} // namespace Mevo
