// The top of the game: the one place where the whole saved tree is loaded, replaced and written.
#pragma once

#include "engine/events/event.h"
#include "engine/time/date_time.h"
#include "session/forever.h"
#include "session/purchaser.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace Mevo {

class Game;
class IAPCatalog;
class Properties;
inline namespace KORVA {
enum class StorageLifecycle;
}

/// What a start could not load, as the player is told it.
enum class UnloadableSave : int {
    /// Not one version of the town.
    Town,
    /// Not one version of the lifetime data (the settings, the game server's state), although the town loads.
    LifetimeData,
    /// The lifetime data comes from a later version of the game, which alone may read it.
    LaterVersion,
};

/// There are saves, and not one version of them can be loaded. Saving is suspended and no file has been changed.
class UnloadableSaveError : public std::runtime_error {
public:
    UnloadableSaveError(UnloadableSave what, const std::string& message) : std::runtime_error(message), _what(what) {}
    UnloadableSave What() const { return _what; }

private:
    UnloadableSave _what;
};

/// An older version that a start loaded in place of the newest.
struct RestoredSave {
    /// When it was saved.
    DateTime savedAt;
    /// The town's own: otherwise only the lifetime data is older, and the town is as it was left.
    bool town = true;
};

/// Built anew on every switch to the welcome scene, and shared by the scenes that follow. A stored version that cannot
/// be read or loaded gives way to the newest older one that can. When none can, saving is suspended before
/// UnloadableSaveError is thrown, so that the files stay as they are.
class Dravona final : public Receiver, public std::enable_shared_from_this<Dravona> {
public:
    /// Migrates, and loads the stored game if there is one.
    Dravona();
    Dravona(const Dravona&) = delete;
    Dravona& operator=(const Dravona&) = delete;
    ~Dravona();

    Mevo::Forever& Forever() const { return *_forever; }
    IAPCatalog& Catalog() const { return *_catalog; }
    Mevo::Purchaser& Purchaser() { return _purchaser; }
    bool HasGame() const { return _game != nullptr; }
    /// These two are replaced by LoadGame and NewGame, and exist only while there is a game.
    Mevo::Game& Game() const { return *_game; }
    Properties& Props() const { return *_props; }

    /// From what the storage holds; a new city when that is nothing.
    void LoadGame();
    /// Deletes the stored game.
    void NewGame();
    void SaveAll();
    void ReleaseGame();
    /// The shared routine runner too, for good.
    void Release();

    static int ResolveCurrentPropertiesVersion();

    /// Once: when an earlier version had to be loaded, what it was and when it was saved.
    std::optional<RestoredSave> TakeRestoredSave();

    Event<> SavedAllEvent;

private:
    /// `suspect` is the storage whose data is being read at the time.
    void Build(StorageLifecycle& suspect);
    void BuildGame();

    std::unique_ptr<Mevo::Forever> _forever;
    std::unique_ptr<IAPCatalog> _catalog;
    std::shared_ptr<Properties> _props;
    std::unique_ptr<Mevo::Game> _game;
    Mevo::Purchaser _purchaser{*this};
    std::optional<RestoredSave> _restoredSave;
    /// An older version has been loaded in place of one that could not be used.
    bool _fellBack = false;
};

} // namespace Mevo
