// The bar under which taps mark buildings and roads, and which then tears the marked ones down.
#pragma once

#include "engine/events/event.h"
#include "ui/popups/popup.h"

namespace Mevo {

class Button;
class DemolisherView;

class DemolishConfirmPopup final : public Popup {
public:
    explicit DemolishConfirmPopup(Mevo::DemolisherView& demolisher);

    void Open(const PopupRequestPtr& request) override;
    void Close() override;
    void OnConfirmClicked();

    Mevo::DemolisherView& DemolisherView() const { return _demolisher; }

    Event<DemolishConfirmPopup&> DemolishConfirmedEvent;

protected:
    void OnLateFrame() override;

private:
    Mevo::DemolisherView& _demolisher;
    /// Grey while nothing is marked.
    Button* _confirm = nullptr;
};

} // namespace Mevo
