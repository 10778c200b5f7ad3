// The woods, rocks and reeds on land that has not been bought, placed by the recipe in art/README.md.
#pragma once

#include "game/grid/grid_array.h"
#include "values/element_type.h"
#include "world/expansions/expander_view.h"

namespace Mevo {

/// Plants them under `parent`, and tells which stand on which block.
ExpansionScenery PlantScenery(SceneObject& parent, const GridArray<ElementType>& elements);

} // namespace Mevo
