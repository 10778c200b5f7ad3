/*
 * Checks what clicks, keys and the wheel do to a running game, above all where several things lie
 * on one spot: popups over markers, markers over each other, and the display over the land. Most
 * tests arrange such an overlap by moving the camera or a building, then tap the bare point and
 * look at which thing answered. Clicks starts each of its tests in a played town, and its helpers
 * convert between grid, world and screen. Typing has its own fixture, with a local server behind
 * the game, and judges a text field by the pixels it draws.
 */
#include "app/support/game_test.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scenes.h"
#include "engine/time/frame_demand.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "game/audio/audio_player.h"
#include "game/buildings/building.h"
#include "game/buildings/commercial_building.h"
#include "game/economy/xp_level.h"
#include "game/expansions/expander.h"
#include "game/island/island.h"
#include "game/roads/road.h"
#include "game/traffic/balloon.h"
#include "game/traffic/balloon_generator.h"
#include "game/traffic/road_agent.h"
#include "localization/localization.h"
#include "popups/generic_popup_request.h"
#include "properties/objects/building_properties.h"
#include "properties/properties.h"
#include "services/support/loopback_server.h"
#include "session/support/skip_tutorials.h"
#include "ui/popups/popup.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/grid_view.h"
#include "world/overlays/overlay.h"
#include "world/tools/builder_view.h"
#include "world/tools/building_preview_view.h"

namespace Mevo {
namespace {

/// Clicks as a mouse makes them: quick runs of them, on whatever the screen shows.
class Clicks : public GameTest {
protected:
    void SetUp() override { Play(); }

    Island& Town() const { return TheGame().Island(); }
    static GridView& Grid() { return *Scenes::FindComponent<GridView>(); }
    static Camera& View() { return *Camera::Main(); }
    static Vec2 OnScreen(GridPoint point) { return View().WorldToScreenPoint(Grid().GridPointToWorldVector(point)); }
    static Vec2 MiddleOf(SceneObject& object) {
        return Canvas::LocalToScreen(object).Apply(RectTransform::Of(object).LocalRect().Centre());
    }

    /// Moves the camera so that what shows at `from` comes to lie at `to`.
    void Shift(Vec2 from, Vec2 to) {
        // The camera goes by the world distance from `to` back to `from`, which carries the
        // picture the opposite way. To show something further right, the camera moves left.
        View().Object().SetPosition(View().Object().Position() + View().ScreenToWorldPoint(from) -
                                    View().ScreenToWorldPoint(to));
        Step(2);
    }

    // Presses a bare point without looking for a control there, so each click lands on whatever
    // the one before has uncovered. The short pause keeps them one run of clicks.
    void ClickQuickly(Vec2 point, int count) {
        for (int click = 0; click < count; ++click) {
            player.Press(point);
            player.Release();
            player.Wait(0.1f);
        }
    }

    /// Completed, touching a road, with a free element above it on the screen.
    Building& PlaceByARoad(std::string_view name) {
        const auto& kind = *TheGame().Props().GetProperties<BuildingProperties>(name);
        const auto open = [&](GridIndex index) {
            // Tests a single element, so the name given to PlaceByARoad should be that of a
            // building that covers no more than one.
            return Town().IsOpenArea({index, {1, 1}}, kind.SurfaceType(), nullptr);
        };
        for (const auto& road : Town().Roads()) {
            for (const GridIndex side : {GridIndex{1, 0}, GridIndex{-1, 0}, GridIndex{0, 1}, GridIndex{0, -1}}) {
                const GridIndex index{road->Area().Index.U + side.U, road->Area().Index.V + side.V};
                // The element one further along both axes is the one drawn straight above this
                // one. It is kept free for tests that need something behind the building.
                if (!open(index) || !open({index.U + 1, index.V + 1})) continue;
                const auto building =
                    std::make_shared<Building>(kind, ConstructionState::Completed, index, false, true, Town());
                // Placed directly and already completed, so a test need not wait for the
                // construction.
                Town().PlaceBuilding(building);
                Step(2);
                return *building;
            }
        }
        // An ASSERT returns without a value, which a function that returns a reference cannot do,
        // so this throws to fail the test.
        throw std::runtime_error("No room by a road");
    }
};

TEST_F(Clicks, TheLevelStarAndBarTakeTheirTapsFromTheLandBeneath) {
    Expansion& plot = *Town().Expander().GetExpansionAt({56, 48});
    Town().CameraOperator().JumpTo(plot.Area().Center());
    Step(2);
    // Worked out anew on each call, because every Shift moves the plot on the screen.
    const auto sign = [&] { return OnScreen(plot.Area().Center()) + Vec2(0, 40); };
    for (const char* part : {"StarSlot", "XPBar"}) {
        const Vec2 target = MiddleOf(player.Find(part));
        Shift(sign(), target);
        // Makes sure that the sign really lies under the part; otherwise a tap that opens nothing
        // would prove nothing.
        ASSERT_LT(glm::distance(sign(), target), 1) << part;
        player.TapAt(target);
        player.Wait(1);
        EXPECT_FALSE(Popups().IsShowingPopup()) << part;
    }
    // Where nothing covers it, the same sign sells the land.
    Shift(sign(), {640, 360});
    player.TapAt({640, 360});
    player.WaitFor("BuyWithCash");
}

TEST_F(Clicks, TheRestOfADoubleClickDoesNotFallThroughAClosingPopup) {
    Building& stall = PlaceByARoad("market_stall");
    // Runs the game's time ahead so that the stall has a profit waiting.
    TheGame().Time().TickGame(3600);
    player.WaitUntil([&] { return !stall.Commercial()->CurrentProfit().IsEmpty(); });
    const std::int64_t cash = Cash();

    ShowMessage(Popups(), {.Title = Localization::Literal("Notice"),
                           .Bodytext = Localization::Literal("The ferry is late."),
                           .Greentext = Localization::Key("ALERT_GENERIC_OK")});
    // The popup is shown once just to learn where its button lies. With it closed, the profit
    // marker is brought to that point, and the same popup then opens over it.
    const Vec2 ok = player.Reach("OK");
    Popups().CloseAllOpenPopups();
    Step(2);
    Shift(player.Reach("Profit"), ok);
    ShowMessage(Popups(), {.Title = Localization::Literal("Notice"),
                           .Bodytext = Localization::Literal("The ferry is late."),
                           .Greentext = Localization::Key("ALERT_GENERIC_OK")});
    // The second popup must have its button exactly where the first had it, or the clicks would
    // miss the overlap.
    ASSERT_EQ(player.Reach("OK"), ok);

    // The first click closes the popup and the second falls on the marker behind it, which must
    // not take it.
    ClickQuickly(ok, 2);
    EXPECT_FALSE(Popups().IsShowingPopup());
    EXPECT_EQ(Cash(), cash);
    EXPECT_FALSE(stall.Commercial()->CurrentProfit().IsEmpty());
    // A click of its own, after a moment, collects.
    player.Wait(0.5f);
    // The same point now collects, which shows that the marker was there to be hit all along.
    player.TapAt(ok);
    EXPECT_GT(Cash(), cash);
}

TEST_F(Clicks, ATripleClickOnACategoryOpensItAndNoCardInIt) {
    player.Tap("ShopButton");
    // The first click opens the category. The other two fall where its cards appear, and one that
    // took them would bring up another popup.
    ClickQuickly(player.Reach("Homes"), 3);
    player.Wait(1);
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::BuildingsShopPopup));
}

TEST_F(Clicks, ADemolishingTapMarksOnlyTheBuildingDrawnInFrontOfARoad) {
    Building& stall = PlaceByARoad("market_stall");
    // One further along both axes is behind the stall on the screen. PlaceByARoad has made sure
    // that this element is open.
    const GridIndex behind{stall.Area().Index.U + 1, stall.Area().Index.V + 1};
    Town().PlaceRoad(std::make_shared<Road>(Town(), behind, RoadType::Road, 0));
    Town().CameraOperator().JumpTo(stall.Area().Center());
    Step(2);

    player.Tap("DemolishButton");
    player.Wait(1);
    EXPECT_FALSE(player.CanTap("DemolishConfirmPopup/Confirm")) << "with nothing marked";
    // The awning hangs over the middle of the road's element.
    player.TapAt(OnScreen(GridArea(behind, GridSize::One()).Center()));
    Step();
    player.Tap("DemolishConfirmPopup/Confirm");
    player.Wait(1);
    EXPECT_EQ(stall.Construction().State(), ConstructionState::Demolishing);
    // The road was under the tapped point too, so its survival shows that the tap marked one thing
    // only.
    EXPECT_TRUE(Town().RoadExists([&](const Road& road) { return road.Area().Index == behind; }));
}

TEST_F(Clicks, PlaceIsGreyWhileTheSpotIsRefusedAndADraggedBuildingScrollsTheView) {
    player.Tap("ShopButton");
    player.Tap("ShopPopup/Residential");
    player.Tap("BuildingsShopPopup/cottage");
    player.Tap("PreviewBuildingInfoPopup/Build");
    player.Wait(1.5f);
    BuildingPreviewView& preview = *Scenes::FindComponent<BuilderView>()->PreviewBuilding();
    // The spot that the game itself offered is known to be allowed, and serves again after the
    // refused one.
    const GridIndex free = preview.Area().Index;
    EXPECT_TRUE(player.CanTap("BuildConfirmPopup/Confirm"));
    // The preview is set straight onto a road, where building is refused.
    preview.MoveTo(Town().GetRoad(0).Area().Index);
    Step();
    EXPECT_FALSE(player.CanTap("BuildConfirmPopup/Confirm"));
    preview.MoveTo(free);
    Step();
    EXPECT_TRUE(player.CanTap("BuildConfirmPopup/Confirm"));

    // Held at the right edge, it takes the view along; once it is let go the view stays.
    const Vec2 grip = OnScreen(preview.Area().Center()) + Vec2(0, 30);
    const Vec2 camera = View().Object().Position();
    player.Press(grip);
    // The height stays that of the grip, so the pointer nears no edge but the right one.
    player.MoveTo({1275, grip.y}, 0.3f);
    player.Wait(1);
    const Vec2 pushed = View().Object().Position();
    EXPECT_GT(pushed.x - camera.x, 200);
    // The preview stays near the pointer although the land runs on beneath it. On single numbers
    // glm::distance is the plain difference without its sign.
    EXPECT_LT(glm::distance(OnScreen(preview.Area().Center()).x, 1275.0f), 150);
    player.Release();
    player.Tap("BuildConfirmPopup/Close");
    player.Wait(1);
    // Neither letting go nor closing the tool may carry the view back or let it glide on.
    EXPECT_LT(glm::distance(View().Object().Position(), pushed), 1);
}

TEST_F(Clicks, EveryButtonClicks) {
    Building& stall = PlaceByARoad("market_stall");
    // Spends all the cash, so Upgrade is tapped by a player who cannot pay. The button has to
    // click all the same.
    TheGame().Balance().SpendCurrencies(Currency(CurrencyType::Cash, Cash()), false, Drain{});
    const auto clicks = [&](std::string_view button) {
        // Another sound is started first, so that a click left over from an earlier button cannot
        // pass for this one's.
        AudioPlayer::Instance()->Play(Clip::Insert);
        player.Tap(button);
        return AudioPlayer::Instance()->LastStartedSFXClip() == Clip::Click;
    };
    Town().CameraOperator().JumpTo(stall.Area().Center());
    Step(2);
    player.TapAt(OnScreen(stall.Area().Center()) + Vec2(0, 20));
    EXPECT_TRUE(clicks("BuildingInfoPopup/Upgrade"));
    // Closes what Upgrade has opened and leaves the building's own popup, in which the next button
    // is tapped.
    Popups().CloseCurrentPopup();
    EXPECT_TRUE(clicks("BuildingInfoPopup/Demolish"));
    Popups().CloseAllOpenPopups();
    EXPECT_TRUE(clicks("SettingsButton"));
}

TEST_F(Clicks, TheKeysAndTheOtherMouseButtonsMoveTheViewAsAPlayerAtADeskExpects) {
    Town().CameraOperator().JumpTo({48, 48});
    Step(2);
    CameraOperator2DView& camera = *Scenes::FindComponent<CameraOperator2DView>();
    const Vec2 middle = Screen::Size() / 2.0f;
    const auto landAt = [&](Vec2 pixel) { return View().ScreenToWorldPoint(pixel); };

    // Zoomed in or out, holding an arrow key moves the land by as much of the window.
    std::vector<float> pannedPixels;
    // The keys come in pairs of in and out, so each pair brings the size back and the steps do not
    // add up.
    for (const KeyCode zoom : {KeyCode::Plus, KeyCode::Minus, KeyCode::PageUp, KeyCode::PageDown}) {
        const bool in = zoom == KeyCode::Plus || zoom == KeyCode::PageUp;
        const float size = camera.LevelOfDetail();
        // The land in the middle of the window, which a zoom about the middle must leave where it
        // is.
        const Vec2 held = landAt(middle);
        player.PressKey(zoom);
        player.Wait(1);
        // A step in divides the size by 1.1 and a step out multiplies it: a size of 110 becomes
        // 100 or 121.
        EXPECT_NEAR(camera.LevelOfDetail(), in ? size / 1.1f : size * 1.1f, size * 0.01f) << int(zoom);
        EXPECT_LT(glm::distance(View().WorldToScreenPoint(held), middle), 1) << "about the middle";

        for (const KeyCode way : {KeyCode::Right, KeyCode::Left}) {
            const Vec2 land = landAt(middle);
            player.HoldKeys({way}, 0.4f);
            // Measured in pixels rather than in world units, as the same pan covers more land when
            // the view is zoomed out.
            const Vec2 moved = View().WorldToScreenPoint(land) - middle;
            EXPECT_NEAR(moved.y, 0, 1);
            pannedPixels.push_back(std::abs(moved.x));
            player.Wait(1);
            // Exactly equal, since a view that has stopped does not move at all in a further
            // second.
            EXPECT_EQ(View().WorldToScreenPoint(land) - middle, moved) << "no glide after the key is let go";
        }
    }
    // Four zooms with two directions each give eight distances, all held against the first.
    for (const float pixels : pannedPixels) EXPECT_NEAR(pixels, pannedPixels[0], 2);
    EXPECT_GT(pannedPixels[0], 250);

    // Each way and back again.
    for (const KeyCode key : {KeyCode::W, KeyCode::S, KeyCode::A, KeyCode::D, KeyCode::Up, KeyCode::Down}) {
        const Vec2 land = landAt(middle);
        player.HoldKeys({key}, 0.3f);
        EXPECT_GT(glm::distance(View().WorldToScreenPoint(land), middle), 100) << int(key);
    }

    // A drag with the right or the middle button holds the land under the pointer, as one with the left does, and
    // the button never opens what it was pressed on.
    for (const int finger : {Input::RightMouseFingerId, Input::MiddleMouseFingerId}) {
        // The drag runs from 150 pixels left of the middle to 150 right of it, and from 60 on one
        // side to 60 on the other, so both ends lie well within the window.
        const Vec2 from = middle + Vec2(-150, 60);
        const Vec2 land = landAt(from);
        player.Drag(from, from + Vec2(300, -120), 0.3f, finger);
        EXPECT_LT(glm::distance(View().WorldToScreenPoint(land), from + Vec2(300, -120)), 2) << finger;
        // A press and release on one spot, with no drag between them, is what would open something
        // if the left button did it.
        Input::QueueTouchDown(finger, middle);
        Input::QueueTouchUp(finger, middle);
        player.Wait(1);
        EXPECT_FALSE(Popups().IsShowingPopup()) << finger;
    }
}

TEST_F(Clicks, EnterAndEscAnswerAQuestionAndTheQuitKeysAskToLeaveOverAnything) {
    // Empty when no question is open, so a missing popup shows up as a failed comparison instead
    // of a failed lookup.
    const auto question = [&] { return player.Sees("GenericPopup") ? player.Read("GenericPopup/Title") : ""; };
    const std::string leaving = Localization::Key("confirm_exit.title").Translate();

    // Over the town Esc asks, as the quit key does over a popup, and once however often it is pressed.
    player.Back();
    player.Wait(Popup::OpeningSeconds);
    EXPECT_EQ(question(), leaving);
    player.Back();
    player.Wait(Popup::ClosingSeconds);
    EXPECT_FALSE(Popups().IsShowingPopup()) << "Esc is the question's other answer";
    player.Tap("SettingsButton");
    // Two presses must make one question. If they made two, the single Back below would leave one
    // of them over the settings.
    for (int press = 0; press < 2; ++press) player.PressKey(KeyCode::Quit);
    player.Wait(Popup::OpeningSeconds);
    EXPECT_EQ(question(), leaving);
    player.Back();
    player.Wait(Popup::ClosingSeconds);
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::SettingsPopup)) << "only the question went";
    player.PressKey(KeyCode::Return);
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::SettingsPopup)) << "a popup that asks nothing is not answered";
    Popups().CloseAllOpenPopups();
    player.Wait(Popup::ClosingSeconds);

    // Enter takes the answer that the green button gives, Esc the other.
    std::vector<std::string> answers;
    const auto ask = [&] {
        // Closing answers no as well as the red button does. Exactly one of the actions may run
        // for each question, as the list of answers below has one entry for each.
        ShowMessage(Popups(), {.Title = Localization::Literal("Pave the square?"),
                               .Greentext = Localization::Key("ALERT_GENERIC_OK"),
                               .GreenAction = {this, [&] { answers.emplace_back("yes"); }},
                               .Redtext = Localization::Key("ALERT_GENERIC_CANCEL"),
                               .RedAction = {this, [&] { answers.emplace_back("no"); }},
                               .CloseAction = {this, [&] { answers.emplace_back("no"); }}});
        player.Wait(Popup::OpeningSeconds);
    };
    ask();
    player.PressKey(KeyCode::Return);
    ask();
    player.Back();
    EXPECT_THAT(answers, testing::ElementsAre("yes", "no"));

    // The advisor's button, whatever it reads.
    player.Tap("AdvisorButton");
    player.Wait(Popup::OpeningSeconds);
    player.PressKey(KeyCode::Return);
    player.Wait(Popup::ClosingSeconds);
    EXPECT_FALSE(Popups().IsShowingPopup());

    // The key by itself only opens the question. The engine is asked to quit when that is answered
    // with yes.
    player.PressKey(KeyCode::Quit);
    player.Wait(Popup::OpeningSeconds);
    EXPECT_FALSE(engine->IsQuitRequested());
    player.PressKey(KeyCode::Return);
    EXPECT_TRUE(engine->IsQuitRequested()) << "Enter says yes to leaving";
}

TEST_F(Clicks, TheWheelScrollsAListThatOnlyScrollsSideways) {
    for (const auto& [width, height] : {std::pair(1280, 720), {720, 1280}}) {
        SCOPED_TRACE(height);
        player.Resize(width, height);
        player.Tap("ShopButton");
        player.Tap("ShopPopup/Residential");
        player.Wait(1);
        const ScrollRect* list = nullptr;
        // The popup may hold other scroll areas, so the one that runs sideways is picked by its
        // axis.
        for (const ScrollRect* each : player.Find("BuildingsShopPopup").GetAllInChildren<ScrollRect>())
            if (each->ScrollAxis() == Axis::Horizontal) list = each;
        ASSERT_TRUE(list);
        const Vec2 over = Canvas::LocalToScreen(list->Object()).Apply(list->Viewport().LocalRect().Centre());
        // The content moves left as the list goes towards its end, so the sign is turned: a
        // position of -300 is an offset of 300.
        const auto offset = [&] { return -list->Content().AnchoredPosition().x; };
        const float start = offset();
        player.Wheel(over, -2);
        player.Wait(1);
        EXPECT_GT(offset(), start + 100) << "towards the end of the row";
        // Goes back by one notch more than it went forward, so the list has to stop at its start.
        player.Wheel(over, 3);
        player.Wait(1);
        EXPECT_NEAR(offset(), start, 1);
        Popups().CloseAllOpenPopups();
        player.Wait(1);
    }
}

TEST_F(Clicks, HomeBringsBackTheViewThatTheTownOpenedWith) {
    const Camera& camera = View();
    const Vec2 opening = camera.Object().Position();
    const float size = camera.OrthographicSize();
    // Place and zoom must both match. The small tolerance allows for a glide that ends a hair off.
    const auto atOpening = [&] {
        return glm::distance(Vec2(camera.Object().Position()), opening) < 0.01f &&
               std::abs(camera.OrthographicSize() - size) < 0.01f;
    };
    // Changes the place with the arrows and the zoom with PageDown, so Home has both to bring
    // back.
    player.HoldKeys({KeyCode::Left, KeyCode::Up}, 0.6f);
    player.PressKey(KeyCode::PageDown);
    player.Wait(1);
    ASSERT_FALSE(atOpening());

    // Not under a popup that holds the town, nor while a finger drags the view.
    const Vec2 middle = Screen::Size() / 2.0f;
    player.Tap("SettingsButton");
    player.Wait(Popup::OpeningSeconds);
    const Vec2 moved = camera.Object().Position();
    player.PressKey(KeyCode::Home);
    player.Wait(1);
    EXPECT_EQ(Vec2(camera.Object().Position()), moved);
    Popups().CloseAllOpenPopups();
    player.Wait(1);
    player.Press(middle);
    // The finger is still down when the key is pressed, which is the case that has to be refused.
    player.MoveTo(middle + Vec2(80, 0), 0.2f);
    player.PressKey(KeyCode::Home);
    player.Wait(1);
    player.Release();
    player.Wait(1);
    EXPECT_FALSE(atOpening());

    // The views that show by level of detail learn of the new zoom once the glide is done.
    CameraOperator2DView& operatorView = *Scenes::FindComponent<CameraOperator2DView>();
    // A subscription needs a receiver, and the fixture is not used as one here, so this empty one
    // stands in.
    struct : Receiver {
    } watcher;
    // Stays empty until the event comes, which tells no news apart from news of any size.
    std::optional<float> told;
    operatorView.LevelOfDetailChangedEvent.Subscribe(&watcher, [&] { told = operatorView.LevelOfDetail(); });
    player.PressKey(KeyCode::Home);
    // A quarter of a second is part of the way: the view has not arrived and nobody has been told
    // yet. After three quarters both must have happened.
    player.Wait(0.25f);
    EXPECT_FALSE(atOpening()) << "it glides there";
    EXPECT_FALSE(told);
    player.Wait(0.5f);
    EXPECT_TRUE(atOpening()) << camera.OrthographicSize() << " for " << size;
    // An ASSERT, since the value is read on the next lines and an empty optional has none.
    ASSERT_TRUE(told);
    EXPECT_NEAR(*told, operatorView.LevelOfDetail(), 0.01f);
    EXPECT_NEAR(*told, size, 0.01f);
    EXPECT_FALSE(Popups().IsShowingPopup());
}

TEST_F(Clicks, APopupComesAndGoesQuicklyAndWhileItGoesATapReachesWhatItUncovers) {
    // Looked up before the popup opens, while the button can still be reached.
    const Vec2 settings = player.Reach("SettingsButton");
    ShowMessage(Popups(), {.Title = Localization::Literal("Notice"),
                           .Bodytext = Localization::Literal("The ferry is late."),
                           .Greentext = Localization::Key("ALERT_GENERIC_OK")});
    Step(2);
    // The reference is used again after the popup has gone, when its object is inactive but still
    // there.
    const SceneObject& popup = player.Find("GenericPopup");
    const SceneObject& dialog = player.Find("GenericPopup/Dialog");
    const auto alpha = [&] { return popup.Get<CanvasGroup>()->Alpha(); };
    EXPECT_LT(alpha(), 1) << "on its way in";
    EXPECT_LT(dialog.LocalScale().x, 1);
    player.Wait(Popup::OpeningSeconds);
    EXPECT_EQ(alpha(), 1);
    EXPECT_EQ(dialog.LocalScale().x, 1);

    player.Tap("GenericPopup/OK");
    ASSERT_TRUE(popup.IsActiveInHierarchy()) << "on its way out";
    // The popup counts as closed as soon as it is answered, although it is still drawn, and so it
    // no longer holds back taps on what lies under it.
    EXPECT_FALSE(Popups().IsShowingPopup());
    player.TapAt(settings);
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::SettingsPopup));
    player.Wait(Popup::ClosingSeconds);
    EXPECT_FALSE(popup.IsActiveInHierarchy());
}

TEST_F(Clicks, APopupOpensAtTheDisplaysRateAndAStillTownRests) {
    // One step is now a sixtieth of a second, so the frames of the animation can be counted.
    frameSeconds = 1.0 / 60;
    player.Wait(2);
    EXPECT_FALSE(FrameDemand::WantsDisplayRate()) << "nothing moves";
    ShowMessage(Popups(),
                {.Title = Localization::Literal("Notice"), .Greentext = Localization::Key("ALERT_GENERIC_OK")});
    const SceneObject& popup = player.Find("GenericPopup");
    const SceneObject& dialog = player.Find("GenericPopup/Dialog");
    const auto opening = [&] { return popup.Get<CanvasGroup>()->Alpha() < 1 || dialog.LocalScale().x != 1; };
    int frames = 0;
    for (; opening(); ++frames) {
        // An animation that never ended would fail here after a second's worth of frames instead
        // of hanging the test.
        ASSERT_LT(frames, 60);
        Step();
        // Asked again after the step, since the frame that completes the opening need not call for
        // another.
        if (opening()) EXPECT_TRUE(FrameDemand::WantsDisplayRate()) << "frame " << frames;
    }
    EXPECT_NEAR(frames, Popup::OpeningSeconds * 60, 1) << "a frame of the display each, at the game's 30 as well";
    int busy = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        // Adds one for a frame in which anything asks for the display's rate or for a next frame
        // at once.
        busy += FrameDemand::WantsDisplayRate() || FrameDemand::SecondsToNextFrame() == 0;
    }
    EXPECT_EQ(busy, 0) << "an open popup that stands still rests";
}

TEST_F(Clicks, TheLevelUpConfettiFliesBehindTheRewards) {
    XPLevel& level = TheGame().Balance().XPLevel();
    // Earns just enough for the second level, whatever the town has started with.
    level.EarnXP(level.GetXPNeeded(2) - level.XP(), nullptr);
    player.WaitFor("LevelUpPopup/Collect");
    player.Wait(Popup::OpeningSeconds);
    SceneObject& reward = player.Find("LevelUpPopup/Rewards");
    const Rect box = Canvas::LocalToScreen(reward).Apply(RectTransform::Of(reward).LocalRect());
    const auto picture = [&] {
        const Bitmap screen = Screen::Capture();
        std::vector<std::uint32_t> pixels;
        // Screen points count up from the bottom and the bitmap's rows down from the top. In a
        // picture 720 high, a box from 200 to 300 covers the rows 420 to 519.
        for (int y = screen.Height() - int(box.max.y); y < screen.Height() - int(box.min.y); ++y)
            for (int x = int(box.min.x); x < int(box.max.x); ++x) {
                const auto& pixel = screen.At(x, y);
                // Packs the three channels into one number, so that two pictures can be compared
                // as plain lists.
                pixels.push_back(pixel.r << 16 | pixel.g << 8 | pixel.b);
            }
        return pixels;
    };
    const auto still = picture();
    for (int frame = 0; frame < 6; ++frame) {
        player.Wait(0.1f);
        // Any piece of confetti that passed in front of the rewards would change a pixel between
        // two captures.
        EXPECT_EQ(picture(), still) << "a frame " << frame;
    }
}

// Icons over buildings are stacked apart, but a balloon riding by passes over them: where both are drawn the tap
// goes to the one in front, and once that is gone to the one that was under it.
TEST_F(Clicks, ATapOnMarkersReachesTheOneDrawnInFrontOfIt) {
    Building& stall = PlaceByARoad("market_stall");
    TheGame().Time().TickGame(3600);
    const BalloonGenerator& generator =
        AwaitLevelThreeWithABalloon([&] { return !stall.Commercial()->CurrentProfit().IsEmpty(); });
    // The car stops where it is.
    TheGame().Time().Pause();
    // Read after the pause, so the car is still there when the view arrives.
    Town().CameraOperator().JumpTo(generator.Balloons().front()->RoadAgent().GridPosition());
    player.Wait(1);
    ASSERT_FALSE(Popups().IsShowingPopup());

    const auto head = [](SceneObject& icon) {
        const Rect box = Canvas::LocalToScreen(icon).Apply(RectTransform::Of(icon).LocalRect());
        // Takes the head as a circle as wide as the icon, at its top. An icon 60 wide with its top
        // at 400 has its centre at 370 and a radius of 30.
        return std::pair(Vec2(box.Centre().x, box.max.y - box.Size().x / 2), box.Size().x / 2);
    };
    // Climbs from the icon to the overlay parent that holds it, as the order among those parents
    // is what decides which icon is in front. The icon must lie under one.
    const auto container = [](SceneObject& icon) -> SceneObject& {
        SceneObject* object = &icon;
        while (!object->Get<OverlayParent>()) object = object->Parent();
        return *object;
    };
    SceneObject& balloon = player.Find("RoadAgentBalloon");
    const auto [balloonHead, balloonRadius] = head(balloon);
    // The stall comes to stand by the car where its coins overlap the balloon most.
    const auto& kind = stall.Props();
    const GridIndex car(generator.Balloons().front()->RoadAgent().GridPosition());
    std::optional<std::pair<float, GridIndex>> closest;
    // Tries the 169 elements of a square of 13 by 13 around the car.
    for (int u = -6; u <= 6; ++u)
        for (int v = -6; v <= 6; ++v) {
            const GridIndex at{car.U + u, car.V + v};
            // The stall is passed along so that the element it stands on now does not count as
            // taken.
            if (!Town().IsOpenArea({at, kind.BuildingSize()}, kind.SurfaceType(), &stall)) continue;
            Town().MoveBuilding(stall, at);
            // Where the marker ends up is decided by the scene, so the stall is really moved and
            // frames are run before measuring.
            Step(2);
            const float apart = glm::distance(head(player.Find("Profit")).first, balloonHead);
            if (!closest || apart < closest->first) closest = {apart, at};
        }
    ASSERT_TRUE(closest);
    // The search leaves the stall at the last spot it tried, so it is put back on the best one.
    Town().MoveBuilding(stall, closest->second);
    Step(2);
    SceneObject& pin = player.Find("Profit");
    const auto [pinHead, pinRadius] = head(pin);
    // Also sets the point to tap. Along the line from the pin, the overlap runs from apart -
    // balloonRadius to pinRadius. With a distance of 40 and radii of 30 for the balloon and 20 for
    // the pin, that is 10 to 20, and the tap goes to 15.
    const float apart = glm::distance(pinHead, balloonHead);
    ASSERT_LT(apart, 0.7f * (balloonRadius + pinRadius)) << "the heads overlap";
    // Heads that lay almost exactly on each other would not be a case of two markers that can both
    // be seen.
    ASSERT_GT(apart, 0.2f * balloonRadius) << "and each shows beside the other";
    // A later sibling is drawn over an earlier one. The test accepts either order and expects the
    // tap to follow it.
    const bool balloonInFront = container(balloon).SiblingIndex() > container(pin).SiblingIndex();

    // In the middle of where the two heads overlap.
    const Vec2 both =
        pinHead + (balloonHead - pinHead) * ((apart + pinRadius - balloonRadius) / 2 / std::max(apart, 1e-3f));
    const int balloons = generator.BalloonCount();
    const auto caughtBalloon = [&] { return generator.BalloonCount() < balloons; };
    const auto collectedCoins = [&] { return stall.Commercial()->CurrentProfit().IsEmpty(); };
    player.TapAt(both);
    player.Wait(0.5f);
    // Just one of the two may answer the first tap: the one in front.
    EXPECT_EQ(caughtBalloon(), balloonInFront);
    EXPECT_EQ(collectedCoins(), !balloonInFront);
    EXPECT_FALSE(Popups().IsShowingPopup()) << "nothing behind them was opened";
    player.Wait(1);
    // The same point again, where only the marker that was underneath is left.
    player.TapAt(both);
    player.Wait(0.5f);
    EXPECT_TRUE(caughtBalloon());
    EXPECT_TRUE(collectedCoins());
    EXPECT_FALSE(Popups().IsShowingPopup());
}

TEST_F(Clicks, ABalloonIsCaughtWhereItShowsAndWhereTheEyeStillSeesIt) {
    XPLevel& level = TheGame().Balance().XPLevel();
    level.EarnXP(level.GetXPNeeded(3) - level.XP(), nullptr);
    const BalloonGenerator& generator = Town().BalloonGenerator();
    // Long frames get through the wait for a balloon in few steps. The usual length is put back
    // before any tap, as the lateness tested below is shorter than one of these.
    const double frame = std::exchange(frameSeconds, 0.5);
    const auto awaitBalloon = [&] {
        player.WaitUntil(
            [&] {
                // Levels gained on the way open popups, which are closed on every check so that
                // none is left in the way.
                Popups().CloseAllOpenPopups();
                return level.LastLevelRewarded() == 3 && generator.BalloonCount() > 0;
            },
            600);
    };
    awaitBalloon();
    frameSeconds = frame;
    const auto wealth = [&] { return Cash() + Gold() + level.XP(); };
    for (const float late : {0.0f, 0.15f}) {
        // The first round uses up its balloon, so the second has to wait for another.
        awaitBalloon();
        Town().CameraOperator().JumpTo(generator.Balloons().front()->RoadAgent().GridPosition());
        player.Wait(1);
        SceneObject& balloon = player.Find("RoadAgentBalloon");
        const Rect box = Canvas::LocalToScreen(balloon).Apply(RectTransform::Of(balloon).LocalRect());
        const Vec2 head{box.Centre().x, box.max.y - box.Size().x / 2};
        // The head's place was taken before this wait, so in the second round the tap goes to
        // where the balloon was 0.15 s ago, while the car has driven on.
        player.Wait(late);
        const std::int64_t before = wealth();
        player.TapAt(head);
        EXPECT_GT(wealth(), before) << late << " s late";
        EXPECT_FALSE(Popups().IsShowingPopup()) << "nothing behind it was opened";
    }
}

// A balloon on a car that passes under the heads-up display comes out from under it, as every marker does.
TEST_F(Clicks, ABalloonComesOutFromUnderTheDisplay) {
    const BalloonGenerator& generator = AwaitLevelThreeWithABalloon();
    TheGame().Time().Pause();
    Town().CameraOperator().JumpTo(generator.Balloons().front()->RoadAgent().GridPosition());
    player.Wait(1);
    ASSERT_FALSE(Popups().IsShowingPopup());

    SceneObject& balloon = player.Find("RoadAgentBalloon");
    const auto& container = *balloon.GetInParents<OverlayParent>();
    const auto onScreen = [&] { return Canvas::LocalToScreen(balloon).Apply(RectTransform::Of(balloon).LocalRect()); };
    SceneObject& gauge = player.Find("Population");
    // Brings the balloon right under the gauge, the worst place for it.
    Shift(onScreen().Centre(), MiddleOf(gauge));
    player.Wait(0.5f);
    const Rect shown = onScreen();
    const Rect cover = Canvas::LocalToScreen(gauge).Apply(RectTransform::Of(gauge).LocalRect());
    // A marker that was moved aside has a nudge. Without this check, a balloon that never got
    // under the gauge would pass the test too.
    EXPECT_NE(container.Nudge(), Vec2(0)) << "it was not under the display";
    // Shrunk by a pixel, so that edges which merely touch do not count as overlapping.
    EXPECT_FALSE(shown.Grown(-1).Overlaps(cover));
    EXPECT_TRUE((Rect{{0, 0}, Vec2(Screen::Size())}.Contains(shown.Centre())));
}

class Typing : public GameTest {
protected:
    Typing() {
        // Set in the constructor, so the local server's transport and answers are in place before
        // the test body starts the game.
        setup.http = server.Transport();
        configuration.Set("gameServicesUrl", server.Url());
        server.Answer(server.SyncPath, "userId=7\nuserKey=FJORD42\n");
        server.Answer(server.ApiPath, "version=2\np10.name=pack10\np10.dollar=10\np10.available=true\n"
                                      "p10.game_category=shopCoins\np10.game_product_name=p10\np10.cash_value=10\n");
    }

    /// Pixels darker than the field's own colour, in the field.
    static int Ink(const SceneObject& field) {
        // Leaves out four pixels on each side to keep the field's border out of the count. The
        // rows are turned over as the bitmap counts from the top.
        const Rect box = Canvas::LocalToScreen(field).Apply(field.Get<RectTransform>()->LocalRect());
        const Bitmap picture = Screen::Capture();
        int ink = 0;
        for (int x = int(box.min.x) + 4; x < int(box.max.x) - 4; ++x)
            for (int y = picture.Height() - int(box.max.y) + 4; y < picture.Height() - int(box.min.y) - 4; ++y)
                ink += picture.At(x, y).r < 110;
        return ink;
    }

    LoopbackServer server;
};

TEST_F(Typing, AHundredCharactersOfAnAddressStillShowAroundTheCaret) {
    ConsentAndPlay();
    player.Tap("SocialButton");
    player.Tap("SocialPopup/Newsletter");
    player.Tap("Field");
    const SceneObject& field = player.Find("Field");
    player.Type("ada");
    // The ink of three letters is the measure for the longer text, which spares the test any
    // knowledge of the font.
    const int few = Ink(field);
    // Makes 98 characters with the three before, far more than the field can show at once.
    player.Type(std::string(80, 'w') + "@example.org.uk");
    player.Wait(0.5f);
    player.Screenshot("typing-long-address");
    // A field that had scrolled its text out of sight would show less ink than the three letters
    // did, not over four times as much.
    EXPECT_GT(Ink(field), few * 4);
    // Takes the caret to the other end, so the field has to scroll all the way back and still show
    // its text.
    player.PressKey(KeyCode::Home);
    EXPECT_GT(Ink(field), few * 4);
}

} // namespace
} // namespace Mevo
