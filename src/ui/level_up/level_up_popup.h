// Celebrates a level: shows its reward and the buildings that it unlocks, and pays however it is closed.
#pragma once

#include "ui/popups/popup.h"
#include "values/currencies.h"

#include <vector>

namespace Mevo {

inline namespace Tweening {
class Tweener;
}
class BuildingProperties;
class CurrencyAnimationSource;
class LocalizedText;
class ParticleSystem;

class LevelUpPopup final : public Popup {
public:
    LevelUpPopup();

    void Open(const PopupRequestPtr& request) override;
    void Close() override;
    void OnCloseClicked() override;

    void OnCollectClicked() { OnCloseClicked(); }

private:
    // The references tie a line to widgets built once in the constructor; Open refills the lines
    // instead of rebuilding them.
    struct RewardLine {
        CurrencyType type;
        SceneObject& root;
        LocalizedText& label;
        CurrencyAnimationSource& source;
    };

    SceneObject& CreateBuildingCard(const BuildingProperties& props);
    void Collect();

    LocalizedText* _levelLabel = nullptr;
    SceneObject* _rewardsContainer = nullptr;
    SceneObject* _buildingsContainer = nullptr;
    SceneObject* _buildingsParent = nullptr;
    std::vector<RewardLine> _rewardLines;
    std::vector<Tweener*> _openTweeners;
    ParticleSystem* _particles = nullptr;

    // Cards of the present opening: Open adds them, and Close empties the list and destroys them.
    std::vector<SceneObject*> _unlockedBuildingInstances;
    // Must stay in place while the popup lives, as the animation sources are given its address.
    // EarnCurrencies receives it too.
    Currencies _rewards;
    // Reset by Open; false again after a failed payment.
    bool _hasCollected = false;
};

} // namespace Mevo
