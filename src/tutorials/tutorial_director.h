// Runs a new player's tutorials, one at a time. It looks for one to start only when it is asked to.
#pragma once

#include "tutorials/tutorial.h"

#include <functional>
#include <map>
#include <vector>

namespace Mevo {

class TutorialDirector final : public ICanSerialize {
public:
    /// An empty dictionary is a new game's. A stored tutorial goes on, starts over or ends here.
    TutorialDirector(StorageDictionary storage, Mevo::Island& island);
    TutorialDirector(const TutorialDirector&) = delete;
    TutorialDirector& operator=(const TutorialDirector&) = delete;
    StorageDictionary Serialize() override;

    Mevo::Island& Island() const { return _island; }
    Mevo::PopupManager& PopupManager() const;
    /// Null between two tutorials.
    const std::shared_ptr<Tutorial>& CurrentTutorial() const { return _currentTutorial; }
    bool IsFinished(TutorialType type) const;
    bool CompletedAllTutorials() const { return IsFinished(TutorialType::WrapUpTutorial); }
    bool CanQuitTutorial() const { return !CompletedAllTutorials(); }

    /// The head of the queue or, when that is empty, the first whose trigger agrees.
    void TryStartingATutorial();
    /// Refused while anything is queued.
    bool TryStartingTutorial(const TutorialRequest& request);
    void EnqueueTutorial(const TutorialRequest& request);
    void EnqueueTutorialWithoutDuplicates(const TutorialRequest& request);
    void RemoveQueuedTutorials(const std::function<bool(const TutorialRequest&)>& predicate);

    /// Without the mark, it may start again later.
    void FinishTutorial(TutorialType type, bool markAsFinished);
    void FinishCurrentTutorial(bool markAsFinished);
    /// Forgets its progress; it starts afresh when its trigger agrees.
    void ResetTutorial(const Tutorial& tutorial);
    void RewindTutorial(const Tutorial& tutorial) { ResetTutorial(tutorial); }
    void ResetCurrentTutorial();
    void RestartCurrentTutorial();
    /// The player gives them all up.
    void QuitTutorial();

    Event<const std::shared_ptr<Tutorial>&> TutorialStartedEvent;
    Event<TutorialType> TutorialEndedEvent;
    Event<TutorialType> TutorialFinishedEvent;
    Event<TutorialType> TutorialResetEvent;
    Event<> CompletedAllTutorialsEvent;

private:
    struct Saved;

    bool ShouldStartTutorial(const TutorialRequest& request) const;
    void StartTutorial(const TutorialRequest& request);
    /// Warns when there is none.
    bool HasCurrentTutorial() const;
    void EndIfCurrent(TutorialType type);
    void AddTrigger(TutorialType type);
    void Queue(const TutorialRequest& request);

    StorageDictionary _storage;
    Mevo::Island& _island;
    std::shared_ptr<Tutorial> _currentTutorial;
    std::vector<TutorialType> _finishedTutorials;
    /// Sorted by type; equal types in the order of their coming.
    std::vector<TutorialRequest> _tutorialQueue;
    /// One for each type that is not finished.
    std::map<TutorialType, std::unique_ptr<TutorialTrigger>> _triggers;
};

} // namespace Mevo
