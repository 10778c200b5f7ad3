// For tests of everything but the tutorials.
#pragma once

#include "persistence/storage/storage.h"
#include "session/dravona.h"
#include "session/game.h"
#include "tutorials/tutorial_director.h"
#include "tutorials/tutorial_factory.h"

namespace Mevo {

/// Replaces the game by one that was stored with them finished. Unlike quitting them, that starts no starter deal.
inline void SkipTutorials(Dravona& dravona) {
    if (dravona.Game().TutorialDirector().CompletedAllTutorials()) return;
    StorageDictionary stored = dravona.Game().Serialize();
    StorageDictionary director;
    director.Set("CurrentTutorialType", TutorialType::None);
    director.Set("FinishedTutorials", AllTutorialTypes);
    director.Set("TutorialQueue", std::vector<StorageDictionary>{});
    stored.Set("TutorialDirector", director);
    Storage::Get(StorageLifecycle::Game)->Root().Set("root2", stored);
    dravona.LoadGame();
}

} // namespace Mevo
