// Keeps a sign on every block that can be bought, and clears the scenery from those that are unlocked.
#pragma once

#include "engine/scene/component.h"
#include "values/grid.h"

#include <unordered_map>
#include <vector>

namespace Mevo {

class CameraOperator2DView;
class Expander;
class Expansion;
class ExpansionView;
class GridView;

/// What stands on each block, by the block's index. An object may be listed under several.
using ExpansionScenery = std::unordered_map<GridIndex, std::vector<Handle<SceneObject>>>;

class ExpanderView final : public Component {
public:
    ExpanderView(GridView& gridView, CameraOperator2DView& cameraOperatorView, ExpansionScenery scenery)
        : _gridView(gridView), _cameraOperatorView(cameraOperatorView), _expansionScenery(std::move(scenery)) {}

    void Init(Expander& expander);

private:
    void OnExpansionAdded(Expansion& expansion);
    void OnExpansionUnlocked(Expansion& expansion);
    void ClearScenery(GridIndex block);
    void RemoveLockedSigns();

    GridView& _gridView;
    CameraOperator2DView& _cameraOperatorView;
    ExpansionScenery _expansionScenery;
    Expander* _expander = nullptr;
    std::vector<ExpansionView*> _expansionViews;
};

} // namespace Mevo
