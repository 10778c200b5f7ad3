/*
 * Checks that the icons over the buildings stay in sight: none lies on another, and none is hidden
 * by the heads-up display. IconsOnScreen converts the icons to window pixels through the main
 * camera and reads how far each was nudged, so a test can tell where an icon is from where it
 * would be by itself. Both tests place houses without a road, let the pins settle, close the
 * popups, and then scroll the town so that a pin falls under the population gauge and measure
 * again.
 */
#include "app/support/legibility.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "game/island/island.h"
#include "properties/properties.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/grid_view.h"
#include "world/overlays/overlay.h"
#include "world/overlays/overlay_icon.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

/// The icons over the town, in pixels, with the nudge that keeps them in sight.
struct ShownIcon {
    std::string path;
    Rect area;
    // Already contained in the area: an icon centred on (500, 300) with a nudge of (0, 40) would
    // by itself be centred on (500, 260).
    Vec2 nudge;
};

std::vector<ShownIcon> IconsOnScreen() {
    std::vector<ShownIcon> icons;
    const Camera& camera = *Camera::Main();
    for (const OverlayIcon* icon : FindAnywhere("Overlays")->GetAllInChildren<OverlayIcon>()) {
        const Rect world = OnScreen(icon->Object());
        const auto* parent = icon->Object().GetInParents<OverlayParent>();
        const Vec2 one = camera.WorldToScreenPoint(world.min), other = camera.WorldToScreenPoint(world.max);
        // The nudge is a distance, but the camera converts points. Subtracting the converted
        // origin takes the position of the camera out again: (700, 460) less (700, 400) leaves a
        // nudge of (0, 60).
        icons.push_back({icon->Object().Path(), Upright({one, other}),
                         camera.WorldToScreenPoint(parent->Nudge()) - camera.WorldToScreenPoint({0, 0})});
    }
    return icons;
}

class Markers : public LegibilityTest {};

TEST_F(Markers, StandApartAndOutFromUnderTheHeadsUpDisplay) {
    Play();
    player.Resize(1920, 1080);
    // Building sites and houses without a road, side by side.
    std::vector<std::shared_ptr<Building>> row;
    // Even numbers are building sites and odd ones finished houses without a road, while the first
    // three are cottages and the rest huts. Both kinds of building thus get both kinds of icon.
    for (int each = 0; each < 6; ++each) {
        const bool site = each % 2 == 0;
        row.push_back(Place(TheGame(), each < 3 ? "cottage" : "hut",
                            site ? ConstructionState::Constructing : ConstructionState::Completed));
        if (!site) row.back()->SetHasRoad(false);
    }
    player.Wait(3);
    // Closing one popup can bring up the next, hence the loop. Its bound keeps an endless row of
    // popups from hanging the test.
    for (int popups = 0; popups < 20 && Popups().IsShowingPopup(); ++popups) {
        Popups().CloseCurrentPopup(); // the levels that they brought
        player.Wait(2);
    }
    player.Screenshot("markers-apart");
    const auto apart = IconsOnScreen();
    // With no icons, the comparison of pairs below would pass without comparing anything.
    EXPECT_GE(apart.size(), 5u);
    for (std::size_t one = 0; one < apart.size(); ++one)
        for (std::size_t other = one + 1; other < apart.size(); ++other)
            EXPECT_FALSE(apart[one].area.Grown(-1).Overlaps(apart[other].area))
                << apart[one].path << " on " << apart[other].path;

    // The camera brings a house's pin under the population gauge.
    const auto pin = std::ranges::find_if(apart, [](const ShownIcon& icon) { return icon.path.ends_with("NoRoad"); });
    ASSERT_NE(pin, apart.end());
    const Vec2 under = OnScreen(player.Find("Population")).Centre();
    CameraOperator2DView& view = Scenes::FindComponent<GridView>()->CameraView();
    const Camera& camera = *Camera::Main();
    // The camera moves by the distance in the world between the pin and the gauge, which brings
    // the one under the other. The nudge is taken off first, so the aim is the place where the pin
    // belongs and not the one it was pushed to.
    view.ScrollTo(view.CameraWorldPosition() + camera.ScreenToWorldPoint(pin->area.Centre() - pin->nudge) -
                      camera.ScreenToWorldPoint(under),
                  false);
    player.Wait(0.5f);
    player.Screenshot("markers-under-the-display");
    std::vector<std::pair<std::string, Rect>> display;
    for (const Button* button : FindAnywhere("HUD")->GetAllInChildren<Button>())
        display.emplace_back(button->Object().Path(), OnScreen(button->Object()));
    for (const char* piece : {"XPLevel", "Happiness", "Population", "Employees"})
        display.emplace_back(piece, OnScreen(player.Find(piece)));
    bool wouldHide = false;
    for (const ShownIcon& icon : IconsOnScreen()) {
        // Undoes the nudge to learn where the icon would be by itself. Only an icon that belongs
        // inside the window must stay there; one whose building is out of view may be outside.
        const Rect natural = Rect::FromCentre(icon.area.Centre() - icon.nudge, icon.area.Size());
        if (Within(natural, {{0, 0}, Vec2(Screen::Size())}))
            EXPECT_TRUE(Within(icon.area, {{0, 0}, Vec2(Screen::Size())})) << icon.path << " leaves the window";
        for (const auto& [what, area] : display) {
            EXPECT_FALSE(icon.area.Grown(-1).Overlaps(area)) << icon.path << " under " << what;
            wouldHide = wouldHide || natural.Overlaps(area);
        }
    }
    // Had no icon belonged under the display, the checks above would say nothing about getting out
    // of its way.
    EXPECT_TRUE(wouldHide) << "no icon came under the display";
}

// Two houses one behind the other: the pin of the one behind climbs above the other's. Brought under the population
// gauge, it comes out of the way without landing on that pin.
TEST_F(Markers, ComeOutFromUnderTheDisplayClearOfEachOther) {
    Play();
    player.Resize(1920, 1080);
    Island& town = TheGame().Island();
    const auto& hut = *TheGame().Props().GetProperties<BuildingProperties>("hut");
    const auto front = Place(TheGame(), "hut", ConstructionState::Completed);
    const GridIndex at = front->Area().Index;
    std::shared_ptr<Building> behind;
    // Tries the spots around the first hut in this order and takes the first that is open; after
    // that, !behind skips the rest.
    for (const auto& [u, v] : {std::pair(1, 1), {-1, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}, {2, 2}, {-2, -2}})
        if (const GridIndex index(at.U + u, at.V + v);
            !behind && town.IsOpenArea({index, hut.BuildingSize()}, hut.SurfaceType(), nullptr)) {
            behind = std::make_shared<Building>(hut, ConstructionState::Completed, index, false, true, town);
            town.PlaceBuilding(behind);
        }
    ASSERT_TRUE(behind);
    front->SetHasRoad(false);
    behind->SetHasRoad(false);
    player.Wait(3);
    for (int popups = 0; popups < 20 && Popups().IsShowingPopup(); ++popups) {
        Popups().CloseCurrentPopup();
        player.Wait(2);
    }
    const auto stacked = IconsOnScreen();
    // The pin with the greatest upward nudge is the one stacked over the other. If none has
    // climbed, there is no stack to test, and the assertion below ends the test.
    const auto climbed = std::ranges::max_element(stacked, {}, [](const ShownIcon& icon) { return icon.nudge.y; });
    ASSERT_NE(climbed, stacked.end());
    ASSERT_GT(climbed->nudge.y, 0) << "the pins were not stacked";

    CameraOperator2DView& view = Scenes::FindComponent<GridView>()->CameraView();
    const Camera& camera = *Camera::Main();
    const Vec2 under = OnScreen(player.Find("Population")).Centre();
    // Unlike in the test above, the nudge stays in: it is the raised place of the pin that is
    // brought under the gauge.
    view.ScrollTo(view.CameraWorldPosition() + camera.ScreenToWorldPoint(climbed->area.Centre()) -
                      camera.ScreenToWorldPoint(under),
                  false);
    player.Wait(0.5f);
    player.Screenshot("markers-out-of-the-way");
    const Rect gauge = OnScreen(player.Find("Population"));
    const auto moved = IconsOnScreen();
    for (std::size_t one = 0; one < moved.size(); ++one) {
        EXPECT_FALSE(moved[one].area.Grown(-1).Overlaps(gauge)) << moved[one].path;
        for (std::size_t other = one + 1; other < moved.size(); ++other)
            EXPECT_FALSE(moved[one].area.Grown(-1).Overlaps(moved[other].area))
                << moved[one].path << " on " << moved[other].path;
    }
}

} // namespace
} // namespace Mevo
