// The base of the guided tutorials: a step that follows what the player does. Its view draws the guidance.
#pragma once

#include "engine/events/event.h"
#include "popups/popup_request.h"
#include "tutorials/tutorial_request.h"

namespace Mevo {

class Island;
class PopupManager;

/// The director constructs one, makes it current, and only then starts or restores it. A tutorial may be freed by
/// the time that SetStep or Finish returns, so each is the last thing that a handler does.
class Tutorial : public ICanSerialize, public Receiver {
public:
    void Start(TutorialDataPtr data);
    void Restore(StorageDictionary storage);
    /// Whenever it stops being current. An override drops its own subscriptions and calls this.
    virtual void EndTutorial();
    StorageDictionary Serialize() override;

    TutorialType Type() const { return _type; }
    int StepAsInteger() const { return _step; }
    const TutorialDataPtr& TutorialData() const { return _data; }
    Mevo::Island& Island() const;
    Mevo::PopupManager& PopupManager() const;
    std::string ToString() const;

    Event<> StepChangedEvent;

protected:
    Tutorial(TutorialDirector& director, TutorialType type) : _director(director), _type(type) {}

    /// Takes its first step.
    virtual void OnStarted() = 0;
    /// Decides whether, and where, it goes on from the stored step.
    virtual void OnRestored() {}
    virtual void OnPopupRequested(PopupRequest& /*request*/) {}
    virtual void OnPopupOpened(PopupRequest& /*request*/) {}
    virtual void OnPopupClosed(PopupRequest& /*request*/) {}

    /// Tells nobody.
    void BeginAt(auto step) { _step = int(step); }
    /// Tells analytics only: after a load there is no view yet.
    void StartOverAt(auto step) {
        BeginAt(step);
        ReportStep();
    }
    void SetStep(auto step) {
        StartOverAt(step);
        StepChangedEvent.Raise();
    }
    void Finish();
    /// Logs an error, and ends it unfinished.
    void EndForLackOfABuilding(std::string_view name);

    TutorialDirector& _director;

private:
    struct Saved;

    void FollowPopups();
    void ReportStep() const;

    TutorialType _type;
    int _step = 0;
    TutorialDataPtr _data;
    StorageDictionary _storage;
    bool _hasEnded = false;
};

/// Says, whenever the director asks, whether one tutorial may start.
class TutorialTrigger {
public:
    TutorialTrigger(TutorialDirector& director, Mevo::TutorialType type) : _director(director), _type(type) {}
    virtual ~TutorialTrigger() = default;

    Mevo::TutorialType TutorialType() const { return _type; }
    std::string ToString() const { return '[' + Mevo::ToString(_type) + ']'; }

    virtual bool ShouldStartTutorial(const ITutorialData* data) const = 0;
    /// The player has done on their own what it teaches, and later tutorials wait for it.
    virtual bool IsAlreadyDone() const { return false; }
    virtual bool MarkAsFinishedOnQuitTutorial() const { return true; }
    virtual void RegisterTriggerEvents() {}
    virtual void UnregisterTriggerEvents() {}

protected:
    TutorialDirector& _director;

private:
    Mevo::TutorialType _type;
};

} // namespace Mevo
