/*
 * Keeps what all tutorials share: the step, the optional data and the popup subscriptions. Start
 * and Restore are the two ways in; both subscribe first and then hand over to OnStarted or
 * OnRestored, where the tutorial may already end. The ways out go through the director, which
 * calls EndTutorial and then drops its share.
 */
#include "tutorials/tutorial.h"

#include "engine/log/log.h"
#include "persistence/storage/stored_field.h"
#include "popups/popup_manager.h"
#include "services/analytics/analytics.h"
#include "tutorials/tutorial_director.h"

namespace Mevo {

// Each tutorial decides, when it is restored, where it goes on from its stored step.
struct Tutorial::Saved {
    static constexpr FieldList Fields{Field(&Tutorial::_step, "Step"),
                                      BuiltIfHeld(&Tutorial::_data, TutorialDataFactory::TutorialDataKey)};
};

void Tutorial::Start(TutorialDataPtr data) {
    _data = std::move(data);
    FollowPopups();
    // Reported before OnStarted, which may end the tutorial at once for lack of a building and so
    // report its finish.
    Analytics::TutorialStart(_type);
    OnStarted();
}

void Tutorial::Restore(StorageDictionary storage) {
    _storage = storage;
    Saved::Fields.Restore(storage, *this);
    _data = TutorialDataFactory::Create(_type, storage);
    // Comes before OnRestored, so that a tutorial deciding where to go on finds its data complete.
    if (_data) _data->ResolveDependencies(_director);
    FollowPopups();
    OnRestored();
}

void Tutorial::FollowPopups() {
    // The handlers are virtual, so a pointer to the base's method still reaches the override.
    const auto follow = [this](Event<const PopupRequestPtr&>& event, void (Tutorial::*handler)(PopupRequest&)) {
        event.Subscribe(this, [this, handler](const PopupRequestPtr& request) {
            if (!_hasEnded) (this->*handler)(*request); // its view may keep it for the rest of the frame
        });
    };
    follow(PopupManager().PopupRequestedEvent, &Tutorial::OnPopupRequested);
    follow(PopupManager().PopupOpenedEvent, &Tutorial::OnPopupOpened);
    follow(PopupManager().PopupClosedEvent, &Tutorial::OnPopupClosed);
}

void Tutorial::EndTutorial() {
    _hasEnded = true;
    _data.reset();
    Analytics::TutorialFinish(_type);
}

StorageDictionary Tutorial::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

Island& Tutorial::Island() const {
    return _director.Island();
}

PopupManager& Tutorial::PopupManager() const {
    return _director.PopupManager();
}

std::string Tutorial::ToString() const {
    return fmt::format("[{}, Step:{}]", Mevo::ToString(_type), _step);
}

void Tutorial::Finish() {
    // EndTutorial runs inside this call, and the next tutorial may have started by the time it
    // returns.
    _director.FinishTutorial(_type, true);
}

void Tutorial::EndForLackOfABuilding(std::string_view name) {
    Log::Error("{} Tutorial started but no building was found! -> Ending the tutorial.", name);
    _director.FinishTutorial(_type, false);
}

void Tutorial::ReportStep() const {
    Analytics::TutorialStepChanged(_type, _step);
}

} // namespace Mevo
