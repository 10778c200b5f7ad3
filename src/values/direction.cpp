/*
 * Turns a side by stepping through a clockwise table, and walks a square spiral that turns its
 * corners with the same table.
 */
#include "values/direction.h"

#include "engine/log/log.h"

#include <algorithm>
#include <array>

namespace Mevo::EnumExtentions {
namespace {

constexpr std::array Clockwise{Direction::NE, Direction::SE, Direction::SW, Direction::NW};

Direction Turn(Direction dir, int quarterTurns, std::string_view operation) {
    const auto side = std::ranges::find(Clockwise, dir);
    if (side == Clockwise.end()) {
        Log::Warning("Missing {} case for '{}'", operation, dir);
        return Direction::None;
    }
    // The modulo wraps around the table: NW at index 3 turned once gives 4 % 4 = 0, which is NE.
    // Previous passes three turns instead of minus one, so the sum stays non-negative.
    return Clockwise[static_cast<std::size_t>(side - Clockwise.begin() + quarterTurns) % Clockwise.size()];
}

} // namespace

Direction Next(Direction dir) {
    return Turn(dir, 1, "Next");
}

Direction Previous(Direction dir) {
    return Turn(dir, 3, "Previous");
}

Direction Opposite(Direction dir) {
    // None is its own opposite and skips the warning that Turn would log.
    return dir == Direction::None ? dir : Turn(dir, 2, "Opposite");
}

bool IsOpposite(Direction dir1, Direction dir2) {
    return dir2 == Opposite(dir1);
}

Direction CalculateNext(Direction dir, int& u, int& v, int& length, int& maxLength, int stepSizeU, int stepSizeV) {
    switch (dir) {
    case Direction::NE: v += stepSizeV; break;
    case Direction::SE: u -= stepSizeU; break;
    case Direction::SW: v -= stepSizeV; break;
    case Direction::NW: u += stepSizeU; break;
    default: return dir;
    }
    if (++length != maxLength) {
        return dir;
    }
    length = 0;
    // The runs grow after every second corner, so a walk that starts towards SE has runs of 1, 1,
    // 2, 2, 3, 3 steps.
    if (dir == Direction::NE || dir == Direction::SW) {
        ++maxLength;
    }
    return Next(dir);
}

} // namespace Mevo::EnumExtentions
