// One reward as a card: what to do, how far it has come, and what it pays.
#pragma once

#include "engine/scene/component.h"
#include "widgets/theme/place.h"

#include <vector>

namespace Mevo {

class Image;
class LocalizedText;
class PopupManager;
class RewardProgress;

class RewardDisplay final : public Component {
public:
    // The number of pay slots that Create builds; UpdateLevel shows no more currencies than this.
    static constexpr int DisplayItemsCount = 2;

    static RewardDisplay& Create(Theme::Parent parent, Theme::Place place);

    // May be called again for another reward without a Deinit in between.
    void Init(PopupManager& popupManager, RewardProgress& progress);
    void Deinit();

    void OpenRewardPopup();

private:
    // References to widgets inside the card's pay row, which are there from Create on.
    struct Slot {
        SceneObject& root;
        Image& icon;
        LocalizedText& value;
    };

    void UpdateProgress();
    void UpdateLevel();

    Image* _background = nullptr;
    Image* _rewardIcon = nullptr;
    LocalizedText* _descriptionLabel = nullptr;
    LocalizedText* _progressLabel = nullptr;
    Image* _progressBar = nullptr;
    SceneObject* _finishedMark = nullptr;
    std::vector<Slot> _rewardDisplayItems;

    PopupManager* _popupManager = nullptr;
    // Null before Init and after Deinit. _popupManager is not cleared, so this is the pointer to
    // test.
    RewardProgress* _progress = nullptr;
};

} // namespace Mevo
