// What the player is about to buy, and the button that leads on to placing it.
#pragma once

#include "localization/localized_string.h"
#include "ui/popups/popup.h"

#include <array>
#include <string_view>
#include <vector>

namespace Mevo {

class BuildingPicture;
class BuildingProperties;
class Currency;
class DialogFrame;
class Image;
class LocalizedText;

class PreviewBuildingInfoPopup final : public Popup {
public:
    PreviewBuildingInfoPopup();

    void Open(const PopupRequestPtr& request) override;
    void OnBuildClicked();

    /// The facts that the rows show, a line each, at the open request's kind of price.
    ILocalizedString BuildInfoString(const BuildingProperties& props) const;

private:
    struct Fact {
        std::string_view icon;
        ILocalizedString text;
    };
    struct FactRow {
        Image* icon = nullptr;
        LocalizedText* label = nullptr;
    };
    /// As many as a shop has.
    static constexpr std::size_t MostFacts = 7;

    /// A narrow room puts the picture above the facts, and a low one makes both lower.
    void FitTo(Vec2 room);
    const Currency& Cost(const BuildingProperties& props) const;
    std::vector<Fact> Facts(const BuildingProperties& props) const;

    DialogFrame* _dialog = nullptr;
    SceneObject* _body = nullptr;
    SceneObject* _well = nullptr;
    SceneObject* _facts = nullptr;
    SceneObject* _build = nullptr;
    LocalizedText* _buildingNameText = nullptr;
    BuildingPicture* _picture = nullptr;
    std::array<FactRow, MostFacts> _rows{};
    bool _buyWithGold = false;
};

} // namespace Mevo
