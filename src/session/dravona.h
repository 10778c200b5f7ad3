// The top of the game: the one place where the whole saved tree is loaded, replaced and written.
#pragma once

#include "engine/events/event.h"
#include "session/forever.h"
#include "session/purchaser.h"

#include <memory>

namespace Mevo {

class Game;
class IAPCatalog;
class Properties;

/// Built anew on every switch to the welcome scene, and shared by the scenes that follow. When what is stored cannot
/// be loaded, saving is suspended before the failure is thrown on, so that the files stay as they are.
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

    Event<> SavedAllEvent;

private:
    void BuildGame();

    std::unique_ptr<Mevo::Forever> _forever;
    std::unique_ptr<IAPCatalog> _catalog;
    std::unique_ptr<Properties> _props;
    std::unique_ptr<Mevo::Game> _game;
    Mevo::Purchaser _purchaser{*this};
};

} // namespace Mevo
