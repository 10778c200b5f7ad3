/*
 * Makes sprites from pictures in memory and finds the atlas sprites by name. Get relies on Find,
 * which asks the library that the current engine's ContentSprites refers to; LibraryOf keeps one
 * library for each folder.
 */
#include "engine/graphics/pictures/sprite.h"

#include "engine/engine.h"
#include "engine/graphics/pictures/sprite_library.h"
#include "engine/graphics/pictures/texture.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Mevo {
namespace {

/// Atlases never change, so the engines of one process share what the first of them read.
const SpriteLibrary& LibraryOf(const std::filesystem::path& folder) {
    static std::map<std::filesystem::path, SpriteLibrary> libraries;
    // The folder is read only when it is not yet a key. Map entries never move, so references
    // handed out earlier survive the adding of other folders.
    return libraries.try_emplace(folder, folder).first->second;
}

struct ContentSprites {
    const SpriteLibrary& library = LibraryOf(Engine::Current().ContentFolder() / "atlases");
};

} // namespace

Rect Sprite::Bounds() const {
    return Rect{trimmed.min - pivot, trimmed.max - pivot};
}

Vec2 Sprite::UvAt(Vec2 point) const {
    // With `trimmed` running from x = 2 to 6, a point at x = 3 lies a quarter of the way from
    // uvMin.x to uvMax.x. Points outside `trimmed` are not clamped.
    return uvMin + (uvMax - uvMin) * (point - trimmed.min) / trimmed.Size();
}

std::shared_ptr<const Sprite> Sprite::FromBitmap(Bitmap pixels, float pixelsPerUnit) {
    auto sprite = std::make_shared<Sprite>();
    sprite->pixelsPerUnit = pixelsPerUnit;
    sprite->size = Vec2(pixels.Width(), pixels.Height()) / pixelsPerUnit;
    sprite->pivot = sprite->size / 2.0f;
    sprite->trimmed = Rect{Vec2(0), sprite->size};
    // Texture rows count from the top while y points up, so the bottom edge has v = 1.
    sprite->uvMin = {0, 1};
    sprite->uvMax = {1, 0};
    sprite->texture = std::make_shared<Texture>(std::move(pixels));
    return sprite;
}

std::shared_ptr<const Sprite> Sprite::Decode(std::string_view imageBytes, float pixelsPerUnit) {
    auto pixels = Bitmap::Decode(imageBytes);
    return pixels ? FromBitmap(std::move(*pixels), pixelsPerUnit) : nullptr;
}

const Sprite* Sprites::Find(std::string_view name) {
    return Engine::State<ContentSprites>().library.Find(name);
}

const Sprite& Sprites::Get(std::string_view name) {
    const Sprite* sprite = Find(name);
    if (sprite == nullptr) {
        throw std::out_of_range(fmt::format("There is no sprite named '{}'.", name));
    }
    return *sprite;
}

} // namespace Mevo
