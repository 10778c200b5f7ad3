/*
 * Drives the shop's screens with simulated taps over a new city and checks the top request, the
 * texts shown and what the balance, island and road builder hold afterwards. The fixture listens
 * to the popup manager: when the current request changes, the screen registered for its type is
 * shown and the others are hidden, and a closed request closes its screen. A type without a screen
 * can still be on top, where Top finds it. Tests that need a further screen must add it before
 * making its request, since the handler looks only at the screens registered by then.
 */
#include "engine/support/engine_test.h"
#include "engine/support/player.h"
#include "game/buildings/shop_requests.h"
#include "game/expansions/buy_expansion_popup_request.h"
#include "game/expansions/expander.h"
#include "game/island/island.h"
#include "game/roads/road_builder.h"
#include "game/roads/road_confirm_popup_request.h"
#include "monetisation/popup_requests.h"
#include "properties/properties.h"
#include "session/dravona.h"
#include "session/game.h"
#include "ui/shop/buildings_shop_popup.h"
#include "ui/shop/buy_expansion_popup.h"
#include "ui/shop/missing_building_popup_request.h"
#include "ui/shop/preview_building_info_popup.h"
#include "ui/shop/shop_popup.h"
#include "ui/tools/road_confirm_popup.h"
#include "widgets/theme/theme.h"
#include "world/grid/element_sprites.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// The shop's screens over a new city, without the world. Only the top request's screen shows.
class ShopTest : public EngineTest {
protected:
    ShopTest() {
        SceneObject::Create("Assets").Add<ElementSpriteAssetCollection>();
        // A covered screen is only switched off, not closed, so when its request is on top again
        // it is still open and is merely shown. Opening it a second time would start it afresh.
        popups.CurrentPopupChangedEvent.Subscribe(this, [this](const PopupRequestPtr& request) {
            for (auto [type, popup] : screens) {
                popup->Object().SetActive(type == request->GetPopupType());
                if (type == request->GetPopupType() && !popup->IsOpen()) popup->Open(request);
            }
        });
        popups.PopupClosedEvent.Subscribe(this, [this](const PopupRequestPtr& request) {
            // Requests without a screen are closed too. Indexing the map with their type would
            // insert a null pointer, which the handler above would then dereference.
            if (screens.contains(request->GetPopupType())) screens[request->GetPopupType()]->Close();
        });
    }

    // Runs inside the initialiser of the game member, so the new game exists before the members
    // declared after it use it.
    static Game& Start(Dravona& dravona) {
        dravona.NewGame();
        return dravona.Game();
    }

    template <class T>
    T& Add(PopupType type) {
        // The box takes its name from the popup type, which is what lets a test write a path such
        // as "ShopPopup/CashCounter".
        auto& popup = Theme::Box(canvas, std::string(ToString(type)), Theme::Cover()).Add<T>();
        popup.Init(game);
        screens[type] = &popup;
        return popup;
    }

    template <class Request>
    std::shared_ptr<Request> Top() const {
        // Null when the current request is of another type, so tests assert on the result before
        // reading from it.
        return std::dynamic_pointer_cast<Request>(popups.CurrentRequest());
    }

    const BuildingProperties& Kind(std::string_view name) const {
        return *game.Props().GetProperties<BuildingProperties>(name);
    }

    void SetBalance(CurrencyType type, std::int64_t amount) {
        // Spends all that is held and then earns the wanted amount, so the result does not depend
        // on what a new game starts with.
        Balance& balance = game.Balance();
        balance.SpendCurrencies(Currency(type, balance.GetValue(type)), false, Drain::BuyExpansion);
        balance.EarnCurrencies(Currency(type, amount), {});
    }

    // Leaves two requests open, the menu and the shelf of homes over it, so that "Back" leads to
    // the menu.
    void OpenHomes() {
        popups.RequestPopup<ShopPopupRequest>();
        player.Tap("Residential");
    }

    void Look(std::string_view name) {
        player.Wait(0.5f);
        EXPECT_THAT(player.SpillingTexts(), IsEmpty()) << name;
        player.Screenshot(name);
    }

    // The order of these members matters: Add uses the game, the canvas and the map of screens, so
    // all three must stand before the three popups. The constructor's body subscribes to the
    // events after all of them are made.
    std::shared_ptr<Dravona> dravona = std::make_shared<Dravona>();
    Game& game = Start(*dravona);
    PopupManager& popups = game.PopupManager();
    Player player{*this};
    Canvas& canvas = Theme::ScreenCanvas(SceneObject::Create("Interface"), "Popups");
    std::map<PopupType, Popup*> screens;
    ShopPopup& menu = Add<ShopPopup>(PopupType::ShopPopup);
    BuildingsShopPopup& shelf = Add<BuildingsShopPopup>(PopupType::BuildingsShopPopup);
    PreviewBuildingInfoPopup& preview = Add<PreviewBuildingInfoPopup>(PopupType::PreviewBuildingInfoPopup);
};

TEST_F(ShopTest, LeadsFromTheMenuToTheBuildBarWithoutCharging) {
    SetBalance(CurrencyType::Cash, 1234);
    popups.RequestPopup<ShopPopupRequest>();
    Look("shop-menu");
    player.Tap("Residential");
    Look("shop-homes");
    player.Tap("cottage");
    Look("shop-preview");
    player.Tap("Build");

    // No screen is registered for this type, so the request itself is what can be checked.
    ASSERT_TRUE(Top<BuildConfirmPopupRequest>());
    EXPECT_EQ(Top<BuildConfirmPopupRequest>()->BuildingProps(), &Kind("cottage"));
    // Hidden screens still count as open, so this shows that the whole chain was closed and not
    // just covered.
    EXPECT_FALSE(menu.IsOpen() || shelf.IsOpen() || preview.IsOpen());
    EXPECT_EQ(game.Balance().GetValue(CurrencyType::Cash), 1234);
}

TEST_F(ShopTest, HiddenCountersComeBackWithTheNewBalanceAndKeepFollowingIt) {
    OpenHomes();
    // The cash changes while the menu is covered by the shelf. Its counter must be right as soon
    // as the menu is back, so no time passes before it is read.
    SetBalance(CurrencyType::Cash, 4321);
    player.Tap("Back");
    EXPECT_EQ(player.Read("ShopPopup/CashCounter"), "4,321");

    SetBalance(CurrencyType::Cash, 77);
    // The counter is in view this time and gets two seconds to arrive at the new amount.
    player.Wait(2);
    EXPECT_EQ(player.Read("ShopPopup/CashCounter"), "77");
}

TEST_F(ShopTest, AtItsLimitABuildingCostsGoldAndCashDoesNotHelp) {
    const BuildingProperties& cottage = Kind("cottage");
    Island& island = game.Island();
    SetBalance(CurrencyType::Cash, 1'000'000);
    // Fills the island up to the limit with cottages placed near its first building. A refused
    // purchase ends the test through the assertion; otherwise the count would never rise and the
    // loop would not end.
    while (island.GetBuildingCount(cottage) < cottage.MaxFacilities()) {
        const GridPoint centre = island.GetBuilding(0).Area().Center();
        const auto spot = island.FindFreeGridIndex(centre, cottage.BuildingSize(), ElementType::Land);
        ASSERT_TRUE(island.BuyAndPlaceBuilding(cottage, spot.value(), false));
    }
    SetBalance(CurrencyType::Gold, 0);
    OpenHomes();

    // The reference is kept to the end of the test, so the same text is checked before and after
    // the gold arrives.
    const Text& price = *player.Find("cottage/Price").GetInChildren<Text>();
    EXPECT_EQ(price.GetText(), std::to_string(cottage.ConstructionGoldCost().Amount()));
    EXPECT_NE(price.Color(), Theme::White);
    Look("shop-short-of-gold");

    player.Tap("cottage");
    player.Tap("Build");
    ASSERT_TRUE(Top<NotEnoughCurrencyPopupRequest>());
    EXPECT_EQ(Top<NotEnoughCurrencyPopupRequest>()->RequiredCurrency(), cottage.ConstructionGoldCost());
    // The refusal lies over the preview, which stays open beneath it.
    EXPECT_TRUE(preview.IsOpen());

    // Exactly the price is enough. The shelf is covered at this moment, yet its price must change
    // colour without a frame being stepped.
    SetBalance(CurrencyType::Gold, cottage.ConstructionGoldCost().Amount());
    EXPECT_EQ(price.Color(), Theme::White);
}

TEST_F(ShopTest, RemembersWhereEachCategoryWasUnlessSentToABuilding) {
    OpenHomes();
    shelf.ScrollTo(Kind("manor"));
    player.Step(2);
    EXPECT_EQ(shelf.FocusedCard(), &player.Find("manor"));
    EXPECT_FALSE(player.CanTap("manor")) << "it is locked";
    EXPECT_EQ(player.Read("manor/Locked"), fmt::format("LEVEL\u00A0{}", Kind("manor").UnlockLevel()));
    // Indices beyond either end are accepted silently. A kind that is not on this shelf is
    // reported, and the check below demands that it is the only problem.
    shelf.ScrollTo(-1);
    shelf.ScrollTo(1000);
    shelf.ScrollTo(Kind("bakery"));
    EXPECT_THAT(TakeProblems(), ElementsAre("Cannot scroll to 'bakery'"));

    // Visits another category in between, to show that the shelf of homes comes back at the manor
    // and not where the decorations were.
    player.Tap("Back");
    player.Tap("Decoration");
    EXPECT_TRUE(player.Sees("flower_bed"));
    player.Tap("Back");
    player.Tap("Residential");
    player.Step(2);
    EXPECT_TRUE(player.Sees("manor"));
    player.Tap("BuildingsShopPopup/Close");
    EXPECT_FALSE(popups.IsShowingPopup());

    // The action is copied out of a request that is gone by the next line, so it must work without
    // it. It has to lead to the cottage even though the shelf last stood at the manor.
    const Action goToShop = MissingBuildingPopupRequest(Kind("cottage"), game.Balance().XPLevel(), popups).GreenAction;
    goToShop();
    player.Step(2);
    EXPECT_TRUE(player.Sees("cottage"));

    shelf.DisableScrolling();
    // Neither a drag of 700 units nor the wheel may move the shelf now.
    player.Drag({900, 330}, {200, 330});
    player.Wheel({640, 330}, -10);
    player.Wait(1);
    EXPECT_TRUE(player.Sees("cottage"));
}

TEST_F(ShopTest, PreviewListsTheFactsOfItsKindOfBuilding) {
    popups.RequestPopup<PreviewBuildingInfoPopupRequest>(Kind("market_stall"), false);
    Look("shop-preview-business");
    EXPECT_THAT(player.Texts("Facts"),
                ElementsAre("Price: 170\u00A0coins", "Jobs: 2", testing::StartsWith("Profit: 18\u00A0coins / "),
                            "Size: 1 × 1", "Experience: +11", "Build time: 25s",
                            "First 3\u00A0for coins, then diamonds"));
    player.Tap("Close");

    popups.RequestPopup<PreviewBuildingInfoPopupRequest>(Kind("longship"), false);
    Look("shop-preview-decoration");
    EXPECT_THAT(player.Texts("Facts"), Contains(testing::StartsWith("Happiness")));
    EXPECT_THAT(player.Texts("Facts"), testing::Not(Contains(testing::StartsWith("Jobs"))));
}

TEST_F(ShopTest, EveryCardFitsItsTexts) {
    game.Balance().EarnCurrencies(Currency(CurrencyType::XP, 100'000'000), {});
    for (const auto category :
         {ShopCategory::Residential, ShopCategory::Commercial, ShopCategory::Community, ShopCategory::Decoration}) {
        popups.RequestPopup<BuildingsShopPopupRequest>(category);
        // Looks at the indices 0, 4, 8, 12 and 16. A shorter shelf is given indices past its end,
        // which ScrollTo accepts.
        for (int index = 0; index < 18; index += 4) {
            shelf.ScrollTo(index);
            player.Step(2);
            EXPECT_THAT(player.SpillingTexts(), IsEmpty());
        }
        popups.CloseAllOpenPopups();
    }
}

// A kind unlocked at the last level is on the shelf, shown locked, as every kind below it; each shelf runs in the
// order of unlocking.
TEST_F(ShopTest, EachShelfRunsFromItsFirstKindToTheOneUnlockedLast) {
    const Properties& props = game.Props();
    const std::int64_t last = game.Balance().XPLevel().MaxLevel();
    // Only the first element names std::pair. The list's type is deduced from it and the other
    // braces are converted to that type.
    for (const auto& [category, names] : {std::pair{ShopCategory::Residential, props.ResidentialBuildingNames()},
                                          {ShopCategory::Commercial, props.CommercialBuildingNames()},
                                          {ShopCategory::Community, props.CommunityBuildingNames()},
                                          {ShopCategory::Decoration, props.DecorationBuildingNames()}}) {
        std::vector<const BuildingProperties*> shown;
        // Works out the expected shelf from the properties: sorted by unlock level, without kinds
        // beyond the last level or without a construction cost.
        for (const BuildingProperties* kind :
             Properties::SortBuildingByUnlockLevel(props.GetProperties<BuildingProperties>(names)))
            if (kind->UnlockLevel() <= last && !kind->ConstructionCost().IsEmpty()) shown.push_back(kind);
        // Calling front or back on an empty vector is undefined, so the test has to stop here.
        ASSERT_FALSE(shown.empty());
        popups.RequestPopup<BuildingsShopPopupRequest>(category);
        for (const BuildingProperties* kind : {shown.front(), shown.back()})
            EXPECT_NO_THROW(player.Reach(fmt::format("BuildingsShopPopup/{}", kind->BuildingName())))
                << kind->BuildingName();
        popups.CloseAllOpenPopups();
    }
}

TEST_F(ShopTest, LandIsBoughtOnlyWithEnoughOfTheChosenCurrency) {
    Add<BuyExpansionPopup>(PopupType::BuyExpansionPopup);
    Expansion& land = game.Island().Expander().GetLockedExpansion(0);
    const Currency price = land.GetCost(CurrencyType::Cash);
    // One coin short must be refused and leave the land locked.
    SetBalance(CurrencyType::Cash, price.Amount() - 1);
    popups.RequestPopup<BuyExpansionPopupRequest>(land);
    Look("shop-land");
    player.Tap("BuyWithCash");
    ASSERT_TRUE(Top<NotEnoughCurrencyPopupRequest>());
    EXPECT_EQ(land.State(), ExpansionState::Locked);

    // Closes the refusal so that the land's popup is on top again and its button can be tapped.
    popups.CloseCurrentPopup();
    SetBalance(CurrencyType::Cash, price.Amount());
    player.Tap("BuyWithCash");
    EXPECT_EQ(land.State(), ExpansionState::Unlocked);
    // The balance held exactly the price, so nothing may be left.
    EXPECT_EQ(game.Balance().GetValue(CurrencyType::Cash), 0);
    EXPECT_FALSE(popups.IsShowingPopup());
}

TEST_F(ShopTest, RoadBarChoosesTheTypeAndEndsBuildModeHoweverItCloses) {
    Add<RoadConfirmPopup>(PopupType::RoadConfirmPopup);
    RoadBuilder& builder = game.RoadBuilder();
    popups.RequestPopup<RoadConfirmPopupRequest>(builder);
    Look("shop-road-bar");
    // Opening the bar is enough to start build mode, with roads as the first choice.
    EXPECT_FALSE(builder.IsIdle());
    EXPECT_EQ(builder.Type(), RoadType::Road);
    player.Tap("Path");
    EXPECT_EQ(builder.Type(), RoadType::Path);
    player.Tap("Remove");
    EXPECT_EQ(builder.Type(), RoadType::None);
    // Closed from outside and not by one of the bar's own buttons, which must end build mode as
    // well.
    popups.CloseAllOpenPopups();
    EXPECT_TRUE(builder.IsIdle());
}

} // namespace
} // namespace Mevo
