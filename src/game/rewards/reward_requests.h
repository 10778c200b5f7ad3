// The requests for one reward and for the list of all.
#pragma once

#include "popups/popup_request.h"

namespace Mevo {

class RewardProgress;

class RewardPopupRequest final : public PopupRequest {
public:
    explicit RewardPopupRequest(RewardProgress& progress, bool enqueue = true)
        : PopupRequest(PopupType::RewardPopup, {.enqueue = enqueue}), _progress(progress) {}

    RewardProgress& Progress() const { return _progress; }

private:
    RewardProgress& _progress;
};

class RewardListPopupRequest final : public PopupRequest {
public:
    RewardListPopupRequest() : PopupRequest(PopupType::RewardListPopup, {}) {}
};

} // namespace Mevo
