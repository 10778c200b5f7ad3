#include "app/support/legibility.h"
#include "app/support/tutorial_hand.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/island/island.h"
#include "monetisation/sales/iap_sales.h"
#include "platform/device/device_locale.h"
#include "tutorials/island_tutorials.h"
#include "tutorials/tutorial_director.h"
#include "ui/popups/popup.h"
#include "ui/tutorials/guidance_views.h"
#include "world/grid/grid_view.h"
#include "world/tools/builder_view.h"
#include "world/tools/building_preview_view.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

/// What a world object draws, on the screen.
std::optional<Rect> Drawn(const SceneObject& object) {
    std::optional<Rect> world;
    for (const Renderer* renderer : object.GetAllInChildren<Renderer>())
        if (renderer->IsActiveAndEnabled()) world = world ? world->Union(renderer->Bounds()) : renderer->Bounds();
    if (!world) return std::nullopt;
    return Upright({Camera::Main()->WorldToScreenPoint(world->min), Camera::Main()->WorldToScreenPoint(world->max)});
}

/// The guidance of the tutorials and the interface around it, measured at a window shape.
class Guidance : public LegibilityTest {
protected:
    Guidance() { withTutorials = true; }

    void ProvideServices() override {
        if (!locale.empty()) Engine::Provide<IDeviceLocale>(std::make_shared<NamedLocale>(locale));
        if (startInTheShape) player.Resize(shape.width, shape.height);
    }

    Shape shape{1280, 720};
    /// The device's, where not the one the game starts in.
    std::string locale;
    /// Rather than resizing the window once the town shows.
    bool startInTheShape = false;

    TutorialDirector& Director() const { return TheGame().TutorialDirector(); }

    std::string Now() const {
        const auto& current = Director().CurrentTutorial();
        return current ? fmt::format("tutorial {} step {:02}", int(current->Type()), current->StepAsInteger())
                       : std::string("no tutorial");
    }

    static Rect Window() { return {{0, 0}, Vec2(Screen::Size())}; }

    /// The popup on top, if one is shown.
    const Popup* TopPopup() const {
        const PopupRequestPtr request = Popups().CurrentRequest();
        if (!request) return nullptr;
        for (SceneObject* root : Scenes::AllRoots())
            for (const Popup* popup : root->GetAllInChildren<Popup>())
                if (popup->IsActiveAndEnabled() && popup->IsShowingRequest(request)) return popup;
        return nullptr;
    }

    struct Shown {
        std::string what;
        Rect area;
    };

    /// What the player is to read and tap now: what the hand points at, the hole of the mask, and the buttons,
    /// texts and the level's medal of the popup on top.
    std::vector<Shown> Vital() const {
        std::vector<Shown> vital;
        const auto* pointer = Scenes::FindComponent<TutorialPointerView>();
        if (pointer && pointer->IsActiveAndEnabled() && pointer->Target())
            vital.push_back({"the target", Upright(*pointer->Target())});
        const auto* mask = Scenes::FindComponent<TutorialMaskView>();
        if (mask && mask->Hole()) vital.push_back({"the hole", Upright(*mask->Hole())});
        const Popup* popup = TopPopup();
        if (!popup) return vital;
        for (const Button* button : popup->Object().GetAllInChildren<Button>())
            if (const auto area = InView(button->Object()); area && button->IsActiveAndEnabled())
                vital.push_back({button->Object().Path(), *area});
        for (const Text* text : popup->Object().GetAllInChildren<Text>())
            if (const auto area = InView(text->Object());
                area && text->IsActiveAndEnabled() && !text->GetText().empty())
                vital.push_back({text->Object().Path(), *area});
        if (const SceneObject* medal = popup->Object().Find("Medal");
            const SceneObject* level = medal ? medal->Find("Level") : nullptr)
            vital.push_back({level->Path(), OnScreen(*level)});
        // The buildings that a new level brings.
        if (const SceneObject* brought = popup->Object().Find("Buildings"); brought && brought->IsActiveInHierarchy())
            for (const auto& card : brought->Children())
                if (const auto area = InView(*card)) vital.push_back({card->Path(), *area});
        return vital;
    }

    /// The building that the step speaks of in the town, drawn where the camera is bound.
    std::optional<Shown> NamedBuilding() const {
        const Building* named = nullptr;
        const auto& current = Director().CurrentTutorial();
        if (const auto* speedup = dynamic_cast<const SpeedupTutorial*>(current.get()))
            named = &speedup->Building();
        else if (const auto* roads = dynamic_cast<const RoadsTutorial*>(current.get()))
            named = &roads->Building();
        else if (const auto* upgrade = dynamic_cast<const UpgradeTutorial*>(current.get()))
            named = &upgrade->Building();
        const SceneObject* view = named ? Scenes::FindComponent<GridView>()->GetGridObjectView(*named) : nullptr;
        if (!view || TopPopup()) return std::nullopt;
        const auto drawn = Drawn(*view);
        if (!drawn) return std::nullopt;
        return Shown{"the building it speaks of", drawn->Intersection(Window())};
    }

    /// What a list shows of it.
    static std::optional<Rect> InView(const SceneObject& object) {
        Rect area = OnScreen(object);
        if (const ScrollRect* const list = object.GetInParents<ScrollRect>())
            area = area.Intersection(Upright(list->Viewport().WorldRect()));
        if (area.IsEmpty()) return std::nullopt;
        return area;
    }

    /// Skip, the bubble and the advisor leave in sight what the player is to read and tap, within the window; the
    /// hand leaves its target to be seen.
    void ExpectGuidanceInTheClear() {
        SCOPED_TRACE(Now());
        auto vital = Vital();
        if (const auto named = NamedBuilding(); named && !named->area.IsEmpty()) vital.push_back(*named);
        // A popup that the step speaks of shows the rows that it speaks of, scrolled to them where it must.
        if (const Popup* popup = TopPopup())
            for (const char* asked : {"UpgradeCost", "Buildings"})
                for (const SceneObject* row = popup->Object().Find(asked); row && row->IsActiveInHierarchy();
                     row = nullptr) {
                    const auto shown = InView(*row);
                    EXPECT_TRUE(shown && shown->Size().y >= OnScreen(*row).Size().y - 1) << asked << " scrolled away";
                }
        std::vector<std::pair<std::string, Rect>> covers;
        if (const SceneObject* quit = FindAnywhere("QuitTutorial"); quit && quit->IsActiveInHierarchy())
            covers.emplace_back("Skip", OnScreen(*quit));
        if (const SceneObject* balloon = FindAnywhere("TutorialBalloon"); balloon && balloon->IsActiveInHierarchy())
            covers.emplace_back("the text balloon", OnScreen(*balloon->Find("Balloon")));
        // Skip keeps off the display's buttons too, wherever they show.
        if (const SceneObject* quit = FindAnywhere("QuitTutorial"); quit && quit->IsActiveInHierarchy())
            for (const Button* button : FindAnywhere("HUD")->GetAllInChildren<Button>())
                EXPECT_FALSE(OnScreen(*quit).Grown(-2).Overlaps(OnScreen(button->Object())))
                    << "Skip covers " << button->Object().Path();
        if (const auto* advisor = Scenes::FindComponent<TutorialCityAdvisorView>();
            advisor && advisor->IsActiveAndEnabled())
            for (const char* part : {"Portrait", "SpeechBalloon"})
                if (const SceneObject* shown = advisor->Object().Find(part); shown->IsActiveInHierarchy())
                    covers.emplace_back(part, OnScreen(*shown));
        for (const auto& [name, own] : covers) {
            EXPECT_TRUE(Within(own, Window())) << name << " leaves the window: " << Describe(own);
            for (const Shown& shown : vital)
                EXPECT_FALSE(own.Grown(-2).Overlaps(shown.area)) << name << " covers " << shown.what;
        }
        const auto* pointer = Scenes::FindComponent<TutorialPointerView>();
        if (pointer && pointer->IsActiveAndEnabled() && pointer->Target()) {
            const Rect target = Upright(*pointer->Target());
            EXPECT_TRUE(Within(target, Window())) << "the target leaves the window: " << Describe(target);
            ExpectTheHandBesideWhatItPointsAt(target, *pointer->Object().Find("Hand"));
            EXPECT_TRUE(target.Contains(Vec2(pointer->Object().Position()))) << "the fingertip misses the target";
            // A tap where the hand lies reaches no other button.
            const Popup* popup = TopPopup();
            for (const Button* button : (popup ? &popup->Object() : FindAnywhere("HUD"))->GetAllInChildren<Button>())
                if (const Rect other = OnScreen(button->Object()); !other.Overlaps(target.Grown(-1)))
                    EXPECT_LE(CoveredByTheHand(*pointer->Object().Find("Hand"), other), 0.25f)
                        << "the hand lies on " << button->Object().Path();
        }
        // Whatever guides a step that waits for a tap on something shows a hand there.
        const bool guided = player.Sees("TutorialAdvisor") || player.Sees("TutorialBalloon") ||
                            player.Sees("TutorialMask") || (pointer && pointer->IsActiveAndEnabled());
        if (guided && !player.CanTap("ClickHandler")) {
            ASSERT_TRUE(pointer && pointer->IsActiveAndEnabled()) << "no hand";
            EXPECT_TRUE(Within(Rect::FromCentre(Vec2(pointer->Object().Position()), Vec2(2)), Window()))
                << "the hand points from off the window";
        }
    }

    /// How much of the box the hand's picture covers, from 0 to 1: it is turned, so its bounds would say too much.
    static float CoveredByTheHand(const SceneObject& hand, const Rect& box) {
        const Affine toHand = hand.LocalToWorld().Inverse();
        const Rect picture = RectTransform::Of(const_cast<SceneObject&>(hand)).LocalRect();
        const Rect drawn = Rect::FromCentre(picture.Centre(), picture.Size() * 0.8f);
        constexpr int Samples = 12;
        int inside = 0;
        for (int x = 0; x < Samples; ++x)
            for (int y = 0; y < Samples; ++y)
                inside += drawn.Contains(toHand.Apply(box.min + box.Size() * (Vec2(x, y) + 0.5f) / float(Samples)));
        return float(inside) / (Samples * Samples);
    }

    /// It leaves the texts and most of each icon of the target in sight, though it may lie on a card's picture.
    void ExpectTheHandBesideWhatItPointsAt(const Rect& target, const SceneObject& hand) const {
        const Popup* popup = TopPopup();
        for (const SceneObject* root : {popup ? &popup->Object() : FindAnywhere("HUD")}) {
            for (const Text* text : root->GetAllInChildren<Text>()) {
                const Rect box = OnScreen(text->Object());
                if (!text->GetText().empty() && target.Contains(box.Centre()))
                    // A text's box is wider than its words.
                    EXPECT_LE(CoveredByTheHand(hand, box), 0.2f) << "the hand covers \"" << text->GetText() << "\"";
            }
            for (const Image* image : root->GetAllInChildren<Image>()) {
                const SceneObject& icon = image->Object();
                const Rect box = OnScreen(icon);
                if (icon.Name() != "Icon" || !target.Contains(box.Centre()) ||
                    icon.Path().find("PictureWell") != std::string::npos)
                    continue;
                EXPECT_LE(CoveredByTheHand(hand, box), 1 / 3.0f) << "the hand covers " << icon.Path();
            }
        }
    }

    /// The building being placed and its footprint lie in the window above the bar, clear of the guidance.
    void ExpectThePreviewInTheClear() {
        const auto* builder = Scenes::FindComponent<BuilderView>();
        const BuildingPreviewView* preview = builder ? builder->PreviewBuilding() : nullptr;
        const SceneObject* bar = FindAnywhere("BuildConfirmPopup");
        if (!preview || !bar || !bar->IsActiveInHierarchy()) return;
        SCOPED_TRACE(Now());
        Rect free = Window();
        free.min.y = OnScreen(*bar->Find("Bar")).max.y;
        const GridView& grid = *Scenes::FindComponent<GridView>();
        const GridArea area = preview->Area();
        std::optional<Rect> footprint;
        for (const GridPoint corner : {GridPoint(area.Index), GridPoint(area.Index) + GridPoint(area.Size.U, 0),
                                       GridPoint(area.Index) + GridPoint(0, area.Size.V),
                                       GridPoint(area.Index) + GridPoint(area.Size.U, area.Size.V)}) {
            const Vec2 point = Camera::Main()->WorldToScreenPoint(grid.GridPointToWorldVector(corner));
            footprint = footprint ? footprint->Union({point, point}) : Rect{point, point};
        }
        const Rect drawn = Drawn(preview->Object()).value();
        for (const auto& [what, rect] : {std::pair("the footprint", *footprint), {"the building", drawn}}) {
            EXPECT_TRUE(Within(rect, free)) << what << " " << Describe(rect) << " leaves " << Describe(free);
            for (const char* guidance : {"QuitTutorial", "TutorialAdvisor/Portrait", "TutorialAdvisor/SpeechBalloon"})
                if (const SceneObject* cover = player.Sees(guidance) ? &player.Find(guidance) : nullptr)
                    EXPECT_FALSE(OnScreen(*cover).Grown(-2).Overlaps(rect)) << guidance << " covers " << what;
        }
    }

    /// Follows every step to the end of the tutorials.
    void FollowToTheEnd() {
        for (int taps = 0; !Director().CompletedAllTutorials(); ++taps) {
            ASSERT_LT(taps, 80) << "stuck in " << Now();
            Follow();
        }
    }

    void Follow() {
        player.Wait(1.2f);
        ExpectGuidanceInTheClear();
        ExpectThePreviewInTheClear();
        player.Screenshot(fmt::format("guidance-{}{}{}-{}", Named(shape), locale.empty() ? "" : "-", locale, Now()));
        TapWhereTheTutorialLeads(player, Window().Centre());
    }
};

class GuidanceShapes : public Guidance, public WithParamInterface<Shape> {
protected:
    GuidanceShapes() { shape = GetParam(); }
};

/// In the smallest window, in the languages whose words run longest or from right to left.
class GuidanceLanguages : public Guidance, public WithParamInterface<const char*> {
protected:
    GuidanceLanguages() {
        shape = {640, 480};
        locale = GetParam();
        startInTheShape = true;
    }
};

TEST_P(GuidanceShapes, LeavesInSightWhatEveryTutorialStepAsksFor) {
    Play();
    player.Resize(shape.width, shape.height);
    FollowToTheEnd();
}

TEST_P(GuidanceShapes, LeaveInSightWhatEveryStepAsksForInAWindowOpenedInThatShape) {
    startInTheShape = true;
    Play();
    FollowToTheEnd();
}

TEST_P(GuidanceLanguages, LeaveInSightWhatEveryStepAsksFor) {
    Play();
    FollowToTheEnd();
}

TEST_P(GuidanceShapes, KeepTheBuildingBeingPlacedInSight) {
    withTutorials = false;
    Play();
    player.Resize(shape.width, shape.height);
    player.Tap("ShopButton");
    player.Tap("ShopPopup/Residential");
    player.Tap("BuildingsShopPopup/cottage");
    player.Tap("PreviewBuildingInfoPopup/Build");
    player.Wait(1.2f);
    player.Screenshot(fmt::format("placing-{}", Named(shape)));
    ExpectThePreviewInTheClear();
    player.Tap("BuildConfirmPopup/Flip");
    player.Wait(1.2f);
    ExpectThePreviewInTheClear();
}

/// The heads-up display around the town, with every offer shown.
class HeadsUpShapes : public GuidanceShapes {
protected:
    HeadsUpShapes() { withTutorials = false; }

    /// The town in this shape while a sale of the kind runs.
    void PlayDuring(IAPSaleType sale, std::string_view shot) {
        Play();
        TheGame().IAPSales().StartManualSale(sale, 600);
        player.Resize(shape.width, shape.height);
        player.Wait(1);
        player.Screenshot(fmt::format("{}-{}", shot, Named(shape)));
    }
};

TEST_P(HeadsUpShapes, KeepEveryButtonAndOfferInTheWindowAndTheTownInSight) {
    PlayDuring(IAPSaleType::StarterDealsGoldAndCash, "hud-offers");
    // Each with the button that it belongs to: the offers, what hangs from the deals, and the shop's count.
    struct Part {
        std::string name, owner;
        Rect area;
    };
    std::vector<Part> parts;
    for (const char* offer : {"PacksButton", "GoldDealButton", "CashDealButton", "VideoButton"}) {
        ASSERT_TRUE(player.Sees(offer)) << offer;
        parts.push_back({offer, offer, OnScreen(player.Find(offer))});
    }
    for (const char* deal : {"GoldDealButton", "CashDealButton"})
        parts.push_back({fmt::format("{}/Timer", deal), deal, OnScreen(player.Find(fmt::format("{}/Timer", deal)))});
    parts.push_back({"ShopBadge", "ShopButton", OnScreen(player.Find("ShopBadge"))});
    for (std::size_t one = 0; one < parts.size(); ++one)
        for (std::size_t other = one + 1; other < parts.size(); ++other)
            if (parts[one].owner != parts[other].owner)
                EXPECT_FALSE(parts[one].area.Grown(-1).Overlaps(parts[other].area))
                    << parts[one].name << " and " << parts[other].name;
    const auto buttons = FindAnywhere("HUD")->GetAllInChildren<Button>();
    for (const Button* button : buttons) {
        const Rect own = OnScreen(button->Object());
        EXPECT_TRUE(Within(own, Window())) << button->Object().Path() << " leaves the window";
        for (const Part& part : parts)
            if (button->Object().Path().find(part.owner) == std::string::npos)
                EXPECT_FALSE(part.area.Grown(-1).Overlaps(own)) << part.name << " lies on " << button->Object().Path();
    }
    // The town as it first shows stays in sight: at most a tenth of its buildings and roads lie under the buttons
    // around it.
    const GridView& grid = *Scenes::FindComponent<GridView>();
    std::vector<Rect> town;
    const auto take = [&](const IGridObject& object) {
        const SceneObject* view = grid.GetGridObjectView(object);
        if (const auto area = view ? Drawn(*view) : std::nullopt) town.push_back(area->Intersection(Window()));
    };
    for (const auto& building : TheGame().Island().Buildings()) take(*building);
    for (const auto& road : TheGame().Island().Roads()) take(*road);
    // Sampled, so that what lies on one another counts once.
    constexpr float Step = 4;
    int drawn = 0, hidden = 0;
    for (float x = Step / 2; x < Window().max.x; x += Step)
        for (float y = Step / 2; y < Window().max.y; y += Step) {
            const Vec2 point(x, y);
            if (std::ranges::none_of(town, [&](const Rect& area) { return area.Contains(point); })) continue;
            ++drawn;
            hidden += std::ranges::any_of(buttons, [&](const Button* button) {
                return button->IsActiveAndEnabled() && OnScreen(button->Object()).Contains(point);
            });
        }
    ASSERT_GT(drawn, 0);
    const float share = float(hidden) / float(drawn);
    EXPECT_LE(share, 0.1f) << "the buttons hide " << share << " of the town";
}

TEST_P(HeadsUpShapes, ShowThePacksOnSaleWithTheirBannerAndTimerInTheClear) {
    PlayDuring(IAPSaleType::Gold, "hud-sale");
    ASSERT_TRUE(player.Sees("PacksButton/Sale"));
    const SceneObject& sale = player.Find("PacksButton/Sale");
    for (const Image* part : sale.GetAllInChildren<Image>()) {
        const Rect own = OnScreen(part->Object());
        EXPECT_TRUE(Within(own, Window())) << part->Object().Path() << " leaves the window";
        for (const Button* button : FindAnywhere("HUD")->GetAllInChildren<Button>())
            if (button->Object().Name() != "PacksButton" && button->IsActiveAndEnabled())
                EXPECT_FALSE(own.Grown(-1).Overlaps(OnScreen(button->Object())))
                    << part->Object().Path() << " lies on " << button->Object().Path();
    }
}

/// From the smallest window to the largest screens, and upright.
constexpr Shape GuidedShapes[] = {{640, 480}, {1280, 720}, {1920, 1080}, {3840, 2160}, {720, 1280}};

INSTANTIATE_TEST_SUITE_P(, GuidanceShapes, ValuesIn(GuidedShapes),
                         [](const auto& shape) { return Named(shape.param); });

INSTANTIATE_TEST_SUITE_P(, GuidanceLanguages, Values("de_DE", "ar_SA"),
                         [](const auto& locale) { return std::string(locale.param); });

/// Those, and the shapes between them where the offers are about to need two columns.
constexpr Shape HeadsUpAt[] = {{640, 480}, {1280, 720}, {1920, 1080}, {3840, 2160}, {720, 1280},
                               {800, 600}, {1000, 680}, {1100, 640},  {1280, 600}};

INSTANTIATE_TEST_SUITE_P(, HeadsUpShapes, ValuesIn(HeadsUpAt), [](const auto& shape) { return Named(shape.param); });

} // namespace
} // namespace Mevo
