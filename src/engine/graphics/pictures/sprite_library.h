// The sprites that the atlas indexes of one folder describe.
#pragma once

#include "engine/graphics/pictures/sprite.h"

#include <filesystem>
#include <map>

namespace Mevo {

class SpriteLibrary {
public:
    /// Reads every index in the folder, and no page. Throws std::runtime_error for a malformed index or a name that
    /// is used twice.
    explicit SpriteLibrary(const std::filesystem::path& folder);

    const Sprite* Find(std::string_view name) const;

private:
    void ReadIndex(const std::filesystem::path& file);

    std::map<std::string, Sprite, std::less<>> _sprites;
};

} // namespace Mevo
