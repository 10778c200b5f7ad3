/*
 * Turns a JSON text resource into the island's surfaces, checking size and values on the way. The
 * constructor does this through Read, unless the same text was the last one read; then it copies
 * the result kept in the engine's state. GetTiles goes back to the resource for a picture layer
 * and reuses the kept decoded document if that still matches. The small helpers turn a missing
 * field or a wrong type into a std::runtime_error that names the trouble.
 */
#include "game/grid/tiles_file.h"

#include "core/json/json_tool.h"
#include "engine/engine.h"
#include "engine/files/resources.h"
#include "engine/log/log.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace Mevo {

namespace {

// In visual tiles. At 4 elements a tile, the largest island has 4096 * 4096 elements, a count that
// still fits an int.
constexpr int LargestSide = 1024;

// The reference points into `value`, which must outlive it.
template <class T>
const T& Expect(const Json::Value& value, std::string_view failure) {
    if (const T* held = value.GetIf<T>()) return *held;
    throw std::runtime_error(std::string(failure));
}

const Json::Value& GetField(const Json::Object& json, std::string_view field) {
    if (const Json::Value* value = json.Find(field)) return *value;
    throw std::runtime_error(fmt::format("Json file does not contain {} field!", field));
}

int ToInt(const Json::Value& value, std::string_view failure) {
    const double number = Expect<double>(value, failure);
    // Written as a negation so that NaN fails too. The limit keeps the cast within the range of
    // int; a fraction is cut off, 2.7 to 2.
    if (!(std::abs(number) < 2e9)) throw std::runtime_error(std::string(failure));
    return int(number);
}

int GetInt(const Json::Object& json, std::string_view field) {
    return ToInt(GetField(json, field), fmt::format("Json file  has unexpected type in {} field!", field));
}

template <class T>
const T& Get(const Json::Object& json, std::string_view field) {
    return Expect<T>(GetField(json, field), fmt::format("Json file has unexpected type in {} field!", field));
}

const Json::Object& TopLevel(const Json::Value& json) {
    return Expect<Json::Object>(json, "Json file is not an object!");
}

const Json::Object& GetLayerByName(const Json::Object& json, std::string_view name) {
    // The first layer of that name wins. Each layer passed on the way must have a text name too,
    // or the search throws.
    for (const Json::Value& entry : Get<Json::Array>(json, "layers")) {
        const auto& layer = Expect<Json::Object>(entry, "Json file has unexpected type in 'layers' array!");
        if (Expect<std::string>(GetField(layer, "name"), "Json file a layer with an unexpected type in name field.") ==
            name)
            return layer;
    }
    throw std::runtime_error(fmt::format("Json file does not have a layer with name '{}'.", name));
}

std::map<int, std::string> GetTileMeshNames(const Json::Object& json) {
    const auto& tilesets = Get<Json::Array>(json, "tilesets");
    // Only the first tileset is read. Without one there are no names, and GetTiles returns no
    // tiles.
    if (tilesets.empty()) return {};
    std::map<int, std::string> names;
    for (const auto& [key, properties] : Get<Json::Object>(tilesets.front().Get<Json::Object>(), "tileproperties")) {
        int tile = 0;
        const Json::Value* name = properties.Get<Json::Object>().Find("meshName");
        if (name && std::from_chars(key.data(), key.data() + key.size(), tile).ec == std::errc())
            names[tile] = name->Get<std::string>();
        else
            Log::Warning("No mesh name found for tile {}", key);
    }
    return names;
}

/// The last terrain read, which every start of a town reads again.
struct ReadTerrain {
    std::string resourceName;
    // Compared in full, so a resource whose text has changed is read anew under the same name.
    std::string text;
    int width = 0;
    int height = 0;
    GridArray<ElementType> elements;
    /// For the picture layers, which only a view of the island reads.
    std::shared_ptr<const Json::Value> decoded;
};

} // namespace

TilesFile::TilesFile(std::string jsonFileName) : _resourceName(std::move(jsonFileName)) {
    const auto text = Resources::Text(_resourceName);
    if (!text) {
        Log::Error("Cannot open the text resource {}.json", _resourceName);
        return;
    }
    ReadTerrain& last = Engine::State<ReadTerrain>();
    if (last.resourceName == _resourceName && last.text == *text) {
        _width = last.width;
        _height = last.height;
        _gridElements = last.elements;
        return;
    }
    auto decoded = std::make_shared<const Json::Value>(Json::Decode(*text));
    Read(*decoded);
    // Only a terrain with picture layers is read again, by a view of the island; else the decoded text is let go.
    const bool layered = TopLevel(*decoded).Find("layers") != nullptr;
    // Reached only if Read did not throw, so a rejected text is never kept.
    last = {_resourceName, *text, _width, _height, _gridElements, layered ? std::move(decoded) : nullptr};
}

void TilesFile::Read(const Json::Value& decoded) {
    const Json::Object& json = TopLevel(decoded);
    _height = GetInt(json, "height");
    _width = GetInt(json, "width");
    if (_width != _height || _width < 1 || _width > LargestSide)
        throw std::runtime_error(
            fmt::format("An island is a square of 1 to {} tiles, not {} by {}.", LargestSide, _width, _height));

    const int side = _width * VISUAL_TILE_SIZE;
    // Elements missing from the end of the list stay water.
    _gridElements = GridArray<ElementType>({side, side}, ElementType::Water);
    int position = 0;
    for (const Json::Value& element : Get<Json::Array>(json, "elements")) {
        const int surface = ToInt(element, "Json file has unexpected type in elements field!");
        if (position >= side * side || surface < int(ElementType::None) || surface > int(ElementType::Land))
            throw std::runtime_error(fmt::format("Element {} is beyond the island or of no known surface.", position));
        // V runs fastest: on an island of 10 tiles `side` is 40, and entry 85 goes to {2, 5}.
        _gridElements[{position / side, position % side}] = ElementType(surface);
        ++position;
    }
}

std::vector<Tile> TilesFile::GetTiles(LayerName layer) const {
    const std::string text = Resources::Text(_resourceName).value_or("");
    const ReadTerrain& last = Engine::State<ReadTerrain>();
    // False when another terrain has been read since, or when this one had no layers to keep; the
    // text is then decoded again.
    const bool isKept = last.decoded && last.resourceName == _resourceName && last.text == text;
    const Json::Value decoded = isKept ? Json::Value() : Json::Decode(text);
    const Json::Object& json = TopLevel(isKept ? *last.decoded : decoded);
    const auto meshNames = GetTileMeshNames(json);
    std::vector<Tile> tiles;
    int position = 0;
    for (const Json::Value& number :
         Get<Json::Array>(GetLayerByName(json, layer == LayerName::Water ? "Water" : "Land"), "data")) {
        // The numbers in the data are one above the tile numbers that the names go by: a 1 stands
        // for tile 0.
        const auto name = meshNames.find(ToInt(number, "Json file has unexpected type in data field!") - 1);
        // Entries run backwards from the far corner: with 10 by 10 tiles, entry 0 lands at X 9, Y
        // 9 and entry 23 at X 7, Y 6.
        if (name != meshNames.end())
            tiles.push_back({_width - 1 - position / _height, _height - 1 - position % _height, name->second});
        // Entries without a name count as well, or the tiles after them would shift.
        ++position;
    }
    return tiles;
}

} // namespace Mevo
