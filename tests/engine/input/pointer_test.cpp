/*
 * Feeds touches, mouse buttons, wheel notches and keys to the event system and checks which object
 * hears of them, and with what values. The fixture puts a large collider and a Pinchable on World,
 * so that whatever nothing nearer takes ends there. Houses are children of World: a tap is written
 * to the shared journal by the house's Tappable, while a drag goes up to World's Pinchable, which
 * keeps the pinch events. Input is queued first and takes effect when a frame runs, so
 * expectations come after a step or a player gesture. Two of the tests compare hit testing with a
 * plain walk over all candidates while the scene changes step by step.
 */
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/input/collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/input/multi_touch_input_module.h"
#include "engine/input/physics_2d_raycaster.h"
#include "engine/support/ui_test.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

#include <gmock/gmock.h>

#include <ranges>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;
using Journal = std::vector<std::string>;

// The centre of the 1280 by 720 screen. With the fixture's camera it is also the world's origin,
// where a house stands unless it is moved.
constexpr Vec2 Middle{640, 360};

// Writes what it hears as "down house", "up house" or "click house". Tappables of one test share a
// journal, so an expectation covers the order of events across objects as well as their number.
struct Tappable : Component, IPointerDownHandler, IPointerUpHandler, IPointerClickHandler {
    explicit Tappable(Journal& journal) : journal(journal) {}
    void OnPointerDown(PointerEventData&) override { journal.push_back("down " + Object().Name()); }
    void OnPointerUp(PointerEventData&) override { journal.push_back("up " + Object().Name()); }
    void OnPointerClick(PointerEventData&) override { journal.push_back("click " + Object().Name()); }
    // A reference, so the journal has to outlive the component.
    Journal& journal;
};

// Keeps a copy of the pinch data at each call, so that a test can look at the values of every step
// after the gesture is over.
struct Pinchable : Component, IBeginPinchHandler, IPinchHandler, IEndPinchHandler {
    void OnBeginPinch(PinchEventData& pinch) override { begins.push_back(pinch); }
    void OnPinch(PinchEventData& pinch) override {
        pinches.push_back(pinch);
        // Scale deltas are factors from one event to the next, so their product is the zoom of all
        // gestures since the start of the test. Tests that clear the lists leave it as it is.
        scale *= pinch.ScaleDelta;
    }
    void OnEndPinch(PinchEventData& pinch) override { ends.push_back(pinch); }
    std::vector<PinchEventData> begins, pinches, ends;
    float scale = 1;
};

/// Takes over a finger that rests on it, as a building's preview does.
struct Grabber : Component, IPointerEnterHandler, IDragHandler, IPinchHandler {
    // Changes the pointer's own data while the finger is already down: with press and drag
    // pointing here, later moves arrive at OnDrag instead of at the object that was first pressed.
    // The press raycast is replaced too, so that it agrees with the new target.
    void OnPointerEnter(PointerEventData& pointer) override {
        pointer.PointerPress = pointer.PointerDrag = &Object();
        pointer.PointerPressRaycast = pointer.PointerCurrentRaycast;
    }
    void OnDrag(PointerEventData& pointer) override { draggedTo = pointer.Position; }
    // Empty, yet needed: it makes this object a pinch handler, nearer to the finger than the
    // Pinchable on World, which must hear nothing once the finger is taken over.
    void OnPinch(PinchEventData&) override {}
    Vec2 draggedTo{};
};

// Supplies a sorting order and nothing to see. Hits come from the collider on the object; this
// renderer decides which of several overlapping ones is in front.
struct Silhouette : Renderer {
    explicit Silhouette(int order) { SetSortingOrder(order); }
    Rect Bounds() const override { return {}; }
    void Draw(DrawList&) override {}
};

/// The camera shows one world unit per pixel, with the origin in the middle of the screen.
class PointerTest : public UITest {
protected:
    // The box reaches 2500 units each way from the origin, far beyond the screen, so a raycast at
    // any point of the screen finds at least World.
    PointerTest() { world.Add<BoxCollider2D>(Vec2(5000)); }

    // The box covers 50 pixels each way around the middle of the screen. Being a child of World
    // matters: the house has no pinch handler, so a drag that starts on it pans World's view.
    SceneObject& House(std::string name, int order) {
        SceneObject& house = world.CreateChild(std::move(name));
        house.Add<Silhouette>(order);
        house.Add<BoxCollider2D>(Vec2(100));
        house.Add<Tappable>(journal);
        return house;
    }

    // Reads the hit's object without a check, which relies on World's collider lying under the
    // point.
    std::string NameAt(Vec2 point) { return EventSystem::Current().Raycast(point).Object->Name(); }

    // 360 is half the height of the view in world units. The screen is 720 pixels high, so one
    // unit is one pixel. Members are initialised in the order they are declared: the raycaster
    // needs the camera, and the view needs World.
    Camera& camera = SceneObject::Create("Camera").Add<Camera>(360.0f);
    Physics2DRaycaster& raycaster = camera.Object().Add<Physics2DRaycaster>(camera);
    SceneObject& world = SceneObject::Create("World");
    Pinchable& view = world.Add<Pinchable>();
    Journal journal;
};

// All three events wait in the queue before the first frame runs, so press, move and release have
// to be told apart within it. The 8 pixels stay below the drag threshold, which the 10 pixels of
// the next test reach, and the finger is still over the house when it lifts.
TEST_F(PointerTest, ATapWithinOneFrameThatWobblesBelowTheThresholdIsAClick) {
    House("house", 0);
    Input::QueueTouchDown(3, Middle);
    Input::QueueTouchMove(3, Middle + Vec2(8, 0));
    Input::QueueTouchUp(3, Middle + Vec2(8, 0));
    player.Step(3);
    EXPECT_THAT(journal, ElementsAre("down house", "up house", "click house"));
    EXPECT_THAT(view.begins, IsEmpty());
}

TEST_F(PointerTest, NeitherADragNorACancelledTouchClicks) {
    House("house", 0);
    player.Press(Middle);
    player.MoveTo(Middle + Vec2(10, 0));
    // The up comes as soon as the drag starts, before the finger is lifted. The house loses its
    // press to the drag, so the release brings no click, and ends the pan instead.
    EXPECT_THAT(journal, ElementsAre("down house", "up house"));
    player.Release();
    EXPECT_EQ(view.ends.size(), 1U);

    player.Press(Middle);
    // A cancelled touch still sends the up, so that a pressed object does not stay pressed, but no
    // click.
    Input::QueueCancelTouches();
    player.Step();
    EXPECT_THAT(journal, ElementsAre("down house", "up house", "down house", "up house"));
}

// The point {10, 10} lies on the icon, the row and the card. The press stops at the row, which
// handles it, so the card hears no down and no up. The row takes no click, so the click goes on up
// to the card.
TEST_F(PointerTest, PressAndClickEachGoToTheNearestAncestorThatHandlesThem) {
    struct PressOnly : Component, IPointerDownHandler {
        void OnPointerDown(PointerEventData&) override { ++presses; }
        int presses = 0;
    };
    SceneObject& card = Area(screen, "card", {0, 0}, {200, 200});
    card.Add<Tappable>(journal);
    SceneObject& row = Area(card, "row", {0, 0}, {100, 100});
    const auto& pressOnly = row.Add<PressOnly>();
    Area(row, "icon", {0, 0}, {50, 50});

    player.TapAt({10, 10});
    EXPECT_EQ(pressOnly.presses, 1);
    EXPECT_THAT(journal, ElementsAre("click card"));
}

// The panel spans 540 to 740 across and 260 to 460 down, which hides the house completely. The
// drag ends at x = 940, outside the panel, and still pans nothing, because what counts is where it
// began.
TEST_F(PointerTest, APanelShieldsTheWorld) {
    House("house", 0);
    SceneObject& panel = Area(screen, "panel", Middle - 100.0f, Vec2(200));
    player.TapAt(Middle);
    player.Drag(Middle, Middle + Vec2(300, 0));
    player.Wheel(Middle, 1);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_THAT(view.begins, IsEmpty());
    EXPECT_THAT([&] { player.Tap("house"); }, ThrowsMessage<std::runtime_error>(HasSubstr("covered by Canvas/panel")));

    // The panel remains in place but lets raycasts through, so the same tap now reaches the house.
    panel.Add<CanvasGroup>().SetBlocksRaycasts(false);
    player.Tap("house");
    EXPECT_THAT(journal, ElementsAre("down house", "up house", "click house"));
}

TEST_F(PointerTest, OnTheScreenTheTargetComesFirstAndElseTheFrontmostOfWhatIsDrawnThere) {
    /// Draws over its rectangle and takes no tap.
    struct Picture : Graphic {
        // Not being a target, the picture never catches a point. Covers still reports that it
        // draws there, which makes it the answer where no target lies under the point.
        Picture() { SetRaycastTarget(false); }
        bool Covers(Vec2 point) const override { return Contains(point); }
    };
    House("house", 0);
    // Drawn in this order, each over those before it.
    SceneObject& panel = Area<Picture>(screen, "panel", {100, 100}, {500, 400});
    // On the screen the button spans 200 to 300 both ways, its icon 220 to 260, and the label 250
    // to 450 across and 250 to 280 down. So {280, 265} is under the label, which is drawn later,
    // yet gives the button, the one target there. At {330, 265} the button has ended and the label
    // is the answer.
    SceneObject& button = Area(panel, "button", {100, 100}, {100, 100});
    Area<Picture>(button, "icon", {20, 20}, {40, 40});
    Area<Picture>(panel, "label", {150, 150}, {200, 30});
    Area<Picture>(panel, "sticker", {300, 250}, {60, 60});
    // Spans 420 to 460 across and 370 to 410 down, on top of a corner of the sticker, which starts
    // at {400, 350}. Hence {410, 360} gives the sticker and {430, 380} the badge.
    Area<Picture>(screen, "badge", {420, 370}, {40, 40});
    const struct {
        Vec2 point;
        const char* hit;
    } cases[] = {
        {{250, 240}, "button"}, {{230, 230}, "button"},  {{280, 265}, "button"},
        {{330, 265}, "label"},  {{410, 360}, "sticker"}, {{430, 380}, "badge"},
        {{150, 120}, "panel"},  {{640, 360}, "house"},   {{50, 50}, "World"},
    };
    for (const auto& [point, hit] : cases) EXPECT_EQ(NameAt(point), hit) << point.x << ", " << point.y;
}

TEST_F(PointerTest, OnTheScreenHitsAreThoseOfAWalkOfEveryGraphicWhateverMovesOrComesAndGoes) {
    struct Picture : Graphic {
        Picture() { SetRaycastTarget(false); }
        bool Covers(Vec2 point) const override { return Contains(point); }
    };
    // Every active graphic, children before their object and the last first: the first target, else the first that
    // draws there.
    const auto walk = [](const auto& self, const SceneObject& object, Vec2 point,
                         const SceneObject*& covering) -> const SceneObject* {
        // Later siblings are drawn over earlier ones, and children over their parent, so going
        // backwards and down first meets the frontmost graphic first. An inactive child is skipped
        // with all that is below it.
        for (const auto& child : object.Children() | std::views::reverse)
            if (child->IsActiveSelf())
                if (const SceneObject* const hit = self(self, *child, point, covering)) return hit;
        // An object without a rectangle or without a graphic cannot be hit itself, but its
        // children have been walked by now. The holder and the loose object below depend on that.
        const auto* const rect = object.Get<RectTransform>();
        const Graphic* const graphic = rect ? rect->Parts.graphic : nullptr;
        if (!graphic) return nullptr;
        if (graphic->Catches(point)) return &object;
        // Kept from the first graphic that draws at the point and shared through the whole
        // recursion, since a target further back still wins over it. The walk therefore goes on
        // after finding one.
        if (!covering && graphic->Covers(point)) covering = &object;
        return nullptr;
    };
    const auto expected = [&](Vec2 point) {
        const SceneObject* covering = nullptr;
        const SceneObject* const hit = walk(walk, screen, point, covering);
        return hit ? hit : covering;
    };
    // Panels of buttons with pictures on them, a holder with no graphic of its own, and a line of text that reaches
    // out of its rectangle.
    SceneObject& left = Area<Picture>(screen, "left", {40, 40}, {300, 260});
    SceneObject& right = Area<Picture>(screen, "right", {420, 60}, {240, 200});
    std::vector<SceneObject*> buttons;
    for (int i = 0; i < 6; ++i) {
        SceneObject& panel = i < 3 ? left : right;
        SceneObject& button = Area(panel, "button " + std::to_string(i), {20 + i % 3 * 70, 30}, {60, 50});
        Area<Picture>(button, "icon " + std::to_string(i), {10, 10}, {30, 30});
        buttons.push_back(&button);
    }
    SceneObject& holder = screen.CreateChild("holder");
    RectTransform::Of(holder).Stretch();
    Area<Picture>(holder, "sticker", {300, 200}, {80, 40});
    // And an object with no rectangle between a panel and a picture it holds out beyond the panel's edge.
    SceneObject& loose = left.CreateChild("loose");
    Area<Picture>(loose, "badge", {610, 130}, {50, 40});
    SceneObject& label = screen.CreateChild("label");
    RectTransform::Of(label).SetAnchors({0, 0});
    RectTransform::Of(label).SetOffsets({100, 360}, {160, 390});
    auto& text = label.Add<Text>("Harbour", TextFormat{.size = 20, .wrap = false});
    // Laid out, as drawing it would.
    text.Lines();
    // The steps build on each other: every change is made to the scene as the steps before left
    // it, so their order is part of the test.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"as made", [] {}},
        {"a button moved",
         [&] {
             RectTransform::Of(*buttons[1]).SetOffsets({150, 120}, {210, 170});
         }},
        {"a panel moved",
         [&] {
             RectTransform::Of(right).SetOffsets({480, 120}, {720, 320});
         }},
        {"one hidden", [&] { buttons[4]->SetActive(false); }},
        {"it shown again", [&] { buttons[4]->SetActive(true); }},
        {"a graphic switched off", [&] { buttons[0]->Get<Graphic>()->SetEnabled(false); }},
        {"one came",
         [&] {
             Area(right, "new", {150, 120}, {80, 70});
         }},
        {"siblings swapped", [&] { buttons[3]->SetAsLastSibling(); }},
        {"one moved to another parent", [&] { buttons[2]->SetParent(&holder); }},
        {"a panel scaled",
         [&] {
             left.SetLocalScale({1.4f, 0.8f});
         }},
        {"the holder moved",
         [&] {
             holder.SetLocalPosition({-60, 40});
         }},
        {"a text grew", [&] { text.SetText("Harbour master of the northern quays"); }},
        {"a text moved",
         [&] {
             label.SetLocalPosition({500, 420});
         }},
    };
    // A grid of 81 by 68 points. It reaches beyond the panels, so places where nothing should be
    // hit are compared as well.
    std::vector<Vec2> points;
    for (float x = 10; x <= 900; x += 11)
        for (float y = 10; y <= 480; y += 7) points.emplace_back(x, y);
    // Before the frame that lays out again what changed, and after it. The canvas answers first: the walk lays out
    // every text it passes.
    for (const auto& [step, change] : steps) {
        change();
        // The first pass asks right after the change, with no frame in between, and so finds out
        // whether the canvas still answers from old positions. The step at the end of it lets a
        // frame run for the second pass.
        for (const char* when : {"before its frame", "after its frame"}) {
            std::vector<const SceneObject*> hits;
            for (const Vec2 point : points) hits.push_back(canvas.HitTest(point));
            for (std::size_t at = 0; at < points.size(); ++at)
                ASSERT_EQ(hits[at], expected(points[at]))
                    << step << ", " << when << ", at " << points[at].x << ", " << points[at].y;
            player.Step();
        }
    }
}

// Four hits are the three houses and World behind them. The raycaster's event mask takes away
// layer 2 and with it "front"; the camera's culling mask then takes away layer 1 and with it
// "middle". A collider has to pass both masks. "back" still lies before World in spite of its
// order of -4.
TEST_F(PointerTest, TheFrontmostColliderOnAnAllowedLayerIsHit) {
    House("front", 5).SetLayer(2);
    House("middle", 3).SetLayer(1);
    House("back", -4);
    EXPECT_EQ(raycaster.Raycast(Middle).size(), 4U);
    EXPECT_EQ(NameAt(Middle), "front");
    raycaster.SetEventMask(~(1U << 2));
    EXPECT_EQ(NameAt(Middle), "middle");
    camera.SetCullingMask(~(1U << 1));
    EXPECT_EQ(NameAt(Middle), "back");
}

TEST_F(PointerTest, APolygonFollowsItsOffsetAndItsMirroredObject) {
    // The shape is an L. The offset moves it to x = 10 to 110, and the mirrored object then turns
    // that into -110 to -10, so the offset is mirrored along with the path.
    SceneObject& corner = world.CreateChild("corner");
    auto& shape =
        corner.Add<PolygonCollider2D>(std::vector<Vec2>{{0, 0}, {100, 0}, {100, 20}, {20, 20}, {20, 100}, {0, 100}});
    shape.SetOffset({10, 0});
    corner.SetLocalScale({-1, 1});
    // At x = -105 the point is 95 along the path, inside the foot of the L; without the offset it
    // would be past its end at 100. The next point, 50 along and 60 up, is within the bounds but
    // in the notch of the L. The last one is where the foot would be without the mirroring.
    EXPECT_EQ(NameAt(Middle + Vec2(-105, 10)), "corner");
    EXPECT_EQ(NameAt(Middle + Vec2(-60, 60)), "World");
    EXPECT_EQ(NameAt(Middle + Vec2(60, 10)), "World");
    EXPECT_EQ(shape.Bounds().Centre(), Vec2(-60, 50));
}

TEST_F(PointerTest, CollidersAreHitAsAWalkOfEveryOneWouldHitThemWhateverMovesOrComesAndGoes) {
    // Every collider, oldest first: under the point and on an allowed layer, frontmost first and, of those as far
    // in front, the last enabled first.
    const auto walk = [&](Vec2 screenPoint) {
        const Vec2 point = camera.ScreenToWorldPoint(screenPoint);
        std::vector<const Collider2D*> touched;
        for (const Collider2D* collider : Collider2D::All())
            if (collider->OverlapPoint(point) && collider->Object().IsInMask(raycaster.EventMask()))
                touched.push_back(collider);
        // The sort goes from back to front and must be stable, so that colliders with equal keys
        // stay in the order they were enabled. Reading the result backwards then gives the
        // frontmost first and, among equals, the last enabled first.
        std::ranges::stable_sort(touched, {}, &Collider2D::SortKey);
        std::vector<const SceneObject*> hits;
        for (auto collider = touched.rbegin(); collider != touched.rend(); ++collider)
            hits.push_back(&(*collider)->Object());
        return hits;
    };
    const auto hits = [&](Vec2 screenPoint) {
        std::vector<const SceneObject*> objects;
        for (const RaycastResult& hit : raycaster.Raycast(screenPoint)) objects.push_back(hit.Object.Get());
        return objects;
    };
    // Rows of boxes and polygons that overlap, some drawn in the same place in the order, some with no renderer of
    // their own or that of another, on two layers, under a parent that moves.
    SceneObject& block = world.CreateChild("block");
    auto& shared = world.Add<Silhouette>(1);
    std::vector<Collider2D*> colliders;
    for (int i = 0; i < 24; ++i) {
        SceneObject& piece = block.CreateChild("piece " + std::to_string(i));
        // Six columns and four rows, 45 units apart. The shapes are 60 or more units wide, so
        // neighbours overlap and the order decides between them.
        piece.SetLocalPosition(Vec2(i % 6 * 45 - 120, i / 6 * 45 - 70));
        // Orders repeat as 0, 1, 2, which gives many ties, and every fourth piece gets no renderer
        // at all.
        if (i % 4 != 3) piece.Add<Silhouette>(i % 3);
        if (i % 2 == 0) {
            colliders.push_back(&piece.Add<BoxCollider2D>(Vec2(70 + i, 60), Vec2(i % 5, 0)));
        } else {
            colliders.push_back(&piece.Add<PolygonCollider2D>(std::vector<Vec2>{{-40, -40}, {40, -30}, {0, 45}}));
        }
        // Pieces 0, 7, 14, 21, 22 and 23 are sorted by the renderer on World, whether or not they
        // have one of their own.
        if (i % 7 == 0 || i >= 22) colliders.back()->SetRenderer(&shared);
        piece.SetLayer(i % 5 == 0 ? 3 : 0);
    }
    raycaster.SetEventMask(~(1U << 3));
    // Each step changes what is hit somewhere on the grid of points.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"as made", [] {}},
        {"its parent moved",
         [&] {
             block.SetLocalPosition({17, -9});
         }},
        {"one moved",
         [&] {
             colliders[8]->Object().SetLocalPosition({-60, 10});
         }},
        {"one's offset",
         [&] {
             colliders[14]->SetOffset({-25, 12});
         }},
        {"one's size",
         [&] {
             static_cast<BoxCollider2D*>(colliders[2])->SetSize({150, 20});
         }},
        {"one's path",
         [&] {
             static_cast<PolygonCollider2D*>(colliders[9])->SetPath({{0, 0}, {90, 0}, {0, 90}});
         }},
        {"the last moved, and some went",
         [&] {
             colliders[23]->Object().SetLocalPosition({80, 40});
             colliders[0]->SetEnabled(false);
             colliders[13]->Object().SetActive(false);
         }},
        {"one came back last, and moved",
         [&] {
             colliders[0]->SetEnabled(true);
             colliders[0]->Object().SetLocalScale({1.5f, -1});
         }},
        {"one's layer", [&] { colliders[10]->Object().SetLayer(3); }},
        {"one destroyed",
         [&] {
             // Last of the steps, so nothing uses this entry of colliders again. The frame that
             // follows runs before the comparison.
             colliders[7]->Object().Destroy();
             player.Step();
         }},
    };
    for (const auto& [step, change] : steps) {
        change();
        for (float x = 440; x <= 840; x += 13)
            for (float y = 220; y <= 500; y += 11)
                ASSERT_EQ(hits({x, y}), walk({x, y})) << step << " at " << x << ", " << y;
    }
}

TEST_F(PointerTest, AWorldCanvasFollowsTheCameraAndLiesBetweenTheScreenAndTheColliders) {
    House("house", 30000);
    SceneObject& overlays = world.CreateChild("overlays");
    overlays.Add<Canvas>(RenderSpace::World);
    Area(overlays, "balloon", {0, 0}, {40, 40}).SetPosition({30, 0});
    // Half the former height doubles the scale: 90 pixels right of the middle is now 45 units,
    // which is on the balloon. At the old scale it would be 90 units and miss it. The house's
    // order of 30000 does not bring it before the canvas, as canvases and colliders are not sorted
    // together.
    camera.SetOrthographicSize(180);
    EXPECT_EQ(NameAt(Middle + Vec2(90, 0)), "balloon");
    EXPECT_EQ(NameAt(Middle), "house");
    // Two pixels high, across the balloon's point, to show that the screen's canvas comes before
    // the one in the world.
    Area(screen, "bar", Middle - 1.0f, {200, 2});
    EXPECT_EQ(NameAt(Middle + Vec2(90, 0)), "bar");
}

TEST_F(PointerTest, OneFingerPansAndEndsWithTheSpeedItStillHas) {
    // 20 pixels a frame is 1,000 a second; a hand that rests before lifting has stopped.
    for (const auto& [rest, speed] : {std::pair{0.0f, 1000.0f}, {0.1f, 135.3f}, {0.3f, 2.5f}, {1.0f, 0.0f}}) {
        view.begins.clear();
        view.pinches.clear();
        view.ends.clear();
        player.Press(Middle);
        // 120 pixels in 0.12 s are six frames of 20 pixels, hence the six pinches below.
        player.MoveTo(Middle + Vec2(120, 0), 0.12f);
        if (rest > 0) player.Wait(rest);
        player.Release();

        // The first pinch carries the finger from where it came down, beyond the threshold.
        ASSERT_EQ(view.begins.size(), 1U);
        ASSERT_EQ(view.pinches.size(), 6U);
        EXPECT_EQ(view.begins[0].Center, Middle);
        EXPECT_NEAR(view.pinches.back().Delta.x, 20, 0.01f);
        EXPECT_EQ(view.pinches.back().Distance, 0);
        EXPECT_EQ(view.scale, 1);
        ASSERT_EQ(view.ends.size(), 1U);
        EXPECT_NEAR(view.ends[0].Velocity.x, speed, 1) << rest << " s at rest";
        player.Wait(1);
    }
    EXPECT_GT(MultiTouchInputModule::PreviousProcessedInputTime(), 0.3f);
}

TEST_F(PointerTest, FingersJoinAndLeaveAPinchWithoutAJump) {
    // Queues one event and runs a frame for it, so that each move is seen by itself and the deltas
    // can be worked out by hand.
    const auto send = [&](void (*queue)(int, Vec2), int finger, float x) {
        queue(finger, {x, 300});
        player.Step();
    };
    send(Input::QueueTouchDown, 0, 420);
    send(Input::QueueTouchMove, 0, 400);
    ASSERT_EQ(view.pinches.size(), 1U);
    EXPECT_EQ(view.pinches[0].Delta, Vec2(-20, 0));
    send(Input::QueueTouchDown, 1, 480);
    // This move brings the second finger into the pinch and yields no event of its own. It sets
    // what the next one is measured from: fingers at 400 and 500, so a centre of 450 and a
    // distance of 100.
    send(Input::QueueTouchMove, 1, 500);
    EXPECT_EQ(view.begins.size(), 1U);
    EXPECT_EQ(view.pinches.size(), 1U);

    // With the finger at 600 the centre goes from 450 to 500, a delta of 50, and the distance from
    // 100 to 200, a scale of 2.
    send(Input::QueueTouchMove, 1, 600);
    ASSERT_EQ(view.pinches.size(), 2U);
    EXPECT_THAT(view.pinches[1].ToString(),
                testing::AllOf(testing::StartsWith("<b>target</b>: World\n<b>pointers</b>: 2\n"
                                                   "<b>center</b>: (500.00, 300.00)\n<b>delta</b>: (50.00, 0.00)\n"),
                               testing::EndsWith("<b>distance</b>: 200\n<b>scaleDelta</b>: 2\n")));

    send(Input::QueueTouchUp, 0, 400);
    // The centre jumps from 500 to the remaining finger when the other lifts, but the delta must
    // be the 10 pixels this finger moved from 600. The pinch goes on until the last finger is up.
    send(Input::QueueTouchMove, 1, 610);
    EXPECT_THAT(view.ends, IsEmpty());
    EXPECT_EQ(view.pinches.back().Delta, Vec2(10, 0));
    send(Input::QueueTouchUp, 1, 610);
    EXPECT_EQ(view.ends.size(), 1U);
}

// A quick hand, or a slow frame, can bring the press, the whole way and the release between two frames.
TEST_F(PointerTest, ADragWhoseWholeWayArrivesAtOnceStillPans) {
    for (const float length : {12.0f, 300.0f}) {
        view.pinches.clear();
        player.QuickDrag(Middle, Middle + Vec2(length, -length / 2));
        Vec2 panned{};
        // The sum is what counts, not the number of events: the part of the way spent on reaching
        // the threshold must not be lost, which would show most in the drag of 12 pixels.
        for (const PinchEventData& pinch : view.pinches) panned += pinch.Delta;
        EXPECT_EQ(panned, Vec2(length, -length / 2)) << length;
        EXPECT_THAT(journal, IsEmpty());
    }
}

TEST_F(PointerTest, APressThatFollowsUpAClickOnWhatIsGoneStillDrags) {
    SceneObject& house = House("house", 0);
    player.TapAt(Middle);
    house.SetActive(false); // as a popup that the click closed
    // The same spot as the tap, but the house is no longer there to be hit. The press has to find
    // World afresh, not the object the click went to; the journal therefore gains nothing.
    player.Press(Middle);
    player.MoveTo(Middle + Vec2(60, 0));
    player.Release();
    Vec2 panned{};
    for (const PinchEventData& pinch : view.pinches) panned += pinch.Delta;
    EXPECT_EQ(panned, Vec2(60, 0));
    EXPECT_THAT(journal, ElementsAre("down house", "up house", "click house"));
}

TEST_F(PointerTest, TwoFingersLiftedTogetherEndOnePinch) {
    player.Pinch(Middle, 80, 400, 0.16f);
    EXPECT_EQ(view.begins.size(), 1U);
    EXPECT_EQ(view.ends.size(), 1U);
    // The distance grows from 80 to 400 in eight frames of 40. The first of them, up to 120,
    // starts the pinch, so the zoom is counted from 120 and not from 80.
    EXPECT_NEAR(view.scale, 400.0f / 120, 1e-3f);
}

TEST_F(PointerTest, AWheelNotchIsAShortPinchAboutTheCursor) {
    player.Wheel({200, 100}, 1);
    EXPECT_EQ(view.begins.size(), 1U);
    EXPECT_NEAR(view.scale, 1.1f, 1e-4f);
    for (const PinchEventData& pinch : view.pinches) {
        EXPECT_EQ(pinch.Center, Vec2(200, 100));
        EXPECT_EQ(pinch.Delta, Vec2(0));
    }
    ASSERT_EQ(view.ends.size(), 1U);
    EXPECT_EQ(view.ends[0].Velocity, Vec2(0));

    // Two notches back and, a frame later, one forward make one notch back in total: 1.1 / 1.1 =
    // 1. The second turn joins the pinch that is under way, so there is one more end and not two.
    Input::QueueWheel({200, 100}, -2);
    player.Step();
    player.Wheel({200, 100}, 1);
    EXPECT_NEAR(view.scale, 1, 1e-4f);
    EXPECT_EQ(view.ends.size(), 2U);
}

TEST_F(PointerTest, HeldKeysPanWhatAPinchInTheMiddleWouldAtAShareOfTheScreenEachSecond) {
    // The land moves against the view: right moves it left. Diagonals are no faster.
    const float full = MultiTouchInputModule::KeyPanScreensPerSecond;
    // Each axis gets about 0.707 of the speed, so that the two together have length 1 before they
    // are scaled to the screen.
    const float side = std::sqrt(0.5f);
    const std::vector<std::pair<std::vector<KeyCode>, Vec2>> cases{
        {{KeyCode::Right}, {-1, 0}},
        {{KeyCode::D}, {-1, 0}},
        {{KeyCode::Left}, {1, 0}},
        {{KeyCode::A}, {1, 0}},
        {{KeyCode::Up}, {0, -1}},
        {{KeyCode::W}, {0, -1}},
        {{KeyCode::Down}, {0, 1}},
        {{KeyCode::S}, {0, 1}},
        {{KeyCode::Up, KeyCode::Left}, {side, -side}},
        {{KeyCode::Left, KeyCode::Right}, {0, 0}},
    };
    for (const auto& [keys, way] : cases) {
        view.begins.clear();
        view.pinches.clear();
        view.ends.clear();
        player.HoldKeys(keys, 1);
        Vec2 panned{};
        for (const PinchEventData& pinch : view.pinches) {
            panned += pinch.Delta;
            EXPECT_EQ(pinch.ScaleDelta, 1);
        }
        // Less the short ramp up to full speed.
        const Vec2 expected = way * Vec2(1280, 720) * full * (1 - MultiTouchInputModule::KeyPanRampSeconds / 2);
        EXPECT_NEAR(panned.x, expected.x, 30) << int(keys[0]);
        EXPECT_NEAR(panned.y, expected.y, 20) << int(keys[0]);
        // Opposite keys cancel out. The distance has been checked by now, and whether such a press
        // begins a pinch at all is left open.
        if (way == Vec2(0)) continue;
        ASSERT_EQ(view.begins.size(), 1U);
        EXPECT_EQ(view.begins[0].Center, Middle);
        ASSERT_EQ(view.ends.size(), 1U);
        EXPECT_EQ(view.ends[0].Velocity, Vec2(0)) << "it stops where the key is let go";
    }
    // A press too short for a frame still moves the view a little.
    view.pinches.clear();
    player.PressKey(KeyCode::Left);
    ASSERT_EQ(view.pinches.size(), 1U);
    EXPECT_GT(view.pinches[0].Delta.x, 0);
}

TEST_F(PointerTest, PlusAndMinusZoomAboutTheMiddleAsAWheelNotchDoes) {
    player.PressKey(KeyCode::Plus);
    player.Wait(0.5f);
    EXPECT_NEAR(view.scale, 1.1f, 1e-4f);
    for (const PinchEventData& pinch : view.pinches) EXPECT_EQ(pinch.Center, Middle);
    // Two presses in a row run into one pinch, which is why there are two ends for three presses:
    // 1.1 / (1.1 * 1.1) = 1 / 1.1. The waits give the zoom time to finish.
    player.PressKey(KeyCode::Minus);
    player.PressKey(KeyCode::Minus);
    player.Wait(0.5f);
    EXPECT_NEAR(view.scale, 1 / 1.1f, 1e-4f);
    EXPECT_EQ(view.ends.size(), 2U);
    EXPECT_THAT(journal, IsEmpty());
}

TEST_F(PointerTest, KeysLeaveAlonePanelsTheFieldThatTakesThemAndWhatAFingerDrags) {
    // Small, but it covers the middle of the screen, and that is the point the keys act on.
    SceneObject& panel = Area(screen, "panel", Middle - 10.0f, {20, 20});
    player.HoldKeys({KeyCode::Right}, 0.2f);
    player.PressKey(KeyCode::Plus);
    player.Wait(0.5f);
    EXPECT_THAT(view.pinches, IsEmpty()) << "a panel over the middle of the screen";
    panel.SetActive(false);

    // World is no text field; having anything selected is enough here to keep the keys from
    // panning. The selection is cleared again so that the finger alone is the reason in the last
    // part.
    EventSystem::Current().Select(&world);
    player.HoldKeys({KeyCode::Right}, 0.2f);
    EXPECT_THAT(view.pinches, IsEmpty()) << "a field has the keyboard";
    EventSystem::Current().Select(nullptr);

    player.Press(Middle);
    player.MoveTo(Middle + Vec2(40, 0));
    player.HoldKeys({KeyCode::Right}, 0.2f);
    player.Release();
    Vec2 panned{};
    for (const PinchEventData& pinch : view.pinches) panned += pinch.Delta;
    // The 40 pixels of the finger and nothing from the key, although it was held during the drag.
    EXPECT_EQ(panned, Vec2(40, 0));
}

TEST_F(PointerTest, TheOtherMouseButtonsDragButNeverPressOrClick) {
    House("house", 0);
    for (const int finger : {Input::RightMouseFingerId, Input::MiddleMouseFingerId}) {
        view.pinches.clear();
        player.Drag(Middle, Middle + Vec2(-90, 30), 0.2f, finger);
        Vec2 panned{};
        for (const PinchEventData& pinch : view.pinches) panned += pinch.Delta;
        EXPECT_EQ(panned, Vec2(-90, 30)) << finger;
        // Down and up at one spot, which would be a click for a finger. The tap at the end shows
        // that the house could be reached all along.
        Input::QueueTouchDown(finger, Middle);
        Input::QueueTouchUp(finger, Middle);
        player.Step(2);
    }
    EXPECT_THAT(journal, IsEmpty());
    player.TapAt(Middle);
    EXPECT_THAT(journal, ElementsAre("down house", "up house", "click house"));
}

TEST_F(PointerTest, AnObjectThatAppearsUnderARestingFingerCanTakeItOver) {
    House("house", 0);
    player.Press(Middle);
    const auto& preview = House("preview", 1).Add<Grabber>();
    // The finger does not move in this frame, so the enter has to come from the preview having
    // appeared in front of the house. It must arrive before the move, or the drag would start on
    // World.
    player.Step();
    player.MoveTo(Middle + Vec2(200, 0));
    player.Release();
    EXPECT_EQ(preview.draggedTo, Middle + Vec2(200, 0));
    EXPECT_THAT(view.pinches, IsEmpty());
}

TEST_F(PointerTest, AnObjectDestroyedUnderTheFingerHearsNoMore) {
    SceneObject& house = House("house", 0);
    player.Press(Middle);
    house.Destroy();
    // A frame passes with the finger still down on an object that is gone. The release after it
    // must send neither an up nor a click.
    player.Step();
    player.Release();
    EXPECT_THAT(journal, ElementsAre("down house"));
}

} // namespace
} // namespace Mevo
