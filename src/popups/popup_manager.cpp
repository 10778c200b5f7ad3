/*
 * Keeps popups as a stack in one vector: the back is the current popup, and requests that wait are
 * put in at the front. Opened requests are listed a second time in _openedPopupRequests, so one
 * found in the queue alone is still waiting. A request comes in through RequestPopup, is shown by
 * OpenPopup and leaves through ClosePopup, which then turns to the new back. Events are raised
 * between these steps and their handlers may call back in, so the lists are looked at afresh
 * afterwards.
 */
#include "popups/popup_manager.h"

#include "engine/log/log.h"

#include <algorithm>

namespace Mevo {

namespace {

bool Contains(const std::vector<PopupRequestPtr>& requests, const PopupRequestPtr& request) {
    return std::ranges::find(requests, request) != requests.end();
}

bool RemoveFirst(std::vector<PopupRequestPtr>& requests, const PopupRequestPtr& request) {
    const auto found = std::ranges::find(requests, request);
    if (found == requests.end()) return false;
    requests.erase(found);
    return true;
}

} // namespace

void PopupManager::RequestPopup(PopupRequestPtr request) {
    // Settled before the insertion, after which IsShowingPopup() would be true in any case.
    const bool waits = IsShowingPopup() && request->Enqueue();
    // Waiting requests are served in order of arrival: with A open, enqueuing B and then C gives
    // [C, B, A], so B follows A and C comes last.
    _popupQueue.insert(waits ? _popupQueue.begin() : _popupQueue.end(), request);
    PopupRequestedEvent.Raise(request);
    // A handler of the event may already have taken the request out of the queue; it must not open
    // then.
    if (!waits && Contains(_popupQueue, request)) OpenPopup(request);
}

bool PopupManager::OpenPopup(PopupRequestPtr request) {
    // A request that is already open, such as one just uncovered, skips the validity check and the
    // opened event and is only announced as current.
    if (!IsOpen(request)) {
        if (!request->IsValid()) {
            RemoveFirst(_popupQueue, request);
            return false;
        }
        _openedPopupRequests.push_back(request);
        PopupOpenedEvent.Raise(request);
        // Shown after a handler has closed it, its view could never be closed again.
        if (!IsOpen(request)) return true;
    }
    CurrentPopupChangedEvent.Raise(request);
    return true;
}

// Taken by value because callers pass _popupQueue.back(), and a reference to that would not
// survive the removal below.
void PopupManager::ClosePopup(PopupRequestPtr request) {
    const std::string_view name = ToString(request->GetPopupType());
    if (!IsShowingPopup()) return Log::Error("Cannot close popup '{}' as all popups have already been closed!", name);
    if (!RemoveFirst(_popupQueue, request)) return Log::Error("Cannot close popup as it hasn't been opened: {}", name);

    if (RemoveFirst(_openedPopupRequests, request))
        PopupClosedEvent.Raise(request);
    else
        Log::Error("Wanting to close popup {} (request: {}) but it is already closed. This should not be happening "
                   "(bad coding?)",
                   name, request->ToString());

    // Drops invalid requests until one opens: in [C, B] with B invalid, B goes and C opens. When
    // the queue runs empty, no change of the current popup is announced.
    while (IsShowingPopup())
        if (OpenPopup(_popupQueue.back())) break;
}

void PopupManager::CloseCurrentPopup() {
    if (IsShowingPopup()) ClosePopup(_popupQueue.back());
}

void PopupManager::CloseAllOpenPopups() {
    // Walks a copy, as each closing changes the list itself. Waiting requests that open along the
    // way are not in the copy and stay open.
    for (const PopupRequestPtr& request : std::vector(_openedPopupRequests))
        if (IsOpen(request)) ClosePopup(request); // one popup's closing may take another along
}

void PopupManager::CloseAllPopupsOnTopOf(const PopupRequestPtr& request) {
    const auto found = std::ranges::find(_popupQueue, request);
    if (found == _popupQueue.end())
        return Log::Error("Cannot close popup on top of {} as it hasn't been queued.",
                          ToString(request->GetPopupType()));
    // Until it is gone, not down to its index: what is enqueued meanwhile shifts the stack, and must not be closed.
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): it may lie in the queue
    for (const PopupRequestPtr lowest = request; Contains(_popupQueue, lowest);) ClosePopup(_popupQueue.back());
}

void PopupManager::DiscardAll() {
    _popupQueue.clear();
    _openedPopupRequests.clear();
}

bool PopupManager::IsCurrentPopup(PopupType type) const {
    return IsShowingPopup() && _popupQueue.back()->GetPopupType() == type;
}

bool PopupManager::IsPopupQueued(PopupType type) const {
    return std::ranges::any_of(_popupQueue, [type](const auto& request) { return request->GetPopupType() == type; });
}

bool PopupManager::IsOpen(const PopupRequestPtr& request) const {
    return Contains(_openedPopupRequests, request);
}

} // namespace Mevo
