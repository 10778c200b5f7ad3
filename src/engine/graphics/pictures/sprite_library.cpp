/*
 * Reads the atlas indexes of a folder into a map of sprites that is searched by name. For each
 * JSON file, ReadIndex first builds the pages, then the sprites, since a sprite shares its page's
 * texture and needs the page's size for its texture coordinates. Lengths in the index are in
 * pixels and are divided by pixelsPerUnit here. Errors in an index pass through the constructor,
 * which adds the file's name.
 */
#include "engine/graphics/pictures/sprite_library.h"

#include "engine/graphics/pictures/texture.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>

namespace Mevo {
namespace {

struct Page {
    std::shared_ptr<const Texture> texture;
    Vec2 size;
};

/// The size in a PNG file's header, which spares decoding a page that may never be shown.
Vec2 ReadPngSize(const std::filesystem::path& path) {
    // A PNG starts with an eight-byte signature, then the first chunk's length and type, four
    // bytes each; width and height follow.
    constexpr int SizeOffset = 16;
    std::array<unsigned char, 8> bytes{};
    std::ifstream file(path, std::ios::binary);
    if (!file.seekg(SizeOffset).read(reinterpret_cast<char*>(bytes.data()), bytes.size())) {
        throw std::runtime_error("Cannot read the page " + path.string());
    }
    const auto bigEndian = [&](std::size_t i) {
        // The highest byte comes first: 0, 0, 8, 0 gives 8 << 8 = 2048.
        return bytes[i] << 24 | bytes[i + 1] << 16 | bytes[i + 2] << 8 | bytes[i + 3];
    };
    return Vec2(bigEndian(0), bigEndian(4));
}

Vec2 ReadPair(const nlohmann::json& numbers, std::size_t first = 0) {
    return {numbers.at(first).get<float>(), numbers.at(first + 1).get<float>()};
}

Sprite ReadSprite(const std::string& name, const nlohmann::json& entry, const Page& page, float pixelsPerUnit) {
    const Vec2 topLeft = ReadPair(entry.at("rect"));
    const Vec2 extent = ReadPair(entry.at("rect"), 2);
    const Vec2 offset = ReadPair(entry.at("offset"));
    Sprite sprite;
    sprite.name = name;
    sprite.texture = page.texture;
    sprite.pixelsPerUnit = pixelsPerUnit;
    sprite.size = ReadPair(entry.at("size")) / pixelsPerUnit;
    sprite.pivot = ReadPair(entry.at("pivot")) / pixelsPerUnit;
    sprite.trimmed = Rect{offset / pixelsPerUnit, (offset + extent) / pixelsPerUnit};
    // The rectangle is measured from the page's top left, so the bottom edge is its top plus its
    // height. On a page of 100 by 100, the rectangle 10, 20, 30, 40 gives uvMin (0.1, 0.6) and
    // uvMax (0.4, 0.2).
    sprite.uvMin = (topLeft + Vec2(0, extent.y)) / page.size;
    sprite.uvMax = (topLeft + Vec2(extent.x, 0)) / page.size;
    sprite.opaque = entry.value("opaque", false);
    if (const auto border = entry.find("border"); border != entry.end()) {
        const Vec2 low = ReadPair(*border) / pixelsPerUnit;
        const Vec2 high = ReadPair(*border, 2) / pixelsPerUnit;
        // The four numbers stand in the order left, bottom, right, top.
        sprite.border = {low.x, low.y, high.x, high.y};
    }
    if (const auto outline = entry.find("outline"); outline != entry.end()) {
        for (const auto& point : *outline) {
            sprite.outline.push_back(ReadPair(point) / pixelsPerUnit);
        }
    }
    return sprite;
}

} // namespace

SpriteLibrary::SpriteLibrary(const std::filesystem::path& folder) {
    // With an error code the iterator does not throw for a folder it cannot open, but comes out
    // empty, which leaves a library without sprites.
    std::error_code noFolder;
    for (const auto& file : std::filesystem::directory_iterator(folder, noFolder)) {
        if (file.path().extension() != ".json") {
            continue;
        }
        try {
            ReadIndex(file.path());
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("Cannot read the atlas {}: {}", file.path().string(), error.what()));
        }
    }
}

const Sprite* SpriteLibrary::Find(std::string_view name) const {
    const auto found = _sprites.find(name);
    return found == _sprites.end() ? nullptr : &found->second;
}

void SpriteLibrary::ReadIndex(const std::filesystem::path& file) {
    const auto index = nlohmann::json::parse(std::ifstream(file));
    const auto beside = [&](const nlohmann::json& name) {
        return (file.parent_path() / name.get<std::string>()).string();
    };

    std::vector<Page> pages;
    for (const auto& page : index.at("pages")) {
        const std::string image = beside(page.at("image"));
        const std::string half = page.contains("half") ? beside(page.at("half")) : std::string();
        // Sprites refer to pages by their place in this list, so the order of the index must be
        // kept. The size is that of the full image, even when there is a half one.
        pages.push_back({std::make_shared<Texture>(image, half), ReadPngSize(image)});
    }
    const auto pixelsPerUnit = index.at("pixelsPerUnit").get<float>();
    for (const auto& [name, entry] : index.at("sprites").get_ref<const nlohmann::json::object_t&>()) {
        const Page& page = pages.at(entry.at("page").get<std::size_t>());
        // An existing name is not replaced: emplace reports it and loading stops, so the result
        // never depends on the order in which the folder lists its files.
        if (!_sprites.emplace(name, ReadSprite(name, entry, page, pixelsPerUnit)).second) {
            throw std::runtime_error(fmt::format("another atlas has a sprite named '{}' too", name));
        }
    }
}

} // namespace Mevo
