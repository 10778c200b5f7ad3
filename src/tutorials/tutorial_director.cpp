/*
 * Decides which tutorial runs, and keeps the current one, the finished types, the queue and the
 * triggers in step with each other. A request starts at once if its trigger agrees and nothing is
 * running or queued; otherwise it waits in the queue. Finishing or resetting ends the current
 * tutorial, updates the finished types and triggers, raises the event and only then looks for the
 * next one. Tutorials call back into these methods from their own handlers, so a call may end its
 * caller, and the next tutorial may start before it returns.
 */
#include "tutorials/tutorial_director.h"

#include "engine/log/log.h"
#include "game/island/island.h"
#include "persistence/storage/stored_field.h"
#include "services/analytics/analytics.h"
#include "tutorials/tutorial_factory.h"

#include <algorithm>

namespace Mevo {

// A stored type that names no tutorial is dropped, by the factory, with a word in the log.
struct TutorialDirector::Saved {
    // Stored beside the tutorial, because loading must know which class to create before the
    // tutorial's own dictionary can be read.
    static constexpr auto CurrentType =
        Field<TutorialDirector>(StoredField<TutorialType>{"CurrentTutorialType"}, [](const TutorialDirector& director) {
            return director._currentTutorial ? director._currentTutorial->Type() : TutorialType::None;
        });
    static constexpr auto Current = BuiltIfHeld(&TutorialDirector::_currentTutorial, "CurrentTutorial");
    static constexpr auto Queued = Built(&TutorialDirector::_tutorialQueue, "TutorialQueue");
    static constexpr FieldList Fields{CurrentType, Current,
                                      Field(&TutorialDirector::_finishedTutorials, "FinishedTutorials"), Queued};
};

TutorialDirector::TutorialDirector(StorageDictionary storage, Mevo::Island& island)
    : _storage(Saved::Fields.RequireUnlessNew(storage)), _island(island) {
    Saved::Fields.Read(storage, *this);
    // Queued one at a time, the hundred thousand requests of a damaged file would take minutes; one stable sort puts
    // them in the same order. Reading each looks first for a request to end the game.
    const auto read = [this](const StorageDictionary& request) { return TutorialRequest(request, *this); };
    _tutorialQueue = storage.GetModels(Saved::Queued.key, read);
    std::ranges::stable_sort(_tutorialQueue, {}, &TutorialRequest::TutorialType);
    // Needs the finished types to be read already, and must come before the stored tutorial is
    // restored: a rewind there searches the triggers for the next one to start.
    for (const TutorialType type : AllTutorialTypes)
        if (!IsFinished(type)) AddTrigger(type);

    if (!Saved::Current.IsIn(storage)) return;
    // Made current before Restore, since a tutorial that ends or rewinds itself while restoring is
    // only ended if it is the current one. The local share keeps it alive until Restore returns.
    const auto stored = _currentTutorial = CreateTutorial(Saved::CurrentType.Read(storage), *this);
    if (stored) stored->Restore(Saved::Current.In(storage));
}

StorageDictionary TutorialDirector::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

PopupManager& TutorialDirector::PopupManager() const {
    return _island.Context().popupManager;
}

bool TutorialDirector::IsFinished(TutorialType type) const {
    return std::ranges::count(_finishedTutorials, type) > 0;
}

bool TutorialDirector::ShouldStartTutorial(const TutorialRequest& request) const {
    const auto trigger = _triggers.find(request.TutorialType());
    // A finished type has no trigger and so cannot start until a reset gives it one again.
    return !_currentTutorial && trigger != _triggers.end() &&
           trigger->second->ShouldStartTutorial(request.TutorialData().get());
}

void TutorialDirector::TryStartingATutorial() {
    // Once all are complete a player has no Skip, so only a reset brings one back.
    if (_currentTutorial || CompletedAllTutorials()) return;
    if (!_tutorialQueue.empty()) {
        // A copy, as the erase below would leave a reference pointing at the next request or past
        // the end. If the head may not start yet, the search stops: neither the requests behind it
        // nor the triggers are tried.
        const TutorialRequest head = _tutorialQueue.front();
        if (!ShouldStartTutorial(head)) return;
        _tutorialQueue.erase(_tutorialQueue.begin());
        return StartTutorial(head);
    }
    // Both ways out may change the triggers.
    for (const auto& [type, trigger] : _triggers) {
        // FinishTutorial searches again from the beginning, so several lessons already done are
        // cleared one after another.
        if (trigger->IsAlreadyDone()) return FinishTutorial(type, true);
        if (TryStartingTutorial(type)) return;
    }
}

bool TutorialDirector::TryStartingTutorial(const TutorialRequest& request) {
    if (!_tutorialQueue.empty() || !ShouldStartTutorial(request)) return false;
    StartTutorial(request);
    return true;
}

void TutorialDirector::StartTutorial(const TutorialRequest& request) {
    // The local share keeps the tutorial alive if Start ends it. It is then no longer current, and
    // its start is not announced.
    const auto tutorial = _currentTutorial = CreateTutorial(request.TutorialType(), *this);
    tutorial->Start(nullptr);
    if (_currentTutorial == tutorial) TutorialStartedEvent.Raise(tutorial);
}

void TutorialDirector::EnqueueTutorial(const TutorialRequest& request) {
    if (!TryStartingTutorial(request)) Queue(request);
}

// Drops the request if its type is running or already queued; otherwise it may start right away.
void TutorialDirector::EnqueueTutorialWithoutDuplicates(const TutorialRequest& request) {
    const TutorialType type = request.TutorialType();
    if (_currentTutorial && _currentTutorial->Type() == type) return;
    if (std::ranges::count(_tutorialQueue, type, &TutorialRequest::TutorialType) == 0) EnqueueTutorial(request);
}

void TutorialDirector::RemoveQueuedTutorials(const std::function<bool(const TutorialRequest&)>& predicate) {
    std::erase_if(_tutorialQueue, predicate);
}

void TutorialDirector::Queue(const TutorialRequest& request) {
    // The upper bound puts a request behind its equals: with types 2, 5, 5 queued, a new 5 goes
    // last and a new 3 goes between the 2 and the first 5.
    _tutorialQueue.insert(
        std::ranges::upper_bound(_tutorialQueue, request.TutorialType(), {}, &TutorialRequest::TutorialType), request);
}

void TutorialDirector::FinishTutorial(TutorialType type, bool markAsFinished) {
    if (IsFinished(type)) return Log::Warning("Tutorial '{}' is already finished.", ToString(type));
    EndIfCurrent(type);
    if (markAsFinished) {
        // Taken before the type is added, so completion is announced only by the call that
        // finishes the wrap-up, not by a later finish of some other type.
        const bool hadCompletedAll = CompletedAllTutorials();
        // The trigger leaves the map as the type joins the finished ones, before the event, so
        // handlers and waiting triggers already see it as finished.
        if (const auto trigger = _triggers.extract(type)) {
            trigger.mapped()->UnregisterTriggerEvents();
            _finishedTutorials.push_back(type);
        }
        TutorialFinishedEvent.Raise(type);
        if (!hadCompletedAll && CompletedAllTutorials()) {
            Analytics::TutorialComplete();
            CompletedAllTutorialsEvent.Raise();
        }
    } else {
        TutorialEndedEvent.Raise(type);
    }
    TryStartingATutorial();
}

void TutorialDirector::FinishCurrentTutorial(bool markAsFinished) {
    if (HasCurrentTutorial()) FinishTutorial(_currentTutorial->Type(), markAsFinished);
}

void TutorialDirector::ResetTutorial(const Tutorial& tutorial) {
    // Copied first, because EndIfCurrent may free the tutorial that the reference names.
    const TutorialType type = tutorial.Type();
    // A type that was not finished still has its trigger, so none is added.
    if (std::erase(_finishedTutorials, type) > 0) AddTrigger(type);
    EndIfCurrent(type);
    TutorialResetEvent.Raise(type);
    // With all complete, TryStartingATutorial would return at once, so this type is tried
    // directly. Resetting the wrap-up itself undoes the completion and takes the other branch.
    if (CompletedAllTutorials())
        TryStartingTutorial(TutorialRequest(type));
    else
        TryStartingATutorial();
}

void TutorialDirector::ResetCurrentTutorial() {
    if (HasCurrentTutorial()) ResetTutorial(*_currentTutorial);
}

void TutorialDirector::RestartCurrentTutorial() {
    if (!HasCurrentTutorial()) return;
    // Made before the tutorial is ended and released. The restart then goes straight to
    // StartTutorial, without asking the trigger or the queue.
    const TutorialRequest again(_currentTutorial->Type(), _currentTutorial->TutorialData());
    const TutorialType type = again.TutorialType();
    if (IsFinished(type))
        return Log::Warning("Cannot restart Tutorial '{}' because it is already finished.", ToString(type));
    EndIfCurrent(type);
    TutorialEndedEvent.Raise(type);
    StartTutorial(again);
}

void TutorialDirector::QuitTutorial() {
    if (!CanQuitTutorial()) return Log::Warning("Cannot quit tutorial.");
    // Kept alive past the loop, which ends it, so that analytics can still name it.
    const auto abandoned = _currentTutorial;
    for (const TutorialType type : AllTutorialTypes)
        if (!IsFinished(type) && _triggers.at(type)->MarkAsFinishedOnQuitTutorial()) FinishTutorial(type, true);
    Analytics::TutorialQuit(abandoned ? abandoned->Type() : TutorialType::None,
                            abandoned ? abandoned->StepAsInteger() : 0);
    CompletedAllTutorialsEvent.Raise();
}

bool TutorialDirector::HasCurrentTutorial() const {
    if (!_currentTutorial) Log::Warning("There is no active tutorial.");
    return _currentTutorial != nullptr;
}

void TutorialDirector::EndIfCurrent(TutorialType type) {
    if (!_currentTutorial || _currentTutorial->Type() != type) return;
    _currentTutorial->EndTutorial();
    _currentTutorial.reset();
}

void TutorialDirector::AddTrigger(TutorialType type) {
    (_triggers[type] = CreateTutorialTrigger(type, *this))->RegisterTriggerEvents();
}

} // namespace Mevo
