/*
 * Measures how a named part of the interface comes out in the window's pixels: its smallest text,
 * its smallest button, and what no scrolling brings into view. ExpectLegible joins these measures
 * with the player's own checks for one window shape. The results carry the paths of the objects
 * behind them, so that a failed expectation can say which one it was.
 */
#include "app/support/legibility.h"

#include "engine/graphics/scene/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/island/island.h"
#include "properties/properties.h"
#include "widgets/theme/dialog_frame.h"

#include <gmock/gmock.h>

namespace Mevo {

using namespace testing;

std::string Named(Shape shape) {
    return fmt::format("{}x{}", shape.width, shape.height);
}

// Takes the minimum over every root that holds the name, skipping what is hidden, disabled or
// empty. With nothing to measure both sizes stay at 1e9f, so a lower bound on them holds.
Measure MeasureBeneath(std::string_view rootName) {
    Measure measure;
    for (SceneObject* root : Scenes::AllRoots()) {
        SceneObject* const under = root->Name() == rootName ? root : root->Find(rootName);
        if (!under || !under->IsActiveInHierarchy()) continue;
        for (const Text* text : under->GetAllInChildren<Text>()) {
            if (text->GetText().empty() || !text->IsActiveAndEnabled()) continue;
            // The scale is the length of the transformed vertical axis, which a rotation leaves
            // unchanged: a font size of 32 at scale 0.5 counts as 16.
            const float pixels = text->Lines().FontSize() * glm::length(text->Object().LocalToWorld().y);
            if (pixels < measure.smallestText) {
                measure.smallestText = pixels;
                measure.smallestTextName = text->Object().Path() + " \"" + text->GetText() + "\"";
            }
        }
        for (const Button* button : under->GetAllInChildren<Button>()) {
            if (!button->IsActiveAndEnabled()) continue;
            // A mirrored rectangle has a negative size, hence the absolute value. The shorter side
            // decides: a button of 120 by 40 measures 40.
            const Vec2 size = glm::abs(button->Object().Get<RectTransform>()->WorldRect().Size());
            if (const float side = std::min(size.x, size.y); side < measure.smallestButton) {
                measure.smallestButton = side;
                measure.smallestButtonName = button->Object().Path();
            }
        }
    }
    return measure;
}

// With a slack of 1 an edge may stand out by one pixel: a left edge at -1 is within an outer edge
// at 0, one at -1.5 is not. Both boxes need their min below their max.
bool Within(const Rect& inner, const Rect& outer, float slack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

namespace {

/// Whether a scroll list, or else the screen, shows the piece or can be scrolled to show it: a list shows what
/// lies across it within its view, and its view must be shown in turn.
bool Reachable(const SceneObject& piece, const Rect& bounds) {
    const ScrollRect* const list = piece.GetInParents<ScrollRect>();
    if (!list) return Within(bounds, {{0, 0}, Screen::Size()});
    const Rect view = list->Viewport().WorldRect();
    // Index 0 is x and 1 is y, so a horizontal list is checked in y. Along its own axis a piece
    // may lie outside the view, as scrolling brings it in.
    const int across = list->ScrollAxis() == Axis::Horizontal ? 1 : 0;
    // A dialog that does not scroll lets what sticks out of it show.
    const auto* const dialog = list->Object().Parent()->Get<DialogFrame>();
    const float slack = dialog && !dialog->Scrolls() ? 16 : 1;
    if (bounds.min[across] < view.min[across] - slack || bounds.max[across] > view.max[across] + slack) return false;
    // The view takes the place of the piece and the search goes on above the list, so nested lists
    // are checked outwards until the screen ends the recursion.
    return Reachable(*list->Object().Parent(), view);
}

} // namespace

std::vector<std::string> OutOfReach(std::string_view rootName) {
    std::vector<std::string> faults;
    const auto look = [&](const SceneObject& object) {
        if (!Reachable(object, RectTransform::Of(const_cast<SceneObject&>(object)).WorldRect()))
            faults.push_back(object.Path());
    };
    for (SceneObject* root : Scenes::AllRoots()) {
        SceneObject* const under = root->Name() == rootName ? root : root->Find(rootName);
        if (!under || !under->IsActiveInHierarchy()) continue;
        for (const Text* text : under->GetAllInChildren<Text>())
            if (!text->GetText().empty() && text->IsActiveAndEnabled()) look(text->Object());
        for (const Button* button : under->GetAllInChildren<Button>())
            if (button->IsActiveAndEnabled()) look(button->Object());
    }
    return faults;
}

void LegibilityTest::ExpectLegible(std::string_view rootName, Shape shape) {
    SCOPED_TRACE(Named(shape));
    const Measure measure = MeasureBeneath(rootName);
    EXPECT_GE(measure.smallestText, 16) << measure.smallestTextName;
    EXPECT_GE(measure.smallestButton, 44) << measure.smallestButtonName;
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
    EXPECT_THAT(OutOfReach(rootName), IsEmpty()) << "out of reach";
    if (const std::string close = fmt::format("{}/Close", rootName); player.Sees(close))
        EXPECT_TRUE(player.CanTap(close)) << close;
}

Rect Upright(const Rect& rect) {
    // Corners (10, 5) and (2, 9) become (2, 5) and (10, 9).
    return {glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
}

Rect OnScreen(const SceneObject& object) {
    return Upright(RectTransform::Of(const_cast<SceneObject&>(object)).WorldRect());
}

std::string Describe(const Rect& rect) {
    return fmt::format("({:.0f}, {:.0f})-({:.0f}, {:.0f})", rect.min.x, rect.min.y, rect.max.x, rect.max.y);
}

SceneObject* FindAnywhere(std::string_view name) {
    for (SceneObject* root : Scenes::AllRoots()) {
        if (root->Name() == name) return root;
        if (SceneObject* found = root->Find(name)) return found;
    }
    return nullptr;
}

std::shared_ptr<Building> Place(Game& game, std::string_view name, ConstructionState state) {
    Island& town = game.Island();
    const auto& kind = *game.Props().GetProperties<BuildingProperties>(name);
    const GridPoint street = town.GetRoad(town.RoadCount() / 2).Area().Center();
    // Looks for free land from the centre of the middle road, which is index 4 of 9. When there is
    // none, value() throws and the test ends there.
    const GridIndex index = town.FindFreeGridIndex(street, kind.BuildingSize(), kind.SurfaceType()).value();
    auto building = std::make_shared<Building>(kind, state, index, false, true, town);
    town.PlaceBuilding(building);
    building->SetHasRoad(true);
    return building;
}

} // namespace Mevo
