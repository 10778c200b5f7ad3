/*
 * Runs a small town together with its world view and checks what the player sees of its buildings:
 * sprites, overlay icons, popups, sounds and balloons. The fixture starts the game from property
 * lines, builds the world and points the camera at the spot the tests use. Each test then changes
 * the town, lets time pass and taps buildings or their icons. Game time and frames advance
 * separately, so a test has to run frames after passing time before it looks at the views.
 */
#include "world/buildings/building_view.h"

#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/support/player.h"
#include "game/audio/audio_player.h"
#include "game/buildings/materials_requests.h"
#include "game/expansions/expander.h"
#include "game/traffic/balloon.h"
#include "game/traffic/road_agent_spawner.h"
#include "popups/popup_manager.h"
#include "session/support/small_town.h"
#include "widgets/assets/sprite_collections.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/grid_view.h"
#include "world/island_view.h"
#include "world/overlays/overlay_icon_manager.h"
#include "world/overlays/overlay_manager.h"
#include "world/traffic/balloon_view.h"
#include "world/world_layout.h"

namespace Mevo {
namespace {

// A format template for one kind of building: {0} is its name and {1} its type. In the times used
// here the first number is for construction and the second for the upgrade, so a building takes
// 100 s and its upgrade 200 s. The tests' waiting times depend on these values.
constexpr const char* CommonLines = R"(
{0}.type = {1}
{0}.surface = land
{0}.checkForRoad = 1
{0}.maxUpgrades = 1
{0}.constructionCash = 10,5
{0}.constructionGold = 15
{0}.constructionTime = 100,200
{0}.constructionXP = 5,3
{0}.demolishTime = 300
{0}.maxTenants = 4,6
{0}.envPoints = 20,30
{0}.maxEmployees = 3,5
{0}.profitCash = 100,200
{0}.profitXP = 10,20
{0}.profitTime = 600
)";

// Appended as it stands, without formatting. The tests count on the cafe costing 400 cash in
// materials, on the clinic staying where it is and on a balloon lasting 5 s.
constexpr const char* OwnLines = R"(
cafe.buildingMaterials = cash,400
clinic.buildingMaterials = cash,400
clinic.moveable = false
balloonGenerator.balloonExpirationSeconds = 5
)";

class BuildingViews : public SmallTownTest {
protected:
    BuildingViews() {
        // The game has to start before the world is built, since the views are initialised with
        // parts of the running game and its town.
        Start(fmt::format(CommonLines, "cottage", "residential") + fmt::format(CommonLines, "bakery", "commercial") +
              fmt::format(CommonLines, "cafe", "commercial") + fmt::format(CommonLines, "clinic", "community") +
              OwnLines);
        AddSpriteCollections(root);
        const World world = BuildWorld(root);
        world.cameraView.Init(TheGame().FPSLimiter());
        world.islandView.Init(Town(), TheGame().RoadBuilder(), Town().Expander());
        world.cameraView.SetLevelOfDetail(300);
        Camera::Main()->Object().SetPosition({-250, 300});
        grid = &world.gridView;
        // Drops the warnings logged during setup, so that a test checking for warnings sees only
        // its own.
        TakeLog(LogLevel::Warning);
    }

    PopupManager& Popups() const { return Town().Context().popupManager; }
    // Goes from the building to the grid's view of it and on to the component. Both results are
    // dereferenced unchecked, so the building must already stand on the grid.
    BuildingView& ViewOf(const Building& building) const {
        return *grid->GetGridObjectView(building)->Get<BuildingView>();
    }

    /// Whether that popup is the only one; closes it.
    bool Opened(PopupType type) const {
        const bool isCurrent = Popups().IsCurrentPopup(type);
        if (isCurrent) Popups().CloseCurrentPopup();
        // Asked after closing, so another popup waiting behind the first makes the answer false. A
        // popup of another type is left open.
        return isCurrent && !Popups().IsShowingPopup();
    }
    // Passes game time, then runs half a second of frames so that views and overlays catch up.
    void Let(double seconds) {
        Pass(seconds);
        RunFor(0.5);
    }
    // Taps a point 60 to the right of and 50 above the view's position, converted through the main
    // camera, so the tap aims at the building itself and not at an icon found by name.
    void TapRoofOf(const Building& building) {
        player.TapAt(Camera::Main()->WorldToScreenPoint(ViewOf(building).Object().Position() + Vec2(60, 50)));
    }

    SceneObject& root = SceneObject::Create("World");
    // Null until the constructor body has built the world; ViewOf relies on it.
    GridView* grid = nullptr;
    Player player{*this};
};

TEST_F(BuildingViews, FollowABuildingFromItsSiteToItsDemolition) {
    Building& cottage = Buy("cottage", {6, 2});
    BuildingView& view = ViewOf(cottage);
    // 40 of the 100 s of construction have passed, so the timer reads one minute. The next 60 s
    // finish the building.
    Let(40);
    EXPECT_FALSE(view.Sprite().Enabled());
    EXPECT_EQ(player.Read("TimerWithSpeedup"), "1m 0s");
    TapRoofOf(cottage);
    EXPECT_TRUE(Opened(PopupType::SpeedupPopup));

    Let(60);
    EXPECT_FALSE(player.Sees("TimerWithSpeedup"));
    EXPECT_FALSE(view.Object().Find("ConstructionSite"));
    TapRoofOf(cottage);
    EXPECT_TRUE(Opened(PopupType::BuildingInfoPopup));

    cottage.UpgradeLevel().StartUpgrade();
    player.Tap("Upgrading");
    EXPECT_TRUE(Opened(PopupType::SpeedupPopup));
    // Exactly the upgrade's 200 s; the demolition below likewise takes its full 300 s.
    Let(200);
    EXPECT_FALSE(player.Sees("Upgrading"));

    view.MarkForDemolishing(true);
    cottage.Construction().StartDemolishingBuilding();
    EXPECT_TRUE(view.Sprite().Grey());
    EXPECT_EQ(view.Sprite().Color(), BuildingView::GreyScaleTintColor);
    player.Tap("Demolish");
    EXPECT_TRUE(Opened(PopupType::SpeedupPopup));
    Let(300);
    // Once the building is gone, no overlay may be left behind.
    EXPECT_TRUE(OverlayManager::Instance()->Object().Children().empty());
    EXPECT_EQ(TakeLog(LogLevel::Warning), std::vector<std::string>{});
}

TEST_F(BuildingViews, ATapOnAShopCollectsItsProfitInsteadOfOpeningIt) {
    Place("cottage", {8, 2});
    Building& bakery = Place("bakery", {6, 2});
    // Each pass is longer than the 600 s a profit takes.
    Let(1000);
    Let(1000);
    ASSERT_TRUE(player.Sees("Profit"));
    player.Screenshot("overlays-profit");
    // Worked out before the tap, because collecting changes both the cash and the profit waiting
    // in the shop.
    const std::int64_t expected = Cash() + bakery.Commercial()->CurrentProfit().GetValue(CurrencyType::Cash);
    TapRoofOf(bakery);
    EXPECT_EQ(Cash(), expected);
    EXPECT_FALSE(Popups().IsShowingPopup());
    // The two rewards appear one after the other: cash alone after 0.4 s, experience by 0.9 s.
    RunFor(0.4);
    EXPECT_TRUE(player.Sees("CashPling"));
    player.Screenshot("overlays-pling");
    EXPECT_FALSE(player.Sees("Profit") || player.Sees("XpPling"));
    RunFor(0.5);
    EXPECT_TRUE(player.Sees("XpPling"));
    // With the profit gone, the same tap opens the building's information.
    TapRoofOf(bakery);
    EXPECT_TRUE(Opened(PopupType::BuildingInfoPopup));
}

TEST_F(BuildingViews, AShopThatWaitsForMaterialsAsksForThemAndClosesOnlyItsOwnRequest) {
    Building& cafe = Place("cafe", {6, 2});
    player.Tap("Locked");
    // The cast gives null for a request of another type, and the assertion then ends the test
    // before the pointer is used.
    const auto request = std::dynamic_pointer_cast<CompleteBuildingPopupRequest>(Popups().CurrentRequest());
    ASSERT_TRUE(request);

    // A second popup is requested while the first is open. Completing the shop must close its own
    // request and leave this one, so closing everything would fail here.
    const auto other = Popups().RequestPopup<PopupRequest>(PopupType::ShopPopup, PopupPresentation{});
    request->ButtonClickedCallback();
    EXPECT_TRUE(cafe.IsCompleted());
    // The town starts with 1000 cash and the materials cost 400.
    EXPECT_EQ(Cash(), 600);
    EXPECT_FALSE(Popups().IsOpen(request));
    EXPECT_TRUE(Popups().IsOpen(other));
}

TEST_F(BuildingViews, MaterialsThatAreShortLeadToTheirPurchase) {
    // Spends all but 399, one short of the 400 needed. The purchase must then be refused without
    // taking any of it.
    TheGame().Balance().SpendCurrencies(Currency(CurrencyType::Cash, Cash() - 399), false, Drain{});
    Building& cafe = Place("cafe", {6, 2});
    player.Tap("Locked");
    dynamic_cast<CompleteBuildingPopupRequest&>(*Popups().CurrentRequest()).ButtonClickedCallback();
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::NotEnoughMaterialsPopup));
    EXPECT_FALSE(cafe.IsCompleted());
    EXPECT_EQ(Cash(), 399);
}

TEST_F(BuildingViews, ABuildingOnLandForSaleWakesUpWhenTheLandIsBought) {
    AudioPlaybackEngine::Create();
    auto& audio = root.Add<AudioPlayer>();
    audio.Init(dravona->Forever().Settings());
    // This tile belongs to land that is still for sale, so the building is made directly and
    // handed to the town.
    const auto clinic = std::make_shared<Building>(Kind("clinic"), ConstructionState::Constructed, GridIndex(6, 9),
                                                   false, false, Town());
    Town().PlaceBuilding(clinic);
    RunFor(0.5);
    EXPECT_EQ(audio.LastStartedSFXClip(), Clip::Build);
    EXPECT_TRUE(ViewOf(*clinic).Sprite().Grey());
    EXPECT_FALSE(ViewOf(*clinic).IconManager().IsShowingIcon(OverlayIconType::Locked));
    TapRoofOf(*clinic);
    // A tap must not ask for materials while the land is not owned. Whatever else it opened is
    // discarded before going on.
    EXPECT_FALSE(Popups().IsPopupQueued(PopupType::SpendBuildingMaterialsPopup));
    Popups().DiscardAll();

    // Enough cash to make the purchase certain to be affordable. The checks after it mean nothing
    // unless it succeeds, hence the assertion.
    TheGame().Balance().EarnCurrencies(Currency(CurrencyType::Cash, 1'000'000), {});
    ASSERT_TRUE(Town().Expander().GetExpansionAt({6, 9})->Purchase(CurrencyType::Cash));
    EXPECT_EQ(audio.LastStartedSFXClip(), Clip::Balloon);
    // No frame runs between the purchase and these checks, so the view has to wake up during the
    // purchase itself.
    EXPECT_FALSE(ViewOf(*clinic).Sprite().Grey());
    EXPECT_TRUE(ViewOf(*clinic).IconManager().IsShowingIcon(OverlayIconType::Locked));
    RunFor(0.5);
    clinic->Construction().CompleteBuilding(false);
    EXPECT_EQ(audio.LastStartedSFXClip(), Clip::CrowdCheer);
}

TEST_F(BuildingViews, ALongPressMovesWhatMayBeMoved) {
    Place("cottage", {6, 2});
    // Completed first, so that the only thing left to prevent a move is the kind's moveable =
    // false.
    Place("clinic", {10, 2}).Construction().CompleteBuilding(false);
    player.LongPress("clinic");
    EXPECT_FALSE(Popups().IsPopupQueued(PopupType::BuildConfirmPopup));
    Popups().DiscardAll();

    const Vec2 point = player.Reach("cottage");
    player.Press(point);
    // Moving the finger by 40 turns the press into a drag: even a full second of holding must not
    // start a move. Held still, 0.4 s is enough.
    player.MoveTo(point + Vec2(40, 0));
    player.Wait(1);
    EXPECT_FALSE(Popups().IsShowingPopup());
    player.Release();
    Popups().DiscardAll();

    // The point is looked up again instead of reused, as a drag came in between.
    player.Press(player.Reach("cottage"));
    player.Wait(0.4f);
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::BuildConfirmPopup));
}

TEST_F(BuildingViews, EachStateHasItsIcon) {
    // One building for each icon checked below, in the order bakery without workers, clinic
    // waiting for materials, then cottages being built, upgraded, demolished and standing off the
    // road.
    Place("bakery", {2, 2});
    Place("clinic", {4, 2});
    Buy("cottage", {6, 2});
    Place("cottage", {8, 2}).UpgradeLevel().StartUpgrade();
    Place("cottage", {10, 2}).Construction().StartDemolishingBuilding();
    Place("cottage", {6, 6});
    Town().SetShowUpgradeLevelBalloons(true);
    RunFor(0.5);
    EXPECT_TRUE(player.Sees("Level"));
    // The shield is blank; the number over it is text, in the language's digits.
    EXPECT_EQ(player.Read("Level/Number"), "0");
    // While the level balloons are shown they take the place of the state icons; switching them
    // off must bring those back.
    EXPECT_FALSE(player.Sees("NoRoad"));
    player.Screenshot("overlays-levels");

    Town().SetShowUpgradeLevelBalloons(false);
    RunFor(0.5);
    for (const char* icon : {"NoEmployees", "Locked", "TimerWithSpeedup", "Upgrading", "Demolish", "NoRoad"})
        EXPECT_TRUE(player.Sees(icon)) << icon;
    EXPECT_EQ(player.SpillingTexts(), std::vector<std::string>{});
    player.Screenshot("overlays-states");
}

TEST_F(BuildingViews, ABalloonRidesWithItsAgentUntilItIsTappedOrExpires) {
    // Passes game time 5 s at a go until the first road agent exists, since a balloon needs one to
    // belong to.
    player.WaitUntil([&] {
        Pass(5);
        return !Town().RoadAgentSpawner().RoadAgents().empty();
    });
    SceneObject& car = root.CreateChild("Car");
    car.Add<SpriteRenderer>(Sprites::Find("car_0_ne"));
    auto& view = car.Add<BalloonView>();
    const auto show = [&] {
        auto balloon = std::make_shared<Balloon>(Currency(CurrencyType::Cash, 125), TheGame().Balance(),
                                                 dravona->Props(), Town().RoadAgentSpawner().RoadAgents().front());
        view.Init(*grid, *balloon);
        return balloon;
    };

    show();
    // The spot the fixture centred the camera on, so the balloon is in sight and can be tapped.
    car.SetPosition({-250, 300});
    // Stays below the 5 s after which a balloon expires, so it is still there to be tapped.
    RunFor(4);
    player.Screenshot("overlays-balloon");
    player.Tap("RoadAgentBalloon");
    // The starting 1000 plus the balloon's 125.
    EXPECT_EQ(Cash(), 1125);
    RunFor(0.4);
    EXPECT_EQ(player.Read("CashPling"), "125");

    bool hasExpired = false;
    show()->BalloonExpiredEvent.Subscribe(this, [&] { hasExpired = true; });
    // Brackets the expiry of 5 s: at 4.5 s the balloon must still be there, at 5.5 s it must have
    // reported its end and gone.
    RunFor(4.5);
    EXPECT_FALSE(hasExpired);
    RunFor(1);
    EXPECT_TRUE(hasExpired);
    EXPECT_FALSE(player.Sees("RoadAgentBalloon"));
}

} // namespace
} // namespace Mevo
