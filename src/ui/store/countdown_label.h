// Keeps a label showing the time that is left, once a second for as long as it is in view.
#pragma once

#include "engine/routines/action_invoker.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"

#include <functional>

namespace Mevo {

class CountdownLabel final : public Component {
public:
    explicit CountdownLabel(LocalizedText& label) : _label(label) {}

    void Follow(std::function<double()> secondsLeft) {
        _secondsLeft = std::move(secondsLeft);
        if (IsActiveAndEnabled()) OnEnabled();
    }

private:
    void OnEnabled() override {
        if (!_secondsLeft) return;
        const Action update{this, &CountdownLabel::UpdateTimeLeft};
        ActionInvoker::CancelInvoke(*this, update);
        ActionInvoker::InvokeRepeating(*this, update, 1, 1, true);
        UpdateTimeLeft();
    }

    void UpdateTimeLeft() {
        _label.SetLocalizedString(Localization::TimeSpan(TimeSpan::FromSeconds(_secondsLeft()), false));
    }

    LocalizedText& _label;
    std::function<double()> _secondsLeft;
};

} // namespace Mevo
