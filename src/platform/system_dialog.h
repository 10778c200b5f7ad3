// The one dialog through which the desktop shows what a phone's system would: consent, a purchase, an advert.
#pragma once

#include "engine/events/delegate.h"

#include <string>
#include <vector>

namespace Mevo {

/// A text as it stands, or a translation key whose "{0}", "{1}" and so on are filled from the arguments.
struct DialogText {
    static DialogText Literal(std::string text) { return {std::move(text), false, {}}; }
    static DialogText Key(std::string key, std::vector<std::string> arguments = {}) {
        return {std::move(key), true, std::move(arguments)};
    }

    bool IsEmpty() const { return value.empty(); }

    std::string value = {};
    bool isKey = false;
    std::vector<std::string> arguments = {};
};

struct DialogLink {
    DialogText label;
    std::string url;
};

/// A button without a label is left out.
struct SystemDialogRequest {
    DialogText title = {};
    DialogText text = {};
    /// Return presses it.
    DialogText accept = {};
    /// Escape presses it; without one, Escape presses the other button.
    DialogText decline = {};
    /// These open their page and leave the dialog up. One whose address is empty is left out.
    std::vector<DialogLink> links = {};
    /// For this many real seconds the accept button counts down and cannot be pressed.
    float countdownSeconds = 0;
    /// Called once, after the dialog has closed, and never inside Show.
    Delegate<void(bool accepted)> onClosed = {};
};

/// Lies above everything, blocks all other input and survives changes of scene. Requests wait their turn.
class ISystemDialog {
public:
    virtual ~ISystemDialog() = default;

    virtual void Show(SystemDialogRequest request) = 0;
    virtual bool IsShowing() const = 0;
};

namespace SystemDialog {

/// Where nothing was provided to show it, the request is declined in the next frame.
void Show(SystemDialogRequest request);
bool IsShowing();

} // namespace SystemDialog
} // namespace Mevo
