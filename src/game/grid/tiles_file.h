// The island's terrain, read from a JSON text resource.
#pragma once

#include "game/grid/grid_array.h"
#include "values/element_type.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

namespace Json {
class Value;
}

/// One tile of a picture layer.
struct Tile {
    int X = 0;
    int Y = 0;
    std::string MeshName;

    bool operator==(const Tile&) const = default;
};

class TilesFile {
public:
    /// Grid elements along each side of a visual tile.
    static constexpr int VISUAL_TILE_SIZE = 4;

    enum class LayerName { Water = 0, Land = 1 };

    /// A missing resource is logged and leaves no elements. A malformed or non-square one throws std::runtime_error.
    explicit TilesFile(std::string jsonFileName);

    /// In visual tiles.
    int Width() const { return _width; }
    int Height() const { return _height; }
    const GridArray<ElementType>& GridElements() const { return _gridElements; }

    /// Reads a picture layer's tiles that have a mesh name. Only the island mesh generator has use for them.
    std::vector<Tile> GetTiles(LayerName layer) const;

private:
    void Read(const Json::Value& decoded);

    std::string _resourceName;
    int _width = 0;
    int _height = 0;
    GridArray<ElementType> _gridElements;
};

} // namespace Mevo
