// The facts of one finished building, kept current, with the ways to upgrade, move and demolish it.
#pragma once

#include "localization/localized_string.h"
#include "ui/popups/popup.h"

#include <memory>

namespace Mevo {

class Building;
class BuildingPicture;
class LocalizedText;

class BuildingInfoPopup final : public Popup {
public:
    BuildingInfoPopup();

    void Open(const PopupRequestPtr& request) override;
    void Close() override;

    void OnUpgradeClicked();
    void OnMoveClicked();
    void OnDemolishClicked();

    /// For guidance to point at.
    SceneObject& UpgradeButton() const { return *_upgradeButton; }

private:
    /// A strip that is there only for the buildings that it applies to.
    struct Fact {
        SceneObject* root = nullptr;
        LocalizedText* value = nullptr;

        void Show(std::string key, std::vector<ILocalizedString> args) const;
        void Hide() const;
    };

    /// Side by side where there is room, else the picture above the facts, with narrower buttons.
    void FitTo(Vec2 room);
    void UpdateInfoStrings();
    void UpdateUpgradeStrings();
    void UpdateProfitTimer();
    void OnProfitChanged();
    Routine PeriodicUpdateRoutine();
    void Demolish();

    int Level() const;
    bool HasNextLevel() const;
    bool CanMove() const;

    LocalizedText* _buildingNameText = nullptr;
    BuildingPicture* _picture = nullptr;
    SceneObject* _upgradeButton = nullptr;
    SceneObject* _moveButton = nullptr;
    SceneObject* _body = nullptr;
    std::vector<SceneObject*> _buttons;
    Fact _happiness, _population, _employees, _profit, _timeUntilProfit, _upgrades;
    Fact _upgradeCost, _upgradeCommunity, _upgradeResidential, _upgradeCommercial;

    std::shared_ptr<Building> _building;
    Routine _periodicUpdateRoutine;
};

} // namespace Mevo
