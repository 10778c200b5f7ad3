// Turns a creative's bytes into pixels away from the main thread, after its header has shown that it is small enough.
#pragma once

#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/geometry.h"
#include "engine/scene/routine.h"

#include <optional>
#include <string>
#include <string_view>

namespace Mevo::CrossPromo {

/// No side of a creative is longer than this, which leaves a decoded picture at 64 MB at most.
inline constexpr int MaxPosterSide = 4096;

/// The width and height that a PNG or JPEG header gives, without decoding the picture; none for anything else.
std::optional<Vec2i> PictureSize(std::string_view bytes);

/// Why the bytes cannot be a creative, or empty.
std::string PosterRefusal(std::string_view bytes);

/// Leaves the pixels in `decoded`, or nothing when the bytes are refused or are not a picture. Each frame only looks
/// whether the decoding has finished; stopping the routine waits for it.
Routine DecodePoster(std::string bytes, std::optional<Bitmap>& decoded);

/// How many pictures are being decoded, or wait to be taken by their routine.
int PostersBeingDecoded();

} // namespace Mevo::CrossPromo
