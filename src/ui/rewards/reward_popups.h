// The popup of one reward, where it is claimed, and the list of them all.
#pragma once

#include "ui/popups/popup.h"

namespace Mevo {

inline namespace Tweening {
class Tweener;
}
class RecyclerGridLayoutGroup;
class RewardDisplay;
class RewardProgress;
class ScrollRect;

class RewardPopup final : public Popup {
public:
    RewardPopup();

    void Open(const PopupRequestPtr& request) override;
    void Close() override;

    void OnClaimClicked();

private:
    RewardDisplay* _rewardItem = nullptr;
    SceneObject* _claimButtonObject = nullptr;
    Tweener* _okIcon = nullptr;
    RewardProgress* _rewardProgress = nullptr;
};

class RewardListPopup final : public Popup {
public:
    RewardListPopup();

    void Open(const PopupRequestPtr& request) override;
    void Close() override;

private:
    bool InitRewardItem(SceneObject& instance, int index);
    /// Two rows of cards where the room is high enough, else one.
    void FitTo(Vec2 room);

    ScrollRect* _scrollView = nullptr;
    RecyclerGridLayoutGroup* _gridLayout = nullptr;
};

} // namespace Mevo
