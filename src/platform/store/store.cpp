/*
 * Plays a purchase as a confirmation dialog: accepting it means bought, any other way of closing
 * it means cancelled. Purchase sets a flag, shows the dialog and returns; the dialog's answer
 * clears the flag and passes the outcome on.
 */
#include "platform/store/store.h"

#include "engine/routines/routine_runner.h"
#include "platform/system_dialog.h"

namespace Mevo {

namespace {

class DesktopStore final : public IStore, public Receiver {
public:
    void Purchase(const Offer& offer, Delegate<void(Outcome)> finished) override {
        // The exchange sets the flag and gives its old value, so a call during an unanswered
        // purchase fails here and leaves the flag set for the first one. The failure is handed to
        // the routine runner because callers are promised an answer on a later frame.
        if (std::exchange(_isPurchasing, true))
            return RoutineRunner::Instance().Invoke([finished] { finished(Outcome::Failed); }, 0, true);
        const Delegate<void(bool)> answered{this, [this, finished](bool accepted) {
                                                // Cleared before the caller is told, so that its
                                                // handler may start the next purchase straight away.
                                                _isPurchasing = false;
                                                finished(accepted ? Outcome::Bought : Outcome::Cancelled);
                                            }};
        SystemDialog::Show({.title = DialogText::Key("desktop_store.title"),
                            .text = DialogText::Key("desktop_store.body", {offer.description, offer.formattedPrice}),
                            .accept = DialogText::Key("desktop_store.confirm"),
                            .decline = DialogText::Key("cancel"),
                            .onClosed = answered});
    }

private:
    bool _isPurchasing = false;
};

} // namespace

std::shared_ptr<IStore> IStore::CreateDesktop() {
    return std::make_shared<DesktopStore>();
}

} // namespace Mevo
