/*
 * Queues dialog requests and shows them one at a time, in the order they came. The service pushes
 * requests, and OnLateFrame opens the first when there is no screen, then runs its countdown and
 * reads the keys. Buttons and keys both end in Close, which removes the request and reports the
 * answer. A request stays at the front of the queue for as long as its dialog is up, so the
 * methods here read it from there.
 */
#include "ui/system/system_dialog_view.h"

#include "engine/engine.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "platform/links.h"
#include "ui/canvas_order.h"
#include "widgets/theme/theme.h"

#include <cmath>

namespace Mevo {

namespace {

ILocalizedString Localized(const DialogText& text) {
    // Arguments are inserted as they are, even when the text itself is a key.
    if (!text.isKey) return Localization::Literal(text.value);
    std::vector<ILocalizedString> arguments;
    for (const std::string& argument : text.arguments) arguments.push_back(Localization::Literal(argument));
    return Localization::Format(Localization::Key(text.value), std::move(arguments));
}

void AddLinks(DialogFrame& dialog, const std::vector<DialogLink>& links) {
    using namespace Theme;
    SceneObject* row = nullptr;
    for (const DialogLink& link : links) {
        if (link.url.empty()) continue;
        // The row is made at the first link with an address, so a dialog without one gets no empty
        // row.
        if (!row) row = &Row(dialog);
        // The address is copied into the handler, so it does not depend on the request staying in
        // the queue.
        BlueButton(*row, {.name = "Link", .label = Localized(link.label)}, {.size = {240, 50}})
            .ClickedEvent.Subscribe([url = link.url] { Links::Open(url); });
    }
}

} // namespace

// The engine holds its services for longer than its scenes hold the view.
class SystemDialogView::Service final : public ISystemDialog {
public:
    explicit Service(SystemDialogView& view) : _view(view) {}

    void Show(SystemDialogRequest request) override {
        // The handle is empty once the view is gone; a request that comes after that is dropped.
        if (_view) _view->_requests.push_back(std::move(request));
    }
    // True from the moment a request is queued, even before its dialog is drawn.
    bool IsShowing() const override { return _view && !_view->_requests.empty(); }

private:
    Handle<SystemDialogView> _view;
};

void SystemDialogView::Install() {
    auto& view = SceneObject::CreatePersistent("SystemDialogView").Add<SystemDialogView>();
    Engine::Provide<ISystemDialog>(std::make_shared<Service>(view));
}

void SystemDialogView::OnLateFrame() {
    if (_requests.empty()) return;
    // Keys are first read on the frame after opening, so the key press that led to a dialog does
    // not also answer it.
    if (!_screen) return Open();

    UpdateCountdown();
    const bool canDecline = !_requests.front().decline.IsEmpty();
    const bool canAccept = _acceptButton && _secondsLeft == 0;
    const bool escape = Input::KeyDown(KeyCode::Escape);
    if (escape) Input::UseKey(KeyCode::Escape);
    // Escape declines if that is possible or if there is nothing to accept. With only an accept
    // button it accepts, but not before the countdown has ended; until then the key is used up
    // without effect.
    if (escape && (canDecline || !_acceptButton))
        Close(false);
    else if (canAccept && (escape || Input::KeyDown(KeyCode::Return)))
        Close(true);
}

void SystemDialogView::Open() {
    using namespace Theme;
    const SystemDialogRequest& request = _requests.front();
    EventSystem::Current().Select(nullptr);

    _screen = &ScreenCanvas(Object(), "SystemDialog", CanvasOrder::SystemDialog, true).Object();
    Panel(*_screen, {.color = Dimming});
    auto& dialog = Dialog(*_screen, {.title = Localized(request.title), .closable = false}, {.size = {620, Auto}});
    Label(dialog, {.name = "Text", .text = Localized(request.text)});
    AddLinks(dialog, request.links);

    auto& buttons = Row(dialog);
    dialog.SetFooter(buttons);
    if (!request.decline.IsEmpty()) {
        RedButton(buttons, {.name = "Decline", .label = Localized(request.decline)}, {.size = {240, Auto}})
            .ClickedEvent.Subscribe(this, [this] { Close(false); });
    }
    if (!request.accept.IsEmpty()) {
        _acceptButton =
            &GreenButton(buttons, {.name = "Accept", .label = Localized(request.accept)}, {.size = {240, Auto}});
        _acceptButton->ClickedEvent.Subscribe(this, [this] { Close(true); });
    }
    _openedAt = FrameClock::UnscaledTime();
    // The reset matters after a dialog declined with 3 seconds left: a next one starting at 3
    // would see no change in UpdateCountdown, and its button would stay enabled.
    _secondsLeft = 0;
    UpdateCountdown();
}

void SystemDialogView::UpdateCountdown() {
    const SystemDialogRequest& request = _requests.front();
    const double left = request.countdownSeconds - (FrameClock::UnscaledTime() - _openedAt);
    // Rounded up, so the button opens only when the full time is over: 0.2 seconds left still
    // counts as 1.
    const int seconds = std::max(0, static_cast<int>(std::ceil(left)));
    if (!_acceptButton || std::exchange(_secondsLeft, seconds) == seconds) return;
    _acceptButton->SetInteractable(seconds == 0);
    _acceptButton->Label().SetLocalizedString(seconds == 0 ? Localized(request.accept)
                                                           : Localization::Integer(seconds));
}

void SystemDialogView::Close(bool accepted) {
    if (!_screen) return;
    _screen->SetActive(false);
    std::exchange(_screen, nullptr)->Destroy();
    _acceptButton = nullptr;
    // The callback is copied before its request is removed, and called last, when the view is
    // ready for another. It may thus queue a new dialog, which opens on a later pass of
    // OnLateFrame.
    const auto onClosed = _requests.front().onClosed;
    _requests.pop_front();
    onClosed(accepted);
}

} // namespace Mevo
