// What the tests of the window's shapes share: the shapes, and the measures of what a player can read and reach.
#pragma once

#include "app/support/game_test.h"
#include "engine/math/geometry.h"
#include "game/buildings/building.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mevo {

class SceneObject;

struct Shape {
    int width, height;
};

inline constexpr Shape Shapes[] = {{640, 480}, {720, 1280}, {1024, 768}, {1280, 720}, {1920, 1080}};
/// Big enough for the largest screens that players have.
inline constexpr Shape Extremes[] = {{640, 480}, {720, 1280}, {3840, 2160}};

std::string Named(Shape shape);

/// The interface of the screen: its texts' sizes and its buttons' boxes, in pixels.
struct Measure {
    float smallestText = 1e9f;
    std::string smallestTextName;
    float smallestButton = 1e9f;
    std::string smallestButtonName;
};

Measure MeasureBeneath(std::string_view rootName);
bool Within(const Rect& inner, const Rect& outer, float slack = 1);
/// The texts and buttons beneath the root that a player could not read or reach: off the screen, or out of their
/// list or dialog where no scrolling brings them.
std::vector<std::string> OutOfReach(std::string_view rootName);

Rect Upright(const Rect& rect);
Rect OnScreen(const SceneObject& object);
std::string Describe(const Rect& rect);
SceneObject* FindAnywhere(std::string_view name);

/// A building of the kind named, finished or being built, beside the road in the middle of the town.
std::shared_ptr<Building> Place(Game& game, std::string_view name, ConstructionState state);

class LegibilityTest : public GameTest {
protected:
    /// Texts at least 16 pixels high, targets at least 44 pixels across, nothing spilling, everything within
    /// reach, and the close button on the screen.
    void ExpectLegible(std::string_view rootName, Shape shape);
};

} // namespace Mevo
