// A picture that triangles are drawn with: a file that is read only when it is really shown, or pixels in memory.
#pragma once

#include "engine/graphics/pictures/bitmap.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Mevo {

class Texture {
public:
    /// `halfPath` names a copy at half the size, used when the picture is shown small. It may be empty.
    explicit Texture(std::string path, std::string halfPath = {});
    explicit Texture(Bitmap pixels);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Never used twice in a process, so that a copy in video memory cannot be mistaken for another texture's.
    std::uint64_t Id() const { return _id; }
    bool HasHalfSize() const { return !_halfPath.empty(); }
    /// Empty for a texture in memory.
    const std::string& Path(bool halfSize) const { return halfSize && HasHalfSize() ? _halfPath : _path; }

    /// The pixels of a texture in memory; empty for a file.
    const Bitmap& Pixels() const { return _pixels; }
    /// Copies `patch` into a texture in memory, its top left corner at (x, y).
    void Write(int x, int y, const Bitmap& patch);
    /// What was written, oldest first, so that a copy catches up without taking the whole picture again.
    const std::vector<PixelRect>& Writes() const { return _writes; }
    /// Grows whenever any texture is made or written to: while it stands, each texture's writes are as they were.
    static std::uint64_t Changes();

private:
    std::uint64_t _id;
    std::string _path;
    std::string _halfPath;
    Bitmap _pixels;
    std::vector<PixelRect> _writes;
};

} // namespace Mevo
