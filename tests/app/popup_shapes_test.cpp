/*
 * Opens popups in a running game, takes the window through the entries of Shapes and expects the
 * popup to be legible at each. A PopupCase says how to open one popup and which object to wait
 * for, and PopupShapes::LookAtEveryShape does the run that the parameterised suites share. The
 * derived fixtures change the locale or connect services beforehand and bring their own selection
 * of cases. Play or ConsentAndPlay has to come first, because the opening functions are handed the
 * live game. Two further tests measure a single layout: the last card of a shop row, and the top
 * edge of a building's facts.
 */
#include "app/support/legibility.h"
#include "engine/files/file_system.h"
#include "engine/files/resources.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/scroll_rect.h"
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
#include "session/dravona.h"
#include "session/settings_requests.h"
#include "ui/loading/loading_failure.h"
#include "ui/shop/building_picture.h"
#include "ui/shop/missing_building_popup_request.h"
#include "ui/social/social_popups.h"
#include "ui/store/starter_deals_popup.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

/// A popup opened as the game opens it, on the reference window; then the window takes every shape in turn.
struct PopupCase {
    // Becomes the last part of the test's name, so it must be unique within a suite and hold only
    // letters, digits and underscores. Cases may share a root, as IAPShopPopup and
    // IAPShopPopupOnSale do.
    std::string name;
    std::function<void(Player& player, Game& game, Dravona& dravona)> open;
    /// The popup's own object, or the canvas of a screen that is no popup, when it is not named as the case.
    std::string root{};

    // QuitQuestion gives "GenericPopup" here, while LanguagePopup, which sets no root, gives its
    // own name. The reference points into the case and is good only as long as the case lives.
    const std::string& Root() const { return root.empty() ? name : root; }
    // GoogleTest finds this function by argument lookup and uses it to describe the parameter, so
    // a failure shows the case's name.
    friend void PrintTo(const PopupCase& each, std::ostream* out) { *out << each.name; }
};

// Makes a case for a request whose arguments are known before any game exists. Requests that need
// the balance, the properties or a placed building have their lambda written out instead.
template <class Request, class... Args>
PopupCase Requested(std::string name, Args... args) {
    // The arguments are captured by copy because the case is stored and opened long after this
    // call has returned. Each opening makes a new request from them.
    return {std::move(name), [=](Player&, Game& game, Dravona&) {
                game.PopupManager().RequestPopup(std::make_shared<Request>(args...));
            }};
}

Currencies Fortune() {
    return Currency(CurrencyType::Cash, 1'000'000'000'000).ToCurrencies();
}

const std::vector<PopupCase>& PopupCases() {
    // Built once, on the first call, and shared by the suites that draw on it. GoogleTest asks for
    // the cases while it registers tests, before a game is running, so whatever touches the game,
    // its sprites or its properties must stay inside the lambdas.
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
             // The process is completed by hand instead of being waited for. The steps follow it
             // and precede the request, so the game can move on from the finished process before
             // the popup is asked for.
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
             // Unlike the site for SpendBuildingMaterialsPopup, this one keeps its process
             // unfinished, as that process is what the popup offers to speed up.
             const auto site = Place(game, "stadium", ConstructionState::Constructing);
             game.PopupManager().RequestPopup<SpeedupPopupRequest>(site->Construction().ConstructionProcess(),
                                                                   site->ElementType(), Sprites::Find("stadium"));
         }},
        Requested<RewardListPopupRequest>("RewardListPopup"),
        {"RewardPopup",
         [](Player&, Game& game, Dravona&) {
             RewardProgress& reward = *game.RewardManager().GetRewardProgress("rewardLevel10Upgrades");
             // Taking the target from the reward itself keeps the case right when the reward's
             // data changes.
             reward.SetCurrentValue(reward.CurrentTarget());
             game.PopupManager().RequestPopup<RewardPopupRequest>(reward);
         }},
        {"QuitQuestion", [](Player& player, Game&, Dravona&) { player.Back(); }, "GenericPopup"},
        {"SystemDialog",
         [](Player& player, Game&, Dravona&) {
             // No request is made here. The taps lead through the settings, and the run then waits
             // for an object named SystemDialog.
             player.Tap("SettingsButton");
             player.Tap("SettingsPopup/Consent");
         }},
        {"LoadingFailure", [](Player&, Game&, Dravona&) { ShowNothingLoads(UnloadableSave::Town, [] {}); },
         "LoadingFailure/Canvas"},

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
             // What appears is an object named GenericPopup, hence the root below. Without it the
             // run would wait for a MissingBuildingPopup.
             game.PopupManager().RequestPopup<MissingBuildingPopupRequest>(
                 *game.Props().GetProperties<BuildingProperties>("merchants_house"), game.Balance().XPLevel(),
                 game.PopupManager());
         },
         "GenericPopup"},
        Requested<IAPShopPopupRequest>("IAPShopPopup", IAPShopTabs::Gold),
        // On sale, a card shows the amounts before the sale and a countdown too.
        {"IAPShopPopupOnSale",
         [](Player&, Game& game, Dravona&) {
             // The sale must be running before the popup is requested, and its type has to match
             // the tab that is opened, here Cash for both.
             game.IAPSales().StartManualSale(IAPSaleType::Cash, 600);
             game.PopupManager().RequestPopup<IAPShopPopupRequest>(IAPShopTabs::Cash);
         },
         "IAPShopPopup"},
        Requested<NotEnoughCurrencyPopupRequest>("NotEnoughCurrencyPopup", Currency(CurrencyType::Gold, 500)),
        {"NotEnoughCurrencyPopupOnSale",
         [](Player&, Game& game, Dravona&) {
             // The sale is on gold because the shortage shown is one of gold.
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
             // This sale is started through IAPSales, while the case above starts its single deal
             // on StarterDeals. The request is handed StarterDeals in both.
             game.IAPSales().StartManualSale(IAPSaleType::StarterDealsGoldAndCash, 600);
             game.PopupManager().RequestPopup<StarterDealsPopupRequest>(game.StarterDeals());
         },
         "StarterDealsPopup"},

        // The tools.
        {"BuildConfirmPopup",
         [](Player& player, Game&, Dravona&) {
             // Each tap needs the popup that the one before it opened, so the order is fixed. The
             // cottage must also be on offer in the shop at the start of a game.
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
    // First part of each screenshot's file name. OnlinePopupShapes changes it, because it too has
    // cases named SettingsPopup and SocialPopup whose pictures would otherwise get the same names
    // as the ones taken here.
    std::string shots = "popup";

    void LookAtEveryShape() {
        const std::string& name = GetParam().name;
        const std::string& root = GetParam().Root();
        // The popup is opened at this one size and stays open through the loop, so the run tests
        // how an open popup adapts to a new shape, not how it is first laid out in it.
        player.Resize(1280, 720);
        GetParam().open(player, TheGame(), TheDravona());
        player.WaitFor(root);
        for (const Shape shape : Shapes) {
            player.Resize(shape.width, shape.height);
            // Lets the game run on after the resize, so that the popup is judged once it has had
            // time to settle into the new shape.
            RunFor(0.7);
            // Pictures are kept only for these three widths, but the check below runs for every
            // shape. The case GiftsPopup gives a name that starts with "popup-GiftsPopup-" and
            // ends with the shape's own.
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

// With the prefix left empty, a test is called
// PopupShapes.AreLegibleAndWithinReachAtEveryWindowShape/GenericPopup, with nothing in front of
// the suite.
INSTANTIATE_TEST_SUITE_P(, PopupShapes, ValuesIn(PopupCases()), [](const auto& info) { return info.param.name; });

/// The tool bars hold German's longer words on their buttons too.
class GermanToolShapes : public PopupShapes {
    // This does not call the base version, so a service added to ProvideServices in a base class
    // would not reach this suite by itself.
    void ProvideServices() override { Engine::Provide<IDeviceLocale>(std::make_shared<NamedLocale>("de_DE")); }
};

// A derived fixture does not inherit the TEST_P of its base, so the same body is needed again
// here.
TEST_P(GermanToolShapes, AreLegibleAndWithinReachAtEveryWindowShape) {
    Play();
    LookAtEveryShape();
}

INSTANTIATE_TEST_SUITE_P(, GermanToolShapes, ValuesIn([] {
                             // Picks the cases by the end of their name: BuildConfirmPopup,
                             // RoadConfirmPopup and DemolishConfirmPopup. A new tool joins the
                             // German run only if its name ends in ConfirmPopup as well.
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
    // The list is in order of unlock level, so the last match is the last card expected in the
    // row. Homes above the maximum level are passed over: with a maximum of 50 and homes at 10, 50
    // and 60, the one at 50 is kept. At least one home must qualify, since lastHome is used
    // without a check.
    for (const BuildingProperties* home : homes)
        if (home->UnlockLevel() <= TheGame().Balance().XPLevel().MaxLevel()) lastHome = home;
    player.Tap("ShopButton");
    player.Tap("ShopPopup/Residential");
    ExpectToReach(fmt::format("BuildingsShopPopup/{}", lastHome->BuildingName()));

    // Back leads to the ShopPopup again, where the next tap finds its GoldPacks button.
    player.Tap("BuildingsShopPopup/Back");
    player.Tap("ShopPopup/GoldPacks");
    player.WaitFor("IAPShopPopup");
    // The packs are read from the scrolling content itself, so the test follows the row as it was
    // built and needs no pack name. The last child is taken as the last card, which requires a row
    // that is not empty.
    const auto& packs = player.Find("IAPShopPopup").GetInChildren<ScrollRect>()->Content().Object().Children();
    ExpectToReach(fmt::format("IAPShopPopup/{}", packs.back()->Name()));
}

TEST_F(LegibilityTest, ABuildingsFactsStartAtTheTopOfItsPicture) {
    Play();
    Popups().RequestPopup<BuildingInfoPopupRequest>(Place(TheGame(), "cottage", ConstructionState::Completed),
                                                    Sprites::Find("cottage"));
    player.WaitFor("BuildingInfoPopup");
    // The rectangles are taken from the screen as it stands, so the popup gets time to come to
    // rest before they are measured.
    player.Wait(0.7f);
    // The picture's parent is measured, not the BuildingPicture itself, so the comparison is with
    // the frame around it.
    const Rect picture =
        OnScreen(*player.Find("BuildingInfoPopup").GetInChildren<BuildingPicture>()->Object().Parent());
    const Rect facts = OnScreen(player.Find("BuildingInfoPopup/Facts"));
    // The upper edge is max.y. A difference of up to 2 passes in either direction: 500 against
    // 498.5 is fine, 500 against 497 fails.
    EXPECT_NEAR(facts.max.y, picture.max.y, 2) << "a band above the facts";
}

/// Those that only a connected game shows in full: the promotion of another game, the settings with their links,
/// the social screen with the gift code and the newsletter.
class OnlinePopupShapes : public PopupShapes {
protected:
    // Members are constructed before this body runs, so server is ready although it is declared
    // further down. The fixture's constructor also runs before the test body, so the services are
    // connected by the time play starts.
    OnlinePopupShapes() {
        shots = "online";
        ConnectEveryService(server);
    }

    // Held as a member so that it lasts for the whole test. A local in the constructor would be
    // gone before the game made its first request.
    LoopbackServer server;
};

TEST_P(OnlinePopupShapes, AreLegibleAndWithinReachAtEveryWindowShape) {
    ConsentAndPlay();
    LookAtEveryShape();
}

// These cases are listed apart from PopupCases. SettingsPopup is opened with its button here,
// where the other list requests it directly.
INSTANTIATE_TEST_SUITE_P(
    , OnlinePopupShapes,
    Values(PopupCase{"CrossPromoPopup",
                     [](Player& player, Game& game, Dravona&) {
                         // The interstitial is null until the game has one to show, so the request
                         // has to wait for it.
                         player.WaitUntil([&] { return game.CrossPromo().Interstitial() != nullptr; });
                         game.PopupManager().RequestPopup<CrossPromoPopupRequest>(game.CrossPromo().Interstitial());
                     }},
           PopupCase{"SettingsPopup", [](Player& player, Game&, Dravona&) { player.Tap("SettingsButton"); }},
           Requested<SocialPopupRequest>("SocialPopup")),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace Mevo
