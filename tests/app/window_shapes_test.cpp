#include "app/support/game_test.h"
#include "app/support/tutorial_hand.h"
#include "engine/files/file_system.h"
#include "engine/files/resources.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/renderer.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/advisor/advisor_requests.h"
#include "game/buildings/building_requests.h"
#include "game/buildings/materials_requests.h"
#include "game/buildings/shop_requests.h"
#include "game/clock/timewarp_popup_request.h"
#include "game/economy/level_up_popup_request.h"
#include "game/economy/missing_currencies.h"
#include "game/economy/receive_currencies_popup_request.h"
#include "game/expansions/buy_expansion_popup_request.h"
#include "game/expansions/expander.h"
#include "game/island/island.h"
#include "game/rewards/reward_manager.h"
#include "game/rewards/reward_requests.h"
#include "game/roads/road_confirm_popup_request.h"
#include "localization/localization.h"
#include "monetisation/crosspromo/cross_promo_popup_request.h"
#include "monetisation/crosspromo/crosspromo_manager.h"
#include "monetisation/popup_requests.h"
#include "monetisation/sales/iap_sales.h"
#include "monetisation/sales/starter_deals.h"
#include "platform/device/device_locale.h"
#include "popups/generic_popup_request.h"
#include "properties/properties.h"
#include "services/support/loopback_server.h"
#include "session/settings_requests.h"
#include "tutorials/tutorial_director.h"
#include "ui/loading/loading_failure.h"
#include "ui/popups/popup.h"
#include "ui/shop/building_picture.h"
#include "ui/shop/missing_building_popup_request.h"
#include "ui/social/social_popups.h"
#include "ui/store/starter_deals_popup.h"
#include "ui/tutorials/guidance_views.h"
#include "widgets/theme/dialog_frame.h"
#include "world/camera/camera_operator_2d_view.h"
#include "world/grid/grid_view.h"
#include "world/overlays/overlay.h"
#include "world/overlays/overlay_icon.h"
#include "world/tools/builder_view.h"
#include "world/tools/building_preview_view.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

struct Shape {
    int width, height;
};

constexpr Shape Shapes[] = {{640, 480}, {720, 1280}, {1024, 768}, {1280, 720}, {1920, 1080}};

std::string Named(Shape shape) {
    return fmt::format("{}x{}", shape.width, shape.height);
}

/// The interface of the screen: its texts' sizes and its buttons' boxes, in pixels.
struct Measure {
    float smallestText = 1e9f;
    std::string smallestTextName;
    float smallestButton = 1e9f;
    std::string smallestButtonName;
};

Measure MeasureBeneath(std::string_view rootName) {
    Measure measure;
    for (SceneObject* root : Scenes::AllRoots()) {
        SceneObject* const under = root->Name() == rootName ? root : root->Find(rootName);
        if (!under || !under->IsActiveInHierarchy()) continue;
        for (const Text* text : under->GetAllInChildren<Text>()) {
            if (text->GetText().empty() || !text->IsActiveAndEnabled()) continue;
            const float pixels = text->Lines().FontSize() * glm::length(text->Object().LocalToWorld().y);
            if (pixels < measure.smallestText) {
                measure.smallestText = pixels;
                measure.smallestTextName = text->Object().Path() + " \"" + text->GetText() + "\"";
            }
        }
        for (const Button* button : under->GetAllInChildren<Button>()) {
            if (!button->IsActiveAndEnabled()) continue;
            const Vec2 size = glm::abs(button->Object().Get<RectTransform>()->WorldRect().Size());
            if (const float side = std::min(size.x, size.y); side < measure.smallestButton) {
                measure.smallestButton = side;
                measure.smallestButtonName = button->Object().Path();
            }
        }
    }
    return measure;
}

bool Within(const Rect& inner, const Rect& outer, float slack = 1) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

/// Whether a scroll list, or else the screen, shows the piece or can be scrolled to show it: a list shows what
/// lies across it within its view, and its view must be shown in turn.
bool Reachable(const SceneObject& piece, const Rect& bounds) {
    const ScrollRect* const list = piece.GetInParents<ScrollRect>();
    if (!list) return Within(bounds, {{0, 0}, Screen::Size()});
    const Rect view = list->Viewport().WorldRect();
    const int across = list->ScrollAxis() == Axis::Horizontal ? 1 : 0;
    // A dialog that does not scroll lets what sticks out of it show.
    const auto* const dialog = list->Object().Parent()->Get<DialogFrame>();
    const float slack = dialog && !dialog->Scrolls() ? 16 : 1;
    if (bounds.min[across] < view.min[across] - slack || bounds.max[across] > view.max[across] + slack) return false;
    return Reachable(*list->Object().Parent(), view);
}

/// The texts and buttons beneath the root that a player could not read or reach: off the screen, or out of their
/// list or dialog where no scrolling brings them.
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

class LegibilityTest : public GameTest {
protected:
    /// Texts at least 16 pixels high, targets at least 44 pixels across, nothing spilling, everything within
    /// reach, and the close button on the screen.
    void ExpectLegible(std::string_view rootName, Shape shape) {
        SCOPED_TRACE(Named(shape));
        const Measure measure = MeasureBeneath(rootName);
        EXPECT_GE(measure.smallestText, 16) << measure.smallestTextName;
        EXPECT_GE(measure.smallestButton, 44) << measure.smallestButtonName;
        EXPECT_THAT(player.SpillingTexts(), IsEmpty());
        EXPECT_THAT(OutOfReach(rootName), IsEmpty()) << "out of reach";
        if (const std::string close = fmt::format("{}/Close", rootName); player.Sees(close))
            EXPECT_TRUE(player.CanTap(close)) << close;
    }
};

class WindowShapes : public LegibilityTest, public WithParamInterface<Shape> {};

TEST_P(WindowShapes, TheHeadsUpDisplayIsLegibleAndTappable) {
    Play();
    const auto [width, height] = GetParam();
    player.Resize(width, height);
    RunFor(1);
    player.Screenshot(fmt::format("hud-{}x{}", width, height));
    const Measure hud = MeasureBeneath("HUD");
    EXPECT_GE(hud.smallestText, 16) << hud.smallestTextName;
    EXPECT_GE(hud.smallestButton, 44) << hud.smallestButtonName;
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
}

TEST_P(WindowShapes, TheWelcomeScreenAndTheFirstTutorialAreLegibleAndWithinReach) {
    withTutorials = true;
    Launch();
    player.Resize(GetParam().width, GetParam().height);
    RunFor(1);
    player.Screenshot(fmt::format("welcome-{}", Named(GetParam())));
    const Measure welcome = MeasureBeneath("WelcomeView");
    EXPECT_GE(welcome.smallestText, 16) << welcome.smallestTextName;
    EXPECT_GE(welcome.smallestButton, 44) << welcome.smallestButtonName;
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
    // The picture behind, a button that skips the intro, covers the window and may reach past it.
    EXPECT_THAT(OutOfReach("WelcomeView"), Each(EndsWith("/Backdrop"))) << Named(GetParam());

    player.Tap("PlayButton");
    WaitForScene();
    player.WaitFor("QuitTutorial");
    RunFor(1);
    player.Screenshot(fmt::format("tutorial-{}", Named(GetParam())));
    ExpectLegible("Tutorials", GetParam());
}

INSTANTIATE_TEST_SUITE_P(, WindowShapes, ValuesIn(Shapes), [](const auto& shape) { return Named(shape.param); });

/// Big enough for the largest screens that players have.
constexpr Shape Extremes[] = {{640, 480}, {720, 1280}, {3840, 2160}};

Rect Upright(const Rect& rect) {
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

/// What a world object draws, on the screen.
std::optional<Rect> Drawn(const SceneObject& object) {
    std::optional<Rect> world;
    for (const Renderer* renderer : object.GetAllInChildren<Renderer>())
        if (renderer->IsActiveAndEnabled()) world = world ? world->Union(renderer->Bounds()) : renderer->Bounds();
    if (!world) return std::nullopt;
    return Upright({Camera::Main()->WorldToScreenPoint(world->min), Camera::Main()->WorldToScreenPoint(world->max)});
}

/// The guidance of the tutorials and the interface around it, measured at a window shape.
class GuidanceShapes : public LegibilityTest, public WithParamInterface<Shape> {
protected:
    GuidanceShapes() { withTutorials = true; }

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
        /// What the advisor may lie on where the window leaves her no other room: a text of the popup, and its
        /// buttons while a tap anywhere goes on.
        bool words = false;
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
        // While a tap anywhere goes on, no button of the popup can be tapped.
        const bool tapToGoOn = player.CanTap("ClickHandler");
        for (const Button* button : popup->Object().GetAllInChildren<Button>())
            if (const auto area = InView(button->Object()); area && button->IsActiveAndEnabled())
                vital.push_back({button->Object().Path(), *area, tapToGoOn});
        for (const Text* text : popup->Object().GetAllInChildren<Text>())
            if (const auto area = InView(text->Object());
                area && text->IsActiveAndEnabled() && !text->GetText().empty())
                vital.push_back({text->Object().Path(), *area, true});
        if (const SceneObject* medal = popup->Object().Find("Medal");
            const SceneObject* level = medal ? medal->Find("Level") : nullptr)
            vital.push_back({level->Path(), OnScreen(*level)});
        return vital;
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
        const auto vital = Vital();
        std::vector<std::pair<std::string, Rect>> covers;
        if (const SceneObject* quit = FindAnywhere("QuitTutorial"); quit && quit->IsActiveInHierarchy())
            covers.emplace_back("Skip", OnScreen(*quit));
        if (const SceneObject* balloon = FindAnywhere("TutorialBalloon"); balloon && balloon->IsActiveInHierarchy())
            covers.emplace_back("the text balloon", OnScreen(*balloon->Find("Balloon")));
        const std::size_t advisorFrom = covers.size();
        if (const auto* advisor = Scenes::FindComponent<TutorialCityAdvisorView>();
            advisor && advisor->IsActiveAndEnabled())
            for (const char* part : {"Portrait", "SpeechBalloon"})
                covers.emplace_back(part, OnScreen(*advisor->Object().Find(part)));
        for (std::size_t each = 0; each < covers.size(); ++each) {
            const auto& [name, own] = covers[each];
            EXPECT_TRUE(Within(own, Window())) << name << " leaves the window: " << Describe(own);
            for (const Shown& shown : vital)
                if (!shown.words || each < advisorFrom)
                    EXPECT_FALSE(own.Grown(-2).Overlaps(shown.area)) << name << " covers " << shown.what;
        }
        const auto* pointer = Scenes::FindComponent<TutorialPointerView>();
        if (pointer && pointer->IsActiveAndEnabled() && pointer->Target()) {
            const Rect target = Upright(*pointer->Target());
            EXPECT_TRUE(Within(target, Window())) << "the target leaves the window: " << Describe(target);
            ExpectTheHandBesideWhatItPointsAt(target, *pointer->Object().Find("Hand"));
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

    void Follow() {
        player.Wait(1.2f);
        ExpectGuidanceInTheClear();
        ExpectThePreviewInTheClear();
        player.Screenshot(fmt::format("guidance-{}-{}", Named(GetParam()), Now()));
        TapWhereTheTutorialLeads(player, Window().Centre());
    }
};

TEST_P(GuidanceShapes, LeavesInSightWhatEveryTutorialStepAsksFor) {
    Play();
    player.Resize(GetParam().width, GetParam().height);
    for (int taps = 0; !Director().CompletedAllTutorials(); ++taps) {
        ASSERT_LT(taps, 80) << "stuck in " << Now();
        Follow();
    }
}

TEST_P(GuidanceShapes, KeepTheBuildingBeingPlacedInSight) {
    withTutorials = false;
    Play();
    player.Resize(GetParam().width, GetParam().height);
    player.Tap("ShopButton");
    player.Tap("ShopPopup/Residential");
    player.Tap("BuildingsShopPopup/cottage");
    player.Tap("PreviewBuildingInfoPopup/Build");
    player.Wait(1.2f);
    player.Screenshot(fmt::format("placing-{}", Named(GetParam())));
    ExpectThePreviewInTheClear();
    player.Tap("BuildConfirmPopup/Flip");
    player.Wait(1.2f);
    ExpectThePreviewInTheClear();
}

TEST_P(GuidanceShapes, TheHeadsUpDisplayKeepsEveryButtonAndOfferInTheWindow) {
    withTutorials = false;
    Play();
    TheGame().IAPSales().StartManualSale(IAPSaleType::StarterDealsGoldAndCash, 600);
    player.Resize(GetParam().width, GetParam().height);
    player.Wait(1);
    player.Screenshot(fmt::format("hud-offers-{}", Named(GetParam())));
    std::vector<std::pair<std::string, Rect>> offers;
    for (const char* offer : {"PacksButton", "GoldDealButton", "CashDealButton", "VideoButton"}) {
        ASSERT_TRUE(player.Sees(offer)) << offer;
        offers.emplace_back(offer, OnScreen(player.Find(offer)));
    }
    for (std::size_t one = 0; one < offers.size(); ++one)
        for (std::size_t other = one + 1; other < offers.size(); ++other)
            EXPECT_FALSE(offers[one].second.Grown(-1).Overlaps(offers[other].second))
                << offers[one].first << " and " << offers[other].first;
    for (const Button* button : FindAnywhere("HUD")->GetAllInChildren<Button>())
        EXPECT_TRUE(Within(OnScreen(button->Object()), Window())) << button->Object().Path() << " leaves the window";
}

INSTANTIATE_TEST_SUITE_P(, GuidanceShapes, ValuesIn(Extremes), [](const auto& shape) { return Named(shape.param); });

/// A popup opened as the game opens it, on the reference window; then the window takes every shape in turn.
struct PopupCase {
    std::string name;
    std::function<void(Player& player, Game& game, Dravona& dravona)> open;
    /// The popup's own object, or the canvas of a screen that is no popup, when it is not named as the case.
    std::string root{};

    const std::string& Root() const { return root.empty() ? name : root; }
    friend void PrintTo(const PopupCase& each, std::ostream* out) { *out << each.name; }
};

template <class Request, class... Args>
PopupCase Requested(std::string name, Args... args) {
    return {std::move(name), [=](Player&, Game& game, Dravona&) {
                game.PopupManager().RequestPopup(std::make_shared<Request>(args...));
            }};
}

std::shared_ptr<Building> Place(Game& game, std::string_view name, ConstructionState state) {
    Island& town = game.Island();
    const auto& kind = *game.Props().GetProperties<BuildingProperties>(name);
    const GridPoint street = town.GetRoad(town.RoadCount() / 2).Area().Center();
    const GridIndex index = town.FindFreeGridIndex(street, kind.BuildingSize(), kind.SurfaceType()).value();
    auto building = std::make_shared<Building>(kind, state, index, false, true, town);
    town.PlaceBuilding(building);
    building->SetHasRoad(true);
    return building;
}

Currencies Fortune() {
    return Currency(CurrencyType::Cash, 1'000'000'000'000).ToCurrencies();
}

const std::vector<PopupCase>& PopupCases() {
    static const std::vector<PopupCase> cases{
        {"GenericPopup",
         [](Player&, Game& game, Dravona&) {
             game.PopupManager().RequestPopup<GenericPopupRequest>(
                 GenericPopupContent{.Title = Localization::Key("rating_appreciate_your_feedback"),
                                     .Bodytext = Localization::Key("rating_rate_game_description"),
                                     .Icon = Sprites::Find("FiveStarIcon"),
                                     .Greentext = Localization::Key("rating_yeah_sure"),
                                     .Redtext = Localization::Key("no_thanks")});
         }},
        {"SettingsPopup",
         [](Player&, Game& game, Dravona& dravona) {
             game.PopupManager().RequestPopup<SettingsPopupRequest>(dravona, dravona.Forever().Settings());
         }},
        {"LanguagePopup",
         [](Player&, Game& game, Dravona& dravona) {
             game.PopupManager().RequestPopup<LanguagePopupRequest>(dravona, dravona.Forever().Settings());
         }},
        {"LevelUpPopup",
         [](Player&, Game& game, Dravona&) {
             game.PopupManager().RequestPopup<LevelUpPopupRequest>(20, game.Balance(), game.Props());
         }},
        {"ReceiveCurrenciesPopup",
         [](Player&, Game& game, Dravona&) {
             game.PopupManager().RequestPopup<ReceiveCurrenciesPopupRequest>(
                 Currencies{{CurrencyType::Cash, 12'500}, {CurrencyType::Gold, 5}}, Action([] {}));
         }},
        Requested<TimewarpPopupRequest>("TimewarpPopup"),
        {"NotEnoughMaterialsPopup",
         [](Player&, Game& game, Dravona&) {
             game.PopupManager().RequestPopup<NotEnoughMaterialsPopupRequest>(
                 std::make_shared<MissingCurrencies>(Fortune(), nullptr, game.Balance()));
         }},
        {"SpendBuildingMaterialsPopup",
         [](Player& player, Game& game, Dravona&) {
             const auto site = Place(game, "stadium", ConstructionState::Constructing);
             site->Construction().ConstructionProcess()->CompleteAction();
             player.Step(2);
             game.PopupManager().RequestPopup<CompleteBuildingPopupRequest>(
                 site->Construction(), Action([] {}), Localization::Key("finish_building_by_adding"));
         }},
        Requested<SocialPopupRequest>("SocialPopup"),
        Requested<GiftsPopupRequest>("GiftsPopup"),
        Requested<NewsletterPopupRequest>("NewsletterPopup"),
        Requested<MoreGamesPopupRequest>("MoreGamesPopup"),
        Requested<CityAdvisorPopupRequest>("CityAdvisorPopup"),
        Requested<BigCityAdvisorPopupRequest>("BigCityAdvisorPopup", false),
        {"BuildingInfoPopup",
         [](Player&, Game& game, Dravona&) {
             game.PopupManager().RequestPopup<BuildingInfoPopupRequest>(
                 Place(game, "toy_workshop", ConstructionState::Completed), Sprites::Find("toy_workshop"));
         }},
        {"SpeedupPopup",
         [](Player&, Game& game, Dravona&) {
             const auto site = Place(game, "stadium", ConstructionState::Constructing);
             game.PopupManager().RequestPopup<SpeedupPopupRequest>(site->Construction().ConstructionProcess(),
                                                                   site->ElementType(), Sprites::Find("stadium"));
         }},
        Requested<RewardListPopupRequest>("RewardListPopup"),
        {"RewardPopup",
         [](Player&, Game& game, Dravona&) {
             RewardProgress& reward = *game.RewardManager().GetRewardProgress("rewardLevel10Upgrades");
             reward.SetCurrentValue(reward.CurrentTarget());
             game.PopupManager().RequestPopup<RewardPopupRequest>(reward);
         }},
        {"QuitQuestion", [](Player& player, Game&, Dravona&) { player.Back(); }, "GenericPopup"},
        {"SystemDialog",
         [](Player& player, Game&, Dravona&) {
             player.Tap("SettingsButton");
             player.Tap("SettingsPopup/Consent");
         }},
        {"LoadingFailure", [](Player&, Game&, Dravona&) { ShowNothingLoads([] {}); }, "LoadingFailure/Canvas"},

        // The shop and the store.
        Requested<ShopPopupRequest>("ShopPopup"),
        Requested<BuildingsShopPopupRequest>("BuildingsShopPopup", ShopCategory::Residential),
        {"PreviewBuildingInfoPopup",
         [](Player&, Game& game, Dravona&) {
             game.PopupManager().RequestPopup<PreviewBuildingInfoPopupRequest>(
                 *game.Props().GetProperties<BuildingProperties>("toy_workshop"), false);
         }},
        {"BuyExpansionPopup",
         [](Player&, Game& game, Dravona&) {
             game.PopupManager().RequestPopup<BuyExpansionPopupRequest>(game.Island().Expander().GetLockedExpansion(0));
         }},
        {"MissingBuildingPopup",
         [](Player&, Game& game, Dravona&) {
             game.PopupManager().RequestPopup<MissingBuildingPopupRequest>(
                 *game.Props().GetProperties<BuildingProperties>("merchants_house"), game.Balance().XPLevel(),
                 game.PopupManager());
         },
         "GenericPopup"},
        Requested<IAPShopPopupRequest>("IAPShopPopup", IAPShopTabs::Gold),
        // On sale, a card shows the amounts before the sale and a countdown too.
        {"IAPShopPopupOnSale",
         [](Player&, Game& game, Dravona&) {
             game.IAPSales().StartManualSale(IAPSaleType::Cash, 600);
             game.PopupManager().RequestPopup<IAPShopPopupRequest>(IAPShopTabs::Cash);
         },
         "IAPShopPopup"},
        Requested<NotEnoughCurrencyPopupRequest>("NotEnoughCurrencyPopup", Currency(CurrencyType::Gold, 500)),
        {"NotEnoughCurrencyPopupOnSale",
         [](Player&, Game& game, Dravona&) {
             game.IAPSales().StartManualSale(IAPSaleType::Gold, 600);
             game.PopupManager().RequestPopup<NotEnoughCurrencyPopupRequest>(Currency(CurrencyType::Gold, 500));
         },
         "NotEnoughCurrencyPopup"},
        {"StarterDealsPopup",
         [](Player&, Game& game, Dravona&) {
             game.StarterDeals().StartDeal(StarterDealType::GoldWithSurprise);
             game.PopupManager().RequestPopup<StarterDealsPopupRequest>(game.StarterDeals());
         }},
        {"BothStarterDealsPopup",
         [](Player&, Game& game, Dravona&) {
             game.IAPSales().StartManualSale(IAPSaleType::StarterDealsGoldAndCash, 600);
             game.PopupManager().RequestPopup<StarterDealsPopupRequest>(game.StarterDeals());
         },
         "StarterDealsPopup"},

        // The tools.
        {"BuildConfirmPopup",
         [](Player& player, Game&, Dravona&) {
             player.Tap("ShopButton");
             player.Tap("ShopPopup/Residential");
             player.Tap("BuildingsShopPopup/cottage");
             player.Tap("PreviewBuildingInfoPopup/Build");
         }},
        {"RoadConfirmPopup", [](Player& player, Game&, Dravona&) { player.Tap("RoadButton"); }},
        {"DemolishConfirmPopup", [](Player& player, Game&, Dravona&) { player.Tap("DemolishButton"); }},
    };
    return cases;
}

class PopupShapes : public LegibilityTest, public WithParamInterface<PopupCase> {
protected:
    std::string shots = "popup";

    void LookAtEveryShape() {
        const std::string& name = GetParam().name;
        const std::string& root = GetParam().Root();
        player.Resize(1280, 720);
        GetParam().open(player, TheGame(), TheDravona());
        player.WaitFor(root);
        for (const Shape shape : Shapes) {
            player.Resize(shape.width, shape.height);
            RunFor(0.7);
            if (shape.width == 640 || shape.width == 720 || shape.width == 1280)
                player.Screenshot(fmt::format("{}-{}-{}", shots, name, Named(shape)));
            ExpectLegible(root, shape);
        }
    }
};

TEST_P(PopupShapes, AreLegibleAndWithinReachAtEveryWindowShape) {
    Play();
    LookAtEveryShape();
}

INSTANTIATE_TEST_SUITE_P(, PopupShapes, ValuesIn(PopupCases()), [](const auto& info) { return info.param.name; });

/// The tool bars hold German's longer words on their buttons too.
class GermanToolShapes : public PopupShapes {
    void ProvideServices() override { Engine::Provide<IDeviceLocale>(std::make_shared<NamedLocale>("de_DE")); }
};

TEST_P(GermanToolShapes, AreLegibleAndWithinReachAtEveryWindowShape) {
    Play();
    LookAtEveryShape();
}

INSTANTIATE_TEST_SUITE_P(, GermanToolShapes, ValuesIn([] {
                             std::vector<PopupCase> tools;
                             for (const PopupCase& each : PopupCases())
                                 if (each.name.ends_with("ConfirmPopup")) tools.push_back(each);
                             return tools;
                         }()),
                         [](const auto& info) { return info.param.name; });

class ScrollingRows : public LegibilityTest {
protected:
    /// The last card of the row in the popup now shown, scrolled to as a player would.
    void ExpectToReach(std::string_view card) { EXPECT_NO_THROW(player.Reach(card)) << card; }
};

TEST_F(ScrollingRows, TheLastCardOfEachShopIsWithinReachInTheSmallestWindow) {
    Play();
    player.Resize(640, 480);
    const Properties& props = TheGame().Props();
    const auto homes = Properties::SortBuildingByUnlockLevel(
        props.GetProperties<BuildingProperties>(props.ResidentialBuildingNames()));
    const BuildingProperties* lastHome = nullptr;
    for (const BuildingProperties* home : homes)
        if (home->UnlockLevel() <= TheGame().Balance().XPLevel().MaxLevel()) lastHome = home;
    player.Tap("ShopButton");
    player.Tap("ShopPopup/Residential");
    ExpectToReach(fmt::format("BuildingsShopPopup/{}", lastHome->BuildingName()));

    player.Tap("BuildingsShopPopup/Back");
    player.Tap("ShopPopup/GoldPacks");
    player.WaitFor("IAPShopPopup");
    const auto& packs = player.Find("IAPShopPopup").GetInChildren<ScrollRect>()->Content().Object().Children();
    ExpectToReach(fmt::format("IAPShopPopup/{}", packs.back()->Name()));
}

/// The icons over the town, in pixels, with the nudge that keeps them in sight.
struct ShownIcon {
    std::string path;
    Rect area;
    Vec2 nudge;
};

std::vector<ShownIcon> IconsOnScreen() {
    std::vector<ShownIcon> icons;
    const Camera& camera = *Camera::Main();
    for (const OverlayIcon* icon : FindAnywhere("Overlays")->GetAllInChildren<OverlayIcon>()) {
        const Rect world = OnScreen(icon->Object());
        const auto* parent = icon->Object().GetInParents<OverlayParent>();
        const Vec2 one = camera.WorldToScreenPoint(world.min), other = camera.WorldToScreenPoint(world.max);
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
    for (int each = 0; each < 6; ++each) {
        const bool site = each % 2 == 0;
        row.push_back(Place(TheGame(), each < 3 ? "cottage" : "hut",
                            site ? ConstructionState::Constructing : ConstructionState::Completed));
        if (!site) row.back()->SetHasRoad(false);
    }
    player.Wait(3);
    for (int popups = 0; popups < 20 && Popups().IsShowingPopup(); ++popups) {
        Popups().CloseCurrentPopup(); // the levels that they brought
        player.Wait(2);
    }
    player.Screenshot("markers-apart");
    const auto apart = IconsOnScreen();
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
        const Rect natural = Rect::FromCentre(icon.area.Centre() - icon.nudge, icon.area.Size());
        if (Within(natural, {{0, 0}, Vec2(Screen::Size())}))
            EXPECT_TRUE(Within(icon.area, {{0, 0}, Vec2(Screen::Size())})) << icon.path << " leaves the window";
        for (const auto& [what, area] : display) {
            EXPECT_FALSE(icon.area.Grown(-1).Overlaps(area)) << icon.path << " under " << what;
            wouldHide = wouldHide || natural.Overlaps(area);
        }
    }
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
    const auto climbed = std::ranges::max_element(stacked, {}, [](const ShownIcon& icon) { return icon.nudge.y; });
    ASSERT_NE(climbed, stacked.end());
    ASSERT_GT(climbed->nudge.y, 0) << "the pins were not stacked";

    CameraOperator2DView& view = Scenes::FindComponent<GridView>()->CameraView();
    const Camera& camera = *Camera::Main();
    const Vec2 under = OnScreen(player.Find("Population")).Centre();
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

TEST_F(LegibilityTest, ABuildingsFactsStartAtTheTopOfItsPicture) {
    Play();
    Popups().RequestPopup<BuildingInfoPopupRequest>(Place(TheGame(), "cottage", ConstructionState::Completed),
                                                    Sprites::Find("cottage"));
    player.WaitFor("BuildingInfoPopup");
    player.Wait(0.7f);
    const Rect picture =
        OnScreen(*player.Find("BuildingInfoPopup").GetInChildren<BuildingPicture>()->Object().Parent());
    const Rect facts = OnScreen(player.Find("BuildingInfoPopup/Facts"));
    EXPECT_NEAR(facts.max.y, picture.max.y, 2) << "a band above the facts";
}

/// Those that only a connected game shows in full: the promotion of another game, the settings with their links,
/// the social screen with the gift code and the newsletter.
class OnlinePopupShapes : public PopupShapes {
protected:
    OnlinePopupShapes() {
        shots = "online";
        ConnectEveryService(server);
    }

    LoopbackServer server;
};

TEST_P(OnlinePopupShapes, AreLegibleAndWithinReachAtEveryWindowShape) {
    ConsentAndPlay();
    LookAtEveryShape();
}

INSTANTIATE_TEST_SUITE_P(
    , OnlinePopupShapes,
    Values(PopupCase{"CrossPromoPopup",
                     [](Player& player, Game& game, Dravona&) {
                         player.WaitUntil([&] { return game.CrossPromo().Interstitial() != nullptr; });
                         game.PopupManager().RequestPopup<CrossPromoPopupRequest>(game.CrossPromo().Interstitial());
                     }},
           PopupCase{"SettingsPopup", [](Player& player, Game&, Dravona&) { player.Tap("SettingsButton"); }},
           Requested<SocialPopupRequest>("SocialPopup")),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Mevo
