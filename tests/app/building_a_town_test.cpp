/*
 * Plays a town through the interface, with taps and drags on the screen, and checks the model
 * behind it: balances, buildings, roads and land. The fixture turns grid positions into screen
 * points through the camera, so the view has to be moved to a spot before its point is worked out.
 * Describe turns the town into lines of text, which lets a test compare it across a relaunch or a
 * cancelled tool. The later tests cover a balloon's reward and the hints that the gauges open.
 */
#include "app/support/game_test.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/input/event_system.h"
#include "engine/scene/scenes.h"
#include "engine/ui/layout.h"
#include "game/buildings/building.h"
#include "game/buildings/commercial_building.h"
#include "game/buildings/residential_building.h"
#include "game/expansions/expander.h"
#include "game/island/island.h"
#include "game/roads/road.h"
#include "game/traffic/balloon_generator.h"
#include "game/traffic/road_agent.h"
#include "localization/localization.h"
#include "properties/objects/building_properties.h"
#include "properties/properties.h"
#include "world/grid/grid_view.h"
#include "world/tools/builder_view.h"
#include "world/tools/building_preview_view.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

class BuildingATownTest : public GameTest {
protected:
    Island& Town() const { return TheGame().Island(); }
    static GridView& Grid() { return *Scenes::FindComponent<GridView>(); }
    static BuildingPreviewView& Preview() { return *Scenes::FindComponent<BuilderView>()->PreviewBuilding(); }
    // The centre of a single element, so that a tap there does not fall on the border between two.
    static GridPoint Middle(GridIndex index) { return GridArea(index, GridSize::One()).Center(); }

    static Vec2 OnScreen(GridPoint point) {
        return Camera::Main()->WorldToScreenPoint(Grid().GridPointToWorldVector(point));
    }

    template <class T>
    T* At(GridIndex index) const {
        // The cast gives null both for an empty element and for an object of another type, so
        // At<Road> also tells a road from a building.
        return dynamic_cast<T*>(Grid().FindGridObject(Middle(index)));
    }

    // OnScreen reads the camera as it stands, so frames are run after the jump before a caller
    // converts a point.
    void LookAt(GridPoint point) {
        Town().CameraOperator().JumpTo(point);
        player.Step(2);
    }

    void TapGround(GridIndex index) {
        LookAt(Middle(index));
        player.TapAt(OnScreen(Middle(index)));
    }

    void Choose(std::string_view category, std::string_view building) {
        player.Tap("ShopButton");
        player.Tap(fmt::format("ShopPopup/{}", category));
        player.Tap(fmt::format("BuildingsShopPopup/{}", building));
        player.Tap("PreviewBuildingInfoPopup/Build");
        player.Wait(1.5f);
    }

    void DragPreviewTo(GridIndex index) {
        // The drag covers the distance on the screen between two grid corners, so where the
        // preview is gripped cancels out. The grip only has to lie on the preview.
        const Vec2 grip = OnScreen(Preview().Area().Center()) + Vec2(0, 30);
        player.Drag(grip, grip + OnScreen(GridPoint(index)) - OnScreen(GridPoint(Preview().Area().Index)));
        player.Wait(0.5f);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(Preview().Area().Index, index);
    }

    // Balances are part of the text, so nothing may be earned or spent between two descriptions
    // that should match. The level and uncollected profits are left out.
    std::vector<std::string> Describe() const {
        std::vector<std::string> lines{fmt::format("{} coins, {} gems, {} plots, {} roads", Cash(), Gold(),
                                                   Town().Expander().ExpansionCount(), Town().RoadCount())};
        for (const auto& building : Town().Buildings()) {
            const GridIndex index = building->Area().Index;
            lines.push_back(fmt::format("{} at {},{}, flipped {}, state {}", building->Props().BuildingName(), index.U,
                                        index.V, building->IsFlipped(), int(building->Construction().State())));
        }
        return lines;
    }
};

TEST_F(BuildingATownTest, FromTheShopToTheSameTownAfterARelaunch) {
    Play();
    // The first business needs the second level.
    XPLevel& level = TheGame().Balance().XPLevel();
    // Earns exactly what is missing, which reaches the next level without running on towards a
    // further one.
    TheGame().Balance().EarnCurrencies(Currency(CurrencyType::XP, level.NextLevelXP() - level.XP()), {});
    player.WaitFor("LevelUpPopup");
    player.Wait(2);
    player.Tap("LevelUpPopup/Collect");
    player.Wait(3);

    // Buy and place
    constexpr GridIndex FirstSpot{48, 44}, SecondSpot{50, 44}, NewRoad{50, 45};
    // Read after the level's reward has been collected, which could otherwise be mistaken for a
    // change made by the purchase.
    const std::int64_t cashAtFirst = Cash();
    LookAt(Middle(FirstSpot));
    Choose("Commercial", "market_stall");
    DragPreviewTo({48, 46});
    player.Tap("BuildConfirmPopup/Confirm");
    ASSERT_TRUE(player.Sees("BuildConfirmPopup")) << "a road is in the way";
    DragPreviewTo(FirstSpot);
    player.Screenshot("town-placing");
    player.Tap("BuildConfirmPopup/Confirm");
    EXPECT_FALSE(player.Sees("BuildConfirmPopup"));
    EXPECT_EQ(Cash(), cashAtFirst) << "the placing animation still runs";
    // The building joins the grid only when the animation ends, and its cost leaves the balance
    // with it.
    player.WaitUntil([&] { return At<Building>(FirstSpot) != nullptr; });
    Building* const stall = At<Building>(FirstSpot);
    EXPECT_EQ(Cash(), cashAtFirst - stall->Props().ConstructionCost().Amount());

    // Lay a road
    player.Tap("RoadButton");
    TapGround(NewRoad);
    player.Screenshot("town-roads");
    player.Tap("RoadConfirmPopup/Close");
    ASSERT_TRUE(At<Road>(NewRoad));
    player.WaitUntil([&] { return stall->IsCompleted(); }, 60);
    player.Wait(2);
    // The new road at 50,45 is two elements along U from the stall at 48,44, but right next to
    // 50,44. The stall therefore has no road until it is moved there.
    EXPECT_FALSE(stall->HasRoad());

    // Move and flip
    player.LongPressAt(OnScreen(Middle(FirstSpot)), 1.5f);
    // A long press picks up a building that stands, and the same popup then confirms its new
    // place.
    player.WaitFor("BuildConfirmPopup", 2);
    player.Wait(1);
    DragPreviewTo(SecondSpot);
    player.Tap("Flip");
    player.Wait(1);
    player.Tap("BuildConfirmPopup/Confirm");
    // The move keeps the same Building object, so the pointer taken after the purchase still
    // serves.
    player.WaitUntil([&] { return stall->Area().Index == SecondSpot; });
    EXPECT_TRUE(stall->IsFlipped());
    EXPECT_TRUE(stall->HasRoad());

    // Collect
    player.WaitUntil([&] { return !stall->Commercial()->CurrentProfit().IsEmpty(); }, 120);
    // The profit is added up before the tap, since collecting empties it.
    const std::int64_t cashWithProfit = Cash() + stall->Commercial()->CurrentProfit().GetValue(CurrencyType::Cash);
    TapGround(SecondSpot);
    EXPECT_EQ(Cash(), cashWithProfit);

    // Buy land
    Expansion& plot = *Town().Expander().GetExpansionAt({56, 48});
    const std::int64_t cashAfterLand = Cash() - plot.GetCost(CurrencyType::Cash).Amount();
    LookAt(plot.Area().Center());
    // The plot is sold through a sign that shows above its centre, hence the offset.
    player.TapAt(OnScreen(plot.Area().Center()) + Vec2(0, 40));
    player.Wait(1);
    player.Screenshot("town-land");
    player.Tap("BuyWithCash");
    EXPECT_EQ(plot.State(), ExpansionState::Unlocked);
    EXPECT_EQ(Cash(), cashAfterLand);

    // Demolish
    constexpr GridIndex OldHut{45, 42}, OldRoad{44, 53};
    player.Tap("DemolishButton");
    player.Tap("DemolishConfirmPopup/Confirm");
    ASSERT_TRUE(player.Sees("DemolishConfirmPopup")) << "nothing was marked";
    TapGround(OldRoad);
    TapGround(OldHut);
    player.Screenshot("town-demolishing");
    player.Tap("DemolishConfirmPopup/Confirm");
    // Demolishing takes time, so the hut is waited for; by then the road that was marked along
    // with it must be gone too.
    player.WaitUntil([&] { return !At<Building>(OldHut); });
    EXPECT_FALSE(At<Road>(OldRoad));

    const std::vector<std::string> town = Describe();
    // Text is compared rather than objects, since the relaunched game has objects of its own.
    QuitAndPlayAgain();
    EXPECT_EQ(Describe(), town);
}

TEST_F(BuildingATownTest, ABalloonOverTheTrafficPaysItsRewardToTheCounters) {
    Play();
    XPLevel& level = TheGame().Balance().XPLevel();
    const BalloonGenerator& generator = AwaitLevelThreeWithABalloon();
    player.Wait(0.5f);

    const auto balloon = generator.Balloons().front();
    LookAt(balloon->RoadAgent().GridPosition());
    player.Screenshot("town-balloon");
    // The reward may be cash, gold or XP. The sum of the three rises by its amount whichever it
    // is.
    const auto wealth = [&] { return Cash() + Gold() + level.XP(); };
    const std::int64_t expected = wealth() + balloon->Reward().Amount();
    // LookAt has brought the car to the middle of the window, and the balloon hangs above it.
    player.TapAt(Screen::Size() / 2.0f + Vec2(0, 70));
    EXPECT_EQ(wealth(), expected);
    // Gives the counter on the display time to arrive at the new balance.
    player.Wait(3);
    EXPECT_EQ(player.Read("HudCash"), Localization::Integer(Cash()).Translate());
    // Among the warnings this would show are those of RoadAgentSpawnerView about a road type or
    // template without sprites.
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::IsEmpty());
}

TEST_F(BuildingATownTest, TheGaugesSayWhatTheirFiguresMeanForTheTown) {
    Play();
    const auto hintAfterTapping = [&](const char* gauge) {
        player.Tap(gauge);
        player.WaitFor("GaugeHint");
        return player.Read("GaugeHint");
    };
    EXPECT_THAT(hintAfterTapping("Happiness"), testing::HasSubstr("At 100%\u00A0or more"));
    // A second tap on the same gauge closes its hint.
    player.Tap("Happiness");
    RunFor(0.5);
    EXPECT_FALSE(player.Sees("GaugeHint"));

    const auto& cottage = *TheGame().Props().GetProperties<BuildingProperties>("cottage");
    // The default index stands for nothing found, which the assertion below relies on.
    GridIndex far{};
    for (GridPoint near : {GridPoint{20, 20}, GridPoint{60, 60}, GridPoint{20, 60}, GridPoint{60, 20}}) {
        const auto found = Town().FindFreeGridIndex(near, cottage.BuildingSize(), cottage.SurfaceType());
        // The spot must be free and also have no road beside it, or the cottage's places would not
        // count as cut off. The loop goes on after a match, so the last one is used.
        if (found && !Town().HasAdjacentRoad({*found, cottage.BuildingSize()})) far = *found;
    }
    ASSERT_NE(far, GridIndex{});
    // Put straight into the town as completed, which spares the test the shop and the building
    // time.
    Town().PlaceBuilding(std::make_shared<Building>(cottage, ConstructionState::Completed, far, false, true, Town()));
    const std::string capacity =
        std::to_string(Town()
                           .GetFirstBuilding([&](const Building& building) { return building.Area().Index == far; })
                           ->Residential()
                           ->PopulationCapacity());
    const std::string said = hintAfterTapping("Population");
    player.Screenshot("gauge-hint");
    EXPECT_THAT(said, testing::HasSubstr(capacity + "\u00A0of those places are in homes without a road")) << said;
    // Left alone, the hint goes away without a tap.
    RunFor(10);
    EXPECT_FALSE(player.Sees("GaugeHint"));
}

TEST_F(BuildingATownTest, AGaugesHintOpensBelowTheGaugesAndWithinTheWindowAtEveryShape) {
    Play();
    const auto onScreen = [&](std::string_view name) {
        const Rect rect = player.Find(name).Get<RectTransform>()->WorldRect();
        // Sorts the corners on each axis, as Contains and Overlaps below need min to be the lower
        // one.
        return Rect{glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
    };
    const std::array gauges{"Happiness", "Population", "Employees"};
    for (const auto& [width, height] :
         {std::pair(1280, 720), std::pair(1024, 768), std::pair(720, 1280), std::pair(640, 480)}) {
        player.Resize(width, height);
        RunFor(1);
        // A pixel of slack on each side allows for rounding.
        const Rect window = Rect{{0, 0}, Vec2(Screen::Size())}.Grown(1);
        for (const char* tapped : gauges) {
            player.Tap(tapped);
            player.WaitFor("GaugeHint");
            const Rect hint = onScreen("GaugeHint");
            EXPECT_TRUE(window.Contains(hint.min) && window.Contains(hint.max)) << width << "x" << height;
            for (const char* gauge : gauges)
                EXPECT_FALSE(hint.Overlaps(onScreen(gauge)))
                    << "the hint covers " << gauge << " at " << width << "x" << height;
            // Nothing else of the display, such as the offers at the side, lies over it.
            for (float x = 0.05f; x < 1; x += 0.15f) {
                // Seven points are probed at half the hint's height, from 5 to 95 per cent of its
                // width in steps of 15.
                const SceneObject* const hit =
                    EventSystem::Current().Raycast(hint.min + hint.Size() * Vec2(x, 0.5f)).Object.Get();
                EXPECT_TRUE(hit && hit->IsWithin(player.Find("GaugeHint")))
                    << (hit ? hit->Path() : "nothing") << " over the hint at " << width << "x" << height;
            }
            // The hint is closed again, so that the next gauge starts with none open.
            player.Tap(tapped);
            RunFor(0.5);
        }
        player.Screenshot(fmt::format("gauge-hint-{}x{}", width, height));
    }
}

TEST_F(BuildingATownTest, CancelledToolsLeaveTheTownAsItWas) {
    Play();
    const std::vector<std::string> town = Describe();
    Choose("Residential", "cottage");
    player.Tap("BuildConfirmPopup/Close");

    player.Tap("DemolishButton");
    // Marks a hut and a road that do stand there, so closing the popup has something to forget.
    TapGround({45, 42});
    TapGround({44, 53});
    player.Tap("DemolishConfirmPopup/Close");
    player.Wait(2);
    EXPECT_EQ(Describe(), town);
    // The description cannot show a tool that was left switched on, so the mode is checked as
    // well.
    EXPECT_EQ(Scenes::FindComponent<BuilderView>()->Mode(), BuilderMode::Idle);
}

} // namespace
} // namespace Mevo
