// A new game on the shipped island, shown by the world alone: no popups, no heads-up display.
#pragma once

#include "engine/graphics/scene/camera.h"
#include "engine/support/engine_test.h"
#include "engine/support/player.h"
#include "game/island/island.h"
#include "properties/properties.h"
#include "session/dravona.h"
#include "session/game.h"
#include "widgets/assets/sprite_collections.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/grid_view.h"
#include "world/island_view.h"
#include "world/tools/builder_view.h"
#include "world/tools/demolisher_view.h"
#include "world/world_layout.h"

namespace Mevo {

// Members are built in declaration order before the constructor body runs: the world needs the
// root, and the views are then given parts of the loaded game. Keep that order when adding
// members. Derived fixtures can read the town in their own initialisers, because this constructor
// has finished by then.
class WorldTest : public EngineTest {
protected:
    WorldTest() {
        // Has to come before the Init calls, since TheGame() and Town() reach through the loaded
        // game.
        if (!dravona->HasGame()) dravona->LoadGame();
        root.Scene().Keep(dravona);
        AddSpriteCollections(root);
        world.islandView.Init(Town(), TheGame().RoadBuilder(), Town().Expander());
        world.cameraView.Init(TheGame().FPSLimiter());
        world.builderView.Init(TheGame());
        world.demolisherView.Init(TheGame());
        Step();
    }

    Game& TheGame() const { return dravona->Game(); }
    Island& Town() const { return TheGame().Island(); }
    PopupManager& Popups() const { return TheGame().PopupManager(); }
    std::int64_t Cash() const { return TheGame().Balance().GetValue(CurrencyType::Cash); }
    // The lookup result is dereferenced unchecked, so the shipped properties must contain
    // "cottage".
    const BuildingProperties& Cottage() const { return *dravona->Props().GetProperties<BuildingProperties>("cottage"); }
    SceneObject& ViewOf(const IGridObject& object) const { return *world.gridView.GetGridObjectView(object); }
    // The result depends on where the main camera is now, so work it out again after the camera
    // moves.
    Vec2 OnScreen(GridPoint point) const {
        return Camera::Main()->WorldToScreenPoint(world.gridView.GridPointToWorldVector(point));
    }

    std::shared_ptr<Dravona> dravona = std::make_shared<Dravona>();
    SceneObject& root = SceneObject::Create("Game");
    World world = BuildWorld(root);
    Player player{*this};
};

} // namespace Mevo
