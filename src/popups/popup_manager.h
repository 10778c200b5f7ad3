// The stack of popup requests: the only way to show a dialogue. It knows nothing of views.
#pragma once

#include "engine/events/event.h"
#include "popups/popup_request.h"

#include <memory>
#include <vector>

namespace Mevo {

/// Handlers of its events may themselves request and close popups.
class PopupManager : public Receiver {
public:
    /// Opens it on top at once, unless it is enqueued and something is showing.
    void RequestPopup(PopupRequestPtr request);

    /// Makes a request and requests it.
    template <class Request, class... Args>
    std::shared_ptr<Request> RequestPopup(Args&&... args) {
        auto request = std::make_shared<Request>(std::forward<Args>(args)...);
        RequestPopup(PopupRequestPtr(request));
        return request;
    }

    void ClosePopup(PopupRequestPtr request);
    void CloseCurrentPopup();
    /// Earliest opened first. Waiting requests stay, and then open one by one.
    void CloseAllOpenPopups();
    /// Closes the request too.
    void CloseAllPopupsOnTopOf(const PopupRequestPtr& request);
    /// Forgets every request without an event, for when the scene that showed them has ended.
    void DiscardAll();

    /// Whether any request is open or waiting.
    bool IsShowingPopup() const { return !_popupQueue.empty(); }
    bool IsCurrentPopup(PopupType type) const;
    bool IsPopupQueued(PopupType type) const;
    /// Whether this very request has been opened and not yet closed.
    bool IsOpen(const PopupRequestPtr& request) const;
    /// The top of the stack; null when it is empty.
    PopupRequestPtr CurrentRequest() const { return IsShowingPopup() ? _popupQueue.back() : nullptr; }

    /// Placed but not yet opened: a handler may still override its presentation.
    Event<const PopupRequestPtr&> PopupRequestedEvent;
    Event<const PopupRequestPtr&> PopupOpenedEvent;
    Event<const PopupRequestPtr&> PopupClosedEvent;
    /// Also when a covered request is uncovered.
    Event<const PopupRequestPtr&> CurrentPopupChangedEvent;

private:
    /// False when the request was dropped as invalid.
    bool OpenPopup(PopupRequestPtr request);

    /// The last is the current popup; waiting requests are at the front.
    std::vector<PopupRequestPtr> _popupQueue;
    std::vector<PopupRequestPtr> _openedPopupRequests;
};

} // namespace Mevo
