#include "app/support/game_test.h"
#include "engine/files/file_system.h"
#include "engine/files/resources.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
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
#include "ui/loading/loading_failure.h"
#include "ui/shop/missing_building_popup_request.h"
#include "ui/social/social_popups.h"
#include "ui/store/starter_deals_popup.h"
#include "widgets/theme/dialog_frame.h"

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
