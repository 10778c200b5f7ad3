#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/support/engine_test.h"
#include "engine/support/player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "localization/localization.h"
#include "widgets/assets/sprite_collections.h"
#include "world/overlays/overlay_icon_manager.h"
#include "world/overlays/overlay_manager.h"
#include "world/overlays/overlay_pling.h"
#include "world/overlays/overlay_reward_icons.h"
#include "world/overlays/overlay_templates.h"

namespace Mevo {
namespace {

using enum OverlayIconType;

class Overlays : public EngineTest {
protected:
    Overlays() {
        Localization::SetCurrentCulture(Localization::AvailableCultures().front());
        root.Add<Camera>().SetOrthographicSize(300);
        AddSpriteCollections(root);
    }

    OverlayIconManager& AddHouse(std::string name, Vec2 position, int order = 0) {
        SceneObject& object = root.CreateChild(std::move(name));
        object.SetPosition(position);
        object.Add<SpriteRenderer>(Sprites::Find("cottage"), 0, order);
        return object.Add<OverlayIconManager>();
    }

    /// The icons in sight once all have come to rest.
    std::string Seen() {
        RunFor(0.5);
        std::string seen;
        for (const OverlayIcon* icon : manager.Object().GetAllInChildren<OverlayIcon>())
            if (icon->Object().LocalScale().x > 0.5f) seen += (seen.empty() ? "" : " ") + icon->Object().Name();
        return seen;
    }

    const SceneObject::List& Containers() const { return manager.Object().Children(); }

    /// The container that shows a house's icons.
    OverlayParent& Container(const OverlayIconManager& house) {
        return *manager.Object().Find("Overlay(" + house.Object().Name() + ")")->Get<OverlayParent>();
    }

    /// The area of one icon over the house, which is then taken far out of sight, leaving the view to others.
    Rect OneIconAndAway() {
        icons.SetIcon(NoRoad);
        Seen();
        const Rect area = *Container(icons).IconsArea();
        icons.Object().SetPosition({-5000, -5000});
        manager.UpdateOverlay(icons.Object());
        return area;
    }

    /// A camera of its own, so as to move apart from the world; the one enabled last is the one that the world is seen
    /// through.
    Camera& OwnCamera() { return SceneObject::Create("Camera").Add<Camera>(root.Get<Camera>()->OrthographicSize()); }

    /// An area of the world where the camera shows it on the screen.
    static Rect OnScreen(const Camera& camera, const Rect& world) {
        const Vec2 one = camera.WorldToScreenPoint(world.min), other = camera.WorldToScreenPoint(world.max);
        return Rect{glm::min(one, other), glm::max(one, other)};
    }

    SceneObject& root = SceneObject::Create("World");
    OverlayManager& manager = OverlayManager::Create(root, 5);
    OverlayIconManager& icons = AddHouse("House", {0, 0});
    Player player{*this};
};

TEST_F(Overlays, EachLayerShowsItsMostImportantIcon) {
    icons.SetIcon(NoRoad);
    icons.SetIcon(Demolish);
    icons.SetIcon(Upgrading);
    icons.SetIcon(TimerWithSpeedup, {}, 1);
    EXPECT_EQ(Seen(), "Demolish TimerWithSpeedup");
    EXPECT_TRUE(icons.IsShowingIcon(NoRoad));
    ASSERT_EQ(Containers().size(), 1u);
    EXPECT_EQ(Containers()[0]->Name(), "Overlay(House)");

    icons.RemoveIcon(Upgrading);
    icons.RemoveIcon(Demolish);
    EXPECT_EQ(Seen(), "NoRoad TimerWithSpeedup");
    EXPECT_TRUE(TakeLog(LogLevel::Warning).empty());

    EXPECT_EQ(icons.SetIcon(NoRoad), icons.GetIcon(NoRoad));
    icons.RemoveIcon(Profit);
    EXPECT_EQ(TakeLog(LogLevel::Warning).size(), 2u);
}

// Within a layer each of these stands above the next, whichever came first: the level, the timers and markers, a
// missing road and a profit, a lock, missing employees, and a road agent's balloon.
TEST_F(Overlays, TheHigherPriorityWinsItsLayerWhicheverCameFirst) {
    const std::pair<OverlayIconType, OverlayIconType> above[] = {
        {Level, Upgrading},    {Demolish, NoRoad},    {TimerWithSpeedup, Profit},     {NoRoad, Locked},
        {Profit, NoEmployees}, {Locked, NoEmployees}, {NoEmployees, RoadAgentBalloon}};
    for (const auto& [higher, lower] : above)
        for (const bool higherFirst : {true, false}) {
            SCOPED_TRACE(fmt::format("{} over {}", ToString(higher), ToString(lower)));
            icons.SetIcon(higherFirst ? higher : lower);
            icons.SetIcon(higherFirst ? lower : higher);
            EXPECT_EQ(Seen(), ToString(higher));
            icons.RemoveIcon(higher);
            icons.RemoveIcon(lower);
        }
}

TEST_F(Overlays, AnIconMadeWhileBuildingsAreHiddenAppearsWithThem) {
    icons.UpdateBuildingSpritesHidden(true);
    icons.SetIcon(Profit);
    icons.SetIcon(NoEmployees);
    EXPECT_EQ(Seen(), "NoEmployees");
    icons.UpdateBuildingSpritesHidden(false);
    EXPECT_EQ(Seen(), "Profit");
}

TEST_F(Overlays, StayAwayUntilEveryRequestIsReleased) {
    int taps = 0;
    icons.SetIcon(Locked, [&taps] { ++taps; });
    player.Tap("Locked");

    manager.DisableInteractionRequest(this);
    manager.DisableInteractionRequest(this);
    EXPECT_FALSE(player.CanTap("Locked"));
    AddHouse("Other", {200, 0}).SetIcon(NoRoad);
    manager.EnableInteractionRequest(this);
    EXPECT_EQ(Seen(), "");
    EXPECT_EQ(Containers()[0]->Get<CanvasGroup>()->Alpha(), 0);

    manager.EnableInteractionRequest(this);
    EXPECT_EQ(Seen(), "Locked NoRoad");

    // Released before the fade is due.
    manager.DisableInteractionRequest(this);
    Step();
    manager.EnableInteractionRequest(this);
    EXPECT_EQ(Seen(), "Locked NoRoad");
    player.Tap("Locked");
    EXPECT_EQ(taps, 2);
}

TEST_F(Overlays, FollowTheirObjectsAndStackLikeThem) {
    icons.SetIcon(NoRoad);
    OverlayIconManager& behind = AddHouse("Behind", {0, 50}, -10);
    behind.SetIcon(Locked);
    EXPECT_EQ(Seen(), "Locked NoRoad");

    auto& sprite = *behind.Object().Get<SpriteRenderer>();
    behind.Object().SetPosition({80, -50});
    sprite.SetSortingOrder(10);
    EXPECT_EQ(Seen(), "Locked NoRoad");
    manager.UpdateOverlay(behind.Object());
    EXPECT_EQ(Seen(), "NoRoad Locked");
    EXPECT_EQ(Containers()[1]->Position(), sprite.Bounds().Centre());

    behind.Object().SetActive(false);
    EXPECT_EQ(Seen(), "NoRoad");
}

TEST_F(Overlays, IconsThatWouldOverlapStandApartAsTheyComeGoAndMove) {
    icons.SetIcon(NoRoad);
    OverlayIconManager& behind = AddHouse("Behind", {0, 0}, -10);
    Seen();
    const auto nudge = [this] { return manager.Object().Find("Overlay(Behind)")->Get<OverlayParent>()->Nudge(); };

    // An icon that comes once all is at rest climbs above the one in front.
    behind.SetIcon(Locked);
    Seen();
    const Vec2 climbed = nudge();
    EXPECT_GT(climbed.y, 0);
    EXPECT_EQ(climbed.x, 0);

    // It comes down again once the one in front has gone, and climbs again when it is back.
    icons.RemoveIcon(NoRoad);
    Seen();
    EXPECT_EQ(nudge(), Vec2(0));
    icons.SetIcon(NoRoad);
    Seen();
    EXPECT_EQ(nudge(), climbed);

    // Or once the house in front has moved away, or been hidden.
    icons.Object().SetPosition({400, 0});
    manager.UpdateOverlay(icons.Object());
    Seen();
    EXPECT_EQ(nudge(), Vec2(0));
    icons.Object().SetPosition({0, 0});
    manager.UpdateOverlay(icons.Object());
    Seen();
    EXPECT_EQ(nudge(), climbed);
    icons.Object().SetActive(false);
    Seen();
    EXPECT_EQ(nudge(), Vec2(0));
}

// A crowd of houses, in piles and side by side across the town: however many there are and wherever they stand, each
// icon climbs above the first in front of it that it would overlap, and none ends on another.
TEST_F(Overlays, ACrowdOfIconsStandsApartEachAboveTheOneInFront) {
    icons.Object().SetPosition({-5000, -5000});
    std::vector<OverlayIconManager*> crowd;
    for (int pile = 0; pile < 10; ++pile) {
        // Piles far apart and close together, some half over another.
        const int column = pile % 4;
        const int row = pile / 4;
        const Vec2 at{static_cast<float>(column) * (pile < 8 ? 900.0f : 30.0f), static_cast<float>(row) * 2000.0f};
        for (int house = 0; house < (pile < 8 ? 5 : 3); ++house) {
            OverlayIconManager& each = AddHouse("Crowd" + std::to_string(crowd.size()), at, -house);
            each.SetIcon(pile % 2 == 0 ? NoRoad : Locked);
            crowd.push_back(&each);
        }
    }
    Seen();
    std::vector<Rect> shown;
    for (const OverlayIconManager* house : crowd) {
        const auto& container = *manager.Object().Find("Overlay(" + house->Object().Name() + ")")->Get<OverlayParent>();
        const Rect area = *container.IconsArea();
        EXPECT_EQ(container.Nudge().x, 0) << house->Object().Name();
        shown.push_back({area.min + container.Nudge(), area.max + container.Nudge()});
    }
    for (std::size_t one = 0; one < shown.size(); ++one)
        for (std::size_t other = one + 1; other < shown.size(); ++other)
            EXPECT_FALSE(shown[one].Overlaps(shown[other]))
                << crowd[one]->Object().Name() << " " << crowd[other]->Object().Name();
    // In the piles far from the rest, the house in front keeps its place and each behind it stands one step higher.
    for (int pile = 0; pile < 8; ++pile) {
        const float step = shown[pile * 5 + 1].min.y - shown[pile * 5].min.y;
        EXPECT_GT(step, shown[pile * 5].max.y - shown[pile * 5].min.y);
        for (int house = 0; house < 5; ++house)
            EXPECT_NEAR(shown[pile * 5 + house].min.y - shown[pile * 5].min.y, step * static_cast<float>(house), 1e-3f);
    }
    EXPECT_EQ(manager.Object().Find("Overlay(Crowd0)")->Get<OverlayParent>()->Nudge(), Vec2(0));
}

// Whatever an icon's place depends on, once it changes the icons are laid out again, however often it changes.
TEST_F(Overlays, AreLaidOutAgainWhenWhatTheyStandByChanges) {
    OverlayIcon& front = *icons.SetIcon(NoRoad);
    OverlayIconManager& behind = AddHouse("Behind", {0, 0}, -10);
    Seen();
    behind.SetIcon(Locked);
    Seen();
    const auto nudge = [this](const char* name) {
        return manager.Object().Find(std::string("Overlay(") + name + ")")->Get<OverlayParent>()->Nudge();
    };
    const Vec2 climbed = nudge("Behind");
    ASSERT_GT(climbed.y, 0);
    const auto moveHouse = [this](OverlayIconManager& house, Vec2 to) {
        house.Object().SetPosition(to);
        manager.UpdateOverlay(house.Object());
    };
    auto& frontIcon = RectTransform::Of(front.Object());
    const Vec2 frontSize = frontIcon.Size(), frontAt = front.Object().LocalPosition();
    auto& behindSprite = *behind.Object().Get<SpriteRenderer>();
    // What the house behind is nudged by after each change, and whether the other climbs instead.
    const struct {
        const char* change;
        std::function<void()> make;
        Vec2 behindNudge;
        bool frontClimbs;
    } changes[] = {
        {"the icon in front moves within its container",
         [&] { front.Object().SetLocalPosition(frontAt + Vec2(400, 0)); },
         {}},
        {"and back", [&] { front.Object().SetLocalPosition(frontAt); }, climbed},
        {"the icon in front shrinks to nothing",
         [&] {
             frontIcon.SetSize({0, 0});
         },
         {}},
        {"and grows again", [&] { frontIcon.SetSize(frontSize); }, climbed},
        {"the climbed house moves away",
         [&] {
             moveHouse(behind, {400, 0});
         },
         {}},
        {"and back",
         [&] {
             moveHouse(behind, {0, 0});
         },
         climbed},
        {"away again",
         [&] {
             moveHouse(behind, {-400, 0});
         },
         {}},
        {"and back again",
         [&] {
             moveHouse(behind, {0, 0});
         },
         climbed},
        {"the house behind comes in front",
         [&] {
             behindSprite.SetSortingOrder(10);
             manager.UpdateOverlay(behind.Object());
         },
         {},
         true},
        {"and goes behind again",
         [&] {
             behindSprite.SetSortingOrder(-10);
             manager.UpdateOverlay(behind.Object());
         },
         climbed},
        {"the icon behind is hidden", [&] { behind.GetIcon(Locked)->Object().SetActive(false); }, {}},
        {"and shown", [&] { behind.GetIcon(Locked)->Object().SetActive(true); }, climbed},
    };
    for (const auto& [change, make, behindNudge, frontClimbs] : changes) {
        SCOPED_TRACE(change);
        make();
        Seen();
        EXPECT_EQ(nudge("Behind"), behindNudge);
        EXPECT_EQ(nudge("House").y > 0, frontClimbs);
        EXPECT_EQ(nudge("House").x, 0);
    }
}

// An icon that would lie beneath the interface moves out from under it, and back once the view, the window or the
// interface no longer puts it there.
TEST_F(Overlays, StayOutFromUnderTheInterface) {
    icons.SetIcon(NoRoad);
    Seen();
    auto& container = Container(icons);
    Camera& camera = OwnCamera();
    const Rect shown = OnScreen(camera, *container.IconsArea());

    SceneObject& interface = SceneObject::Create("Interface");
    RectTransform& panel = RectTransform::Of(interface.CreateChild("Panel"));
    panel.SetSize(shown.Size() + Vec2(20));
    const auto placePanel = [&panel](Vec2 centre) { panel.Object().SetPosition(centre); };
    placePanel({100, 100});
    int asked = 0;
    manager.KeepClearOf(RectTransform::Of(interface), [&panel, &asked] {
        ++asked;
        return panel.Object().IsActiveInHierarchy() ? std::vector{panel.WorldRect()} : std::vector<Rect>{};
    });
    const auto underPanel = [&] {
        if (!panel.Object().IsActiveInHierarchy()) return false;
        const Rect area = *container.IconsArea();
        return OnScreen(camera, {area.min + container.Nudge(), area.max + container.Nudge()})
            .Overlaps(panel.WorldRect());
    };
    Seen();
    ASSERT_EQ(container.Nudge(), Vec2(0));
    // Nothing moved: the interface is not measured again.
    const int measured = asked;
    Seen();
    EXPECT_EQ(asked, measured);

    // Moves that bring the panel over the icon, each followed by one that takes it away.
    const Vec2 centre = shown.Centre();
    const Vec2 worldPerPixel = Vec2(2 * camera.OrthographicSize() / float(Screen::Height()));
    const struct {
        const char* change;
        std::function<void()> make;
        bool covers;
    } changes[] = {
        {"the panel moves over the icon", [&] { placePanel(centre); }, true},
        {"and away",
         [&] {
             placePanel({100, 100});
         },
         false},
        {"the view pans to put the icon under the panel",
         [&] { camera.Object().SetPosition((centre - Vec2(100, 100)) * worldPerPixel); }, true},
        {"and back",
         [&] {
             camera.Object().SetPosition({0, 0});
         },
         false},
        {"the window shrinks to half its size, which brings the icon to the panel",
         [&] {
             placePanel(centre / 2.0f);
             Screen::SetSize(Screen::Width() / 2, Screen::Height() / 2);
         },
         true},
        {"and grows back", [&] { Screen::SetSize(Screen::Width() * 2, Screen::Height() * 2); }, false},
        {"the panel is hidden over the icon",
         [&] {
             placePanel(centre);
             panel.Object().SetActive(false);
         },
         false},
        {"and shown", [&] { panel.Object().SetActive(true); }, true},
    };
    for (const auto& [change, make, covers] : changes) {
        SCOPED_TRACE(change);
        make();
        Seen();
        EXPECT_EQ(container.Nudge() != Vec2(0), covers);
        EXPECT_FALSE(underPanel());
    }
}

// A crowd spread over the screen, with a panel over its middle: each icon beneath the panel moves out from under it,
// and none ends on another, however many have moved before it.
TEST_F(Overlays, ACrowdMovesOutFromUnderTheInterfaceWithoutEndingOnAnother) {
    const Rect one = OneIconAndAway();
    const Vec2 size = one.max - one.min;
    Camera& camera = OwnCamera();
    // Seven by seven, a little more than an icon apart each way, around the middle of the view.
    constexpr int Side = 7;
    constexpr int Middle = Side / 2;
    std::vector<OverlayIconManager*> crowd;
    for (int row = 0; row < Side; ++row)
        for (int column = 0; column < Side; ++column) {
            const Vec2 at = Vec2(float(column - Middle), float(row - Middle)) * size * 1.3f;
            OverlayIconManager& each = AddHouse("Crowd" + std::to_string(crowd.size()), at, -row);
            each.SetIcon(column % 2 == 0 ? NoRoad : Locked);
            crowd.push_back(&each);
        }
    const auto container = [&](std::size_t index) { return &Container(*crowd[index]); };
    Seen();
    // Over the three by three icons in the middle.
    Rect middle = OnScreen(camera, *container(Side * (Middle - 1) + Middle - 1)->IconsArea());
    middle = middle.Union(OnScreen(camera, *container(Side * (Middle + 1) + Middle + 1)->IconsArea()));
    SceneObject& interface = SceneObject::Create("Interface");
    RectTransform& panel = RectTransform::Of(interface.CreateChild("Panel"));
    panel.SetSize(middle.Size());
    panel.Object().SetPosition(middle.Centre());
    manager.KeepClearOf(RectTransform::Of(interface), [&panel] { return std::vector{panel.WorldRect()}; });
    Seen();
    std::vector<Rect> shown;
    int moved = 0;
    for (std::size_t index = 0; index < crowd.size(); ++index) {
        const OverlayParent& each = *container(index);
        const Rect area = *each.IconsArea();
        moved += each.Nudge() != Vec2(0) ? 1 : 0;
        shown.push_back({area.min + each.Nudge(), area.max + each.Nudge()});
        EXPECT_FALSE(OnScreen(camera, shown.back()).Overlaps(panel.WorldRect())) << crowd[index]->Object().Name();
    }
    EXPECT_GE(moved, 9);
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(shown[a].Overlaps(shown[b])) << crowd[a]->Object().Name() << " " << crowd[b]->Object().Name();
}

// Piles of icons across the view, with a panel over part of it. A move of the view, the window or the panel keeps how
// the icons stacked and only moves them out from under the panel again; a change among the containers stacks them
// afresh. Either way each stands where a layout made afresh puts it, clear of the panel and of every other.
TEST_F(Overlays, AMoveOfTheViewAloneKeepsHowTheIconsStackedAndStandsThemAsAFreshLayoutWould) {
    const Rect one = OneIconAndAway();
    const Vec2 size = one.max - one.min;
    Camera& camera = OwnCamera();
    // Five by five piles of two, a little more than an icon apart each way.
    std::vector<OverlayIconManager*> crowd;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 5; ++column)
            for (int house = 0; house < 2; ++house) {
                const Vec2 at = Vec2(float(column - 2) * size.x * 1.4f, float(row - 2) * size.y * 3.0f);
                OverlayIconManager& each = AddHouse("Crowd" + std::to_string(crowd.size()), at, -row * 2 - house);
                each.SetIcon(house == 0 ? NoRoad : Locked);
                crowd.push_back(&each);
            }
    const auto container = [&](std::size_t index) { return &Container(*crowd[index]); };
    SceneObject& interface = SceneObject::Create("Interface");
    RectTransform& panel = RectTransform::Of(interface.CreateChild("Panel"));
    const Vec2 panelSize = OnScreen(camera, one).Size() * Vec2(3, 2);
    panel.SetSize(panelSize);
    panel.Object().SetPosition(Vec2(Screen::Size()) / 2.0f + Vec2(panelSize.x, 0));
    manager.KeepClearOf(RectTransform::Of(interface), [&panel] { return std::vector{panel.WorldRect()}; });
    Seen();

    const auto nudges = [&] {
        std::vector<Vec2> each;
        for (std::size_t index = 0; index < crowd.size(); ++index) each.push_back(container(index)->Nudge());
        return each;
    };
    // Stacked afresh: a container comes, far from every other, and goes again.
    int fresh = 0;
    const auto freshNudges = [&] {
        ++fresh;
        OverlayIconManager& far = AddHouse("Far" + std::to_string(fresh), Vec2(-20000.0f - 1000.0f * float(fresh), 0));
        far.SetIcon(Locked);
        Seen();
        std::vector<Vec2> each = nudges();
        far.Object().Destroy();
        Seen();
        return each;
    };
    const Vec2 step = size * 0.7f;
    const struct {
        const char* change;
        std::function<void()> make;
        bool stacksAfresh;
    } changes[] = {
        {"the view pans", [&] { camera.Object().SetPosition(step); }, false},
        {"and pans on", [&] { camera.Object().SetPosition(step * 2.0f); }, false},
        {"the view zooms in", [&] { camera.SetOrthographicSize(camera.OrthographicSize() * 0.8f); }, false},
        {"the window shrinks", [&] { Screen::SetSize(Screen::Width() * 3 / 4, Screen::Height() * 3 / 4); }, false},
        {"the panel moves", [&] { panel.Object().SetPosition(Vec2(Screen::Size()) / 2.0f); }, false},
        {"a house moves within the view",
         [&] {
             crowd[24]->Object().SetPosition(crowd[24]->Object().Position() + Vec2(size.x * 0.7f, 0));
             manager.UpdateOverlay(crowd[24]->Object());
         },
         true},
        {"and the view pans past it", [&] { camera.Object().SetPosition(-step); }, false},
        {"an icon comes beside another", [&] { crowd[13]->SetIcon(TimerWithSpeedup, {}, 1); }, true},
        {"an icon is hidden", [&] { crowd[20]->GetIcon(NoRoad)->Object().SetActive(false); }, true},
        {"a house goes in front of its pile",
         [&] {
             crowd[15]->Object().Get<SpriteRenderer>()->SetSortingOrder(10);
             manager.UpdateOverlay(crowd[15]->Object());
         },
         true},
        {"the view pans back",
         [&] {
             camera.Object().SetPosition({0, 0});
         },
         false},
    };
    int moved = 0;
    for (const auto& [change, make, stacksAfresh] : changes) {
        SCOPED_TRACE(change);
        const std::uint64_t stackings = manager.Stackings();
        make();
        Seen();
        EXPECT_EQ(manager.Stackings() > stackings, stacksAfresh);
        const std::vector<Vec2> kept = nudges();
        std::vector<Rect> shown;
        for (std::size_t index = 0; index < crowd.size(); ++index) {
            const OverlayParent& each = *container(index);
            const std::optional<Rect> area = each.IconsArea();
            if (!area) continue;
            shown.push_back({area->min + each.Nudge(), area->max + each.Nudge()});
            EXPECT_FALSE(OnScreen(camera, shown.back()).Overlaps(panel.WorldRect())) << crowd[index]->Object().Name();
            moved += each.Nudge().x != 0 ? 1 : 0;
        }
        for (std::size_t a = 0; a < shown.size(); ++a)
            for (std::size_t b = a + 1; b < shown.size(); ++b)
                EXPECT_FALSE(shown[a].Overlaps(shown[b])) << a << " " << b;
        const std::vector<Vec2> afresh = freshNudges();
        for (std::size_t index = 0; index < crowd.size(); ++index) {
            EXPECT_NEAR(kept[index].x, afresh[index].x, 1e-2f) << crowd[index]->Object().Name();
            EXPECT_NEAR(kept[index].y, afresh[index].y, 1e-2f) << crowd[index]->Object().Name();
        }
    }
    // The panel took icons out of their piles sideways, on the way.
    EXPECT_GT(moved, 0);
}

TEST_F(Overlays, AMovingIconTakesATapWhereItsHeadWasAMomentAgo) {
    // A round head 40 across that moves to the right by 10 each frame, on a canvas of its own.
    Canvas& canvas = SceneObject::Create("Canvas").Add<Canvas>();
    SceneObject& icon = canvas.Object().CreateChild("Icon");
    RectTransform& rect = RectTransform::Of(icon);
    rect.SetAnchors({0, 0});
    icon.Add<HeadTapArea>(&icon.Add<SightingTrail>());
    for (int frame = 0; frame < 6; ++frame) {
        rect.SetOffsets({100 + 10.0f * frame, 100}, {140 + 10.0f * frame, 140});
        Step();
    }
    // It now stands from 150 to 190; on its way back to where it was it takes the tap, and beyond that nothing does.
    for (const auto& [point, hit] : std::vector<std::pair<Vec2, const SceneObject*>>{
             {{170, 120}, &icon}, {{130, 120}, &icon}, {{125, 120}, &icon}, {{95, 120}, nullptr}, {{170, 60}, nullptr}})
        EXPECT_EQ(canvas.HitTest(point), hit) << point.x << ", " << point.y;
}

TEST_F(Overlays, LeaveNothingBehind) {
    auto& plings = icons.Object().Add<OverlayPlingManager>();
    const auto components = icons.Object().Components().size();
    plings.SpawnPling(OverlayPlingType::CashPling, Localization::Integer(25));
    RunFor(0.5);
    EXPECT_EQ(player.Read("CashPling"), "25");
    RunFor(1);
    EXPECT_TRUE(Containers().empty());
    EXPECT_EQ(icons.Object().Components().size(), components);

    // A popup that comes and goes does not bring back an icon on its way out.
    icons.SetIcon(NoRoad);
    icons.RemoveIcon(NoRoad);
    manager.DisableInteractionRequest(this);
    manager.EnableInteractionRequest(this);
    EXPECT_EQ(Seen(), "");
    EXPECT_TRUE(Containers().empty());

    for (const bool announced : {true, false}) {
        OverlayIconManager& doomed = AddHouse("Doomed", {0, 0});
        doomed.SetIcon(Locked);
        if (announced) manager.RemoveOverlay(doomed.Object());
        doomed.Object().Destroy();
        RunFor(0.5);
        EXPECT_TRUE(Containers().empty());
    }
}

} // namespace
} // namespace Mevo
