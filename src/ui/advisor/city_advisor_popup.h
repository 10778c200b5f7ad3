// The advisor's one piece of advice, with a way to the building that she suggests.
#pragma once

#include "ui/popups/popup.h"

namespace Mevo {

class BuildingPicture;
class BuildingProperties;
class DialogFrame;
class Image;
class LocalizedText;

class CityAdvisorPopup : public Popup {
public:
    CityAdvisorPopup();

    void Open(const PopupRequestPtr& request) override;

    void OnOkClicked();

protected:
    struct WithoutLayout {};
    explicit CityAdvisorPopup(WithoutLayout) {}

    /// Adds the picture, the text and the button to a column.
    void LayOutAdvice(DialogFrame& dialog, SceneObject& column);
    Button* YesButton() override { return _okButton; }

private:
    void UpdateCurrentAdvise();

    BuildingPicture* _buildingPicture = nullptr;
    Image* _adviseImage = nullptr;
    LocalizedText* _adviseText = nullptr;
    LocalizedText* _okButtonText = nullptr;
    Button* _okButton = nullptr;
    const BuildingProperties* _suggestedBuilding = nullptr;
};

/// The same advice with the advisor standing beside it.
class BigCityAdvisorPopup final : public CityAdvisorPopup {
public:
    BigCityAdvisorPopup();
};

} // namespace Mevo
