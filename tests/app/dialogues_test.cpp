/*
 * Plays through the town's popups as a player would, tapping and reading elements by name, and
 * compares what they show with the game's own state. Tests reach directly into the game for what
 * would take long to earn, such as money, experience, buildings or elapsed time, and then go on
 * through the interface. Experience can leave level popups waiting, and their rewards add cash, so
 * CollectLevels has to run before a later tap or an exact cash sum. Two derived fixtures swap text
 * resources in ProvideServices to test other prices and a second language.
 */
#include "app/support/game_test.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/scene/scenes.h"
#include "game/advisor/advisor_requests.h"
#include "game/buildings/building_requests.h"
#include "game/buildings/shop_requests.h"
#include "game/clock/timewarp_popup_request.h"
#include "game/economy/receive_currencies_popup_request.h"
#include "game/expansions/expander.h"
#include "game/island/island.h"
#include "game/rewards/reward_manager.h"
#include "localization/support/test_languages.h"
#include "monetisation/popup_requests.h"
#include "properties/properties.h"
#include "session/support/skip_tutorials.h"
#include "world/tools/builder_view.h"
#include "world/tools/building_preview_view.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

class Dialogues : public GameTest {
protected:
    Island& Town() const { return TheGame().Island(); }
    XPLevel& Experience() const { return TheGame().Balance().XPLevel(); }
    void Give(CurrencyType type, std::int64_t amount) {
        TheGame().Balance().EarnCurrencies(Currency(type, amount), nullptr);
    }

    /// As near to the first street as there is room.
    Building& Place(std::string_view name, ConstructionState state = ConstructionState::Completed) {
        const auto& kind = *TheGame().Props().GetProperties<BuildingProperties>(name);
        // The search starts from the road in the middle of the list: with 41 roads that is index
        // 20. The town must have a road, and value() throws if no free spot is found.
        const GridPoint street = Town().GetRoad(Town().RoadCount() / 2).Area().Center();
        const GridIndex index = Town().FindFreeGridIndex(street, kind.BuildingSize(), kind.SurfaceType()).value();
        const auto building = std::make_shared<Building>(kind, state, index, false, true, Town());
        Town().PlaceBuilding(building);
        Step(2);
        // The local shared pointer ends here, so the reference is good only while the town holds
        // the building. Do not use it after a restart or a demolition.
        return *building;
    }

    // Takes one popup for each level not yet paid: at level 4 with level 1 paid last, it collects
    // three times. With nothing owed it returns at once. The loop ends only because Collect moves
    // LastLevelRewarded on.
    void CollectLevels() {
        while (Experience().LastLevelRewarded() < Experience().Level()) {
            player.WaitFor("LevelUpPopup");
            player.Tap("LevelUpPopup/Collect");
        }
    }

    // The name goes into both the failure message and the screenshot's file name, so each call
    // needs a name of its own.
    void LookOver(std::string_view name) {
        player.Wait(0.6f);
        EXPECT_EQ(player.SpillingTexts(), std::vector<std::string>()) << name;
        player.Screenshot(fmt::format("dialogues_{}", name));
    }

    // The cast to a reference throws std::bad_cast if another kind of popup is current, so reading
    // the price also checks that the offer for missing money is the one on top.
    Currency AskedPrice() const {
        return dynamic_cast<NotEnoughCurrencyPopupRequest&>(*Popups().CurrentRequest()).RequiredCurrency();
    }
};

TEST_F(Dialogues, AnUpgradeIsSpedUpForAFallingPrice) {
    Play();
    Building& stadium = Place("stadium");
    // Entry 1 is the cost of reaching level 1, which is the level the stadium has at the end.
    const Currency price = stadium.Props().ConstructionUpgradeCost()[1];
    player.Tap("stadium");
    LookOver("building");
    player.Tap("BuildingInfoPopup/Upgrade");
    EXPECT_EQ(AskedPrice(), price);
    Popups().CloseCurrentPopup();

    const std::int64_t cash = Cash();
    Give(CurrencyType::Cash, price.Amount());
    player.Tap("BuildingInfoPopup/Upgrade");
    // The gift was exactly the price, so cash returns to where it was: 500 plus 2000, less 2000,
    // is 500. This is checked before the levels are collected, since their rewards would change
    // the sum.
    EXPECT_EQ(Cash(), cash);
    CollectLevels();

    player.Tap("stadium");
    // stoi stops at the first character that is not a digit, so this reads prices that are shown
    // without a thousands separator.
    const auto shownPrice = [&] { return std::stoi(player.Read("SpeedupPopup/Price/Value")); };
    const int fullPrice = shownPrice();
    // Seventy percent of the remaining time passes: of 1000 seconds, 300 are left. The gold taken
    // below must be the price shown now, not the one shown when the popup opened.
    TheGame().Time().TickGame(stadium.UpgradeLevel().UpgradeProcess()->RemainingTimeSeconds() * 0.7);
    LookOver("speedup");
    const int fallenPrice = shownPrice();
    EXPECT_LT(fallenPrice, fullPrice);
    const std::int64_t gold = Gold();
    player.Tap("SpeedupPopup/Speedup");
    EXPECT_EQ(Gold(), gold - fallenPrice);
    EXPECT_EQ(stadium.UpgradeLevel().Level(), 1);
    EXPECT_FALSE(player.Sees("SpeedupPopup"));
}

TEST_F(Dialogues, AShopCountsDownAndItsDemolitionEndsTheSpeedupOffer) {
    Play();
    Building& stall = Place("market_stall");
    // The stall was placed by code on any free spot, so its road is declared by hand instead of
    // depending on where it landed.
    stall.SetHasRoad(true);
    player.Tap("market_stall");
    // Until a next profit is scheduled there is no countdown to compare.
    player.WaitUntil([&] { return stall.Commercial()->NextProfitAction() != nullptr; });
    const std::string before = player.Read("NextProfit/Value");
    player.Wait(2);
    EXPECT_NE(player.Read("NextProfit/Value"), before);
    LookOver("shop");

    player.Tap("BuildingInfoPopup/Demolish");
    player.Tap("OK");
    player.Tap("market_stall");
    player.Tap("MoreGold");
    // The stall can still be tapped after the demolition is confirmed, so it comes down only after
    // a while. The wait must outlast that, and then no popup may be left, whether the stall or
    // MoreGold opened it.
    player.Wait(7);
    EXPECT_FALSE(Popups().IsShowingPopup());
}

TEST_F(Dialogues, TheMoveButtonHandsTheBuildingToTheBuildBar) {
    Play();
    const Building& stall = Place("market_stall");
    const std::int64_t cash = Cash();
    player.Tap("market_stall");
    player.Tap("BuildingInfoPopup/Move");
    player.WaitFor("BuildConfirmPopup");
    EXPECT_FALSE(player.Sees("BuildingInfoPopup"));

    constexpr GridIndex NewSpot{50, 44};
    // Moves the preview directly instead of dragging it, so the result does not depend on the
    // camera. The spot must be free and fit the stall, or it could not be confirmed there.
    Scenes::FindComponent<BuilderView>()->PreviewBuilding()->MoveTo(NewSpot);
    player.Tap("BuildConfirmPopup/Confirm");
    player.Wait(2);
    // The reference from before the move reports the new place, so the building is moved and not
    // replaced by a copy. Unchanged cash shows that moving is free.
    EXPECT_EQ(stall.Area().Index, NewSpot);
    EXPECT_EQ(Cash(), cash);
}

TEST_F(Dialogues, APlotSavedAsBoughtIsUnlockedFromItsPopup) {
    Launch();
    constexpr GridIndex Corner{56, 48};
    // Looks the plot up on each call, because the second Launch builds a new game and a reference
    // kept from the first would dangle.
    const auto plot = [&]() -> Expansion& { return *Town().Expander().GetExpansionAt(Corner); };
    SkipTutorials(TheDravona());
    Give(CurrencyType::Cash, plot().GetCost(CurrencyType::Cash).Amount());
    // Saving inside the event catches the plot while it is bought but not yet unlocked. The
    // subscription has to come before the purchase, or that moment passes unsaved.
    plot().BoughtEvent.Subscribe([&] { TheDravona().SaveAll(); });
    plot().Purchase(CurrencyType::Cash);
    Launch();
    player.Tap("PlayButton");
    WaitForScene();
    ASSERT_EQ(plot().State(), ExpansionState::Bought);

    // A tap needs the plot in view, so the camera goes there first.
    Town().CameraOperator().JumpTo(plot().Area().Center());
    player.Wait(1);
    player.Tap("Locked");
    LookOver("unlock_expansion");
    EXPECT_FALSE(player.Sees("Material"));
    player.Tap("Finish");
    EXPECT_EQ(plot().State(), ExpansionState::Unlocked);
    EXPECT_FALSE(player.Sees("SpendBuildingMaterialsPopup"));
}

TEST_F(Dialogues, ALandmarkIsFinishedOnceItsMaterialsAreThere) {
    Play();
    Building& stadium = Place("stadium", ConstructionState::Constructing);
    // Ends the building time at once, which leaves the landmark waiting for its materials. The
    // levels are collected before any cash is counted.
    stadium.Construction().ConstructionProcess()->CompleteAction();
    CollectLevels();
    const Currency needed = stadium.Props().BuildingMaterials().GetCurrency(CurrencyType::Cash);
    player.Tap("stadium");
    LookOver("materials");
    EXPECT_TRUE(player.Sees("Material/Lacking"));
    player.Tap("Finish");
    LookOver("missing_materials");
    player.Tap("NotEnoughMaterialsPopup/Buy");
    EXPECT_EQ(AskedPrice(), needed);

    const PopupRequestPtr offer = Popups().CurrentRequest();
    // Tops the cash up to exactly the price: with 5000 needed and 1200 held, it gives 3800. That
    // is why Finish leaves 0 below.
    Give(CurrencyType::Cash, needed.Amount() - Cash());
    EXPECT_FALSE(player.Sees("NotEnoughMaterialsPopup"));
    // The offer may already have closed when the money arrived, so it is closed here only if it is
    // still open.
    if (Popups().IsOpen(offer)) Popups().ClosePopup(offer);
    EXPECT_TRUE(player.Sees("Material/Enough"));
    player.Tap("Finish");
    EXPECT_TRUE(stadium.IsCompleted());
    EXPECT_EQ(Cash(), 0);
    EXPECT_FALSE(player.Sees("SpendBuildingMaterialsPopup"));
}

TEST_F(Dialogues, TimeWarpsGrowDearerAndLonger) {
    Play();
    for (int warp = 1; warp <= 3; ++warp) {
        player.Tap("TimewarpButton");
        LookOver("timewarp");
        EXPECT_EQ(player.Read("TimewarpPopup/Price/Value"), std::to_string(warp));
        const std::int64_t gold = Gold();
        const double time = TheGame().Time().Time();
        player.Tap("TimewarpPopup/Warp");
        EXPECT_EQ(gold - Gold(), warp);
        // Warps one to three skip 900, 1800 and 2700 seconds. The tolerance of 3 covers the time
        // that runs on while the popup is handled.
        EXPECT_NEAR(TheGame().Time().Time() - time, 900 * warp, 3);
        player.Tap("GenericPopup/OK");
    }
    // Leaves 3 gold, one short of the fourth warp's price of 4, so the warp must ask for gold and
    // take none.
    TheGame().Balance().SpendCurrencies(Currency(CurrencyType::Gold, Gold() - 3), false, Drain::None);
    player.Tap("TimewarpButton");
    player.Tap("TimewarpPopup/Warp");
    EXPECT_EQ(AskedPrice(), Currency(CurrencyType::Gold, 4));
    EXPECT_EQ(Gold(), 3);
}

TEST_F(Dialogues, EachLevelIsPaidOnceHoweverItsPopupEnds) {
    Play();
    const auto rewardOf = [&](int level) {
        return TheGame().Props().GameProperties().GetLevelProperties(level).RewardReachingThisLevel().GetValue(
            CurrencyType::Cash);
    };
    const std::int64_t cash = Cash();
    // Gives experience for level 4 in one go, so levels 2, 3 and 4 are all owed. Each popup then
    // ends in a different way: collected, cut off by a restart and closed, or swept away with all
    // others.
    Give(CurrencyType::XP, Experience().GetXPNeeded(4) - Experience().XP());
    player.WaitFor("LevelUpPopup");
    LookOver("level_up");
    player.Tap("LevelUpPopup/Collect");
    EXPECT_EQ(Cash(), cash + rewardOf(2));

    player.WaitFor("LevelUpPopup");
    QuitAndPlayAgain();
    player.WaitFor("LevelUpPopup");
    EXPECT_EQ(player.Read("LevelUpPopup/Level"), "3");
    player.Tap("LevelUpPopup/Close");
    player.WaitFor("LevelUpPopup");
    Popups().CloseAllOpenPopups();
    player.Wait(3);
    EXPECT_FALSE(player.Sees("LevelUpPopup"));
    // Every reward appears once in this sum. Level 3's popup was shown both before and after the
    // restart, so paying it twice or dropping it would show here.
    EXPECT_EQ(Cash(), cash + rewardOf(2) + rewardOf(3) + rewardOf(4));
}

TEST_F(Dialogues, AClaimableRewardLeadsTheStripAndPaysOnItsClaim) {
    Play();
    RewardProgress& reward = *TheGame().RewardManager().GetRewardProgress("rewardUpgradeBuildings");
    EXPECT_FALSE(player.Sees("RewardStrip/rewardUpgradeBuildings"));
    // Reaching the current target exactly is enough to make the reward claimable.
    reward.SetCurrentValue(reward.CurrentTarget());
    LookOver("reward_strip");
    player.Tap("RewardStrip/rewardUpgradeBuildings");
    LookOver("reward");
    const std::int64_t gold = Gold();
    player.Tap("Claim");
    EXPECT_EQ(Gold() - gold, reward.Props().RewardCurrencies()[0].GetValue(CurrencyType::Gold));
    EXPECT_FALSE(player.Sees("RewardStrip/rewardUpgradeBuildings/Claimable"));

    // Jumps to the last target and claims each stage still open, so no stage is left and both the
    // list and the popup must say so.
    reward.SetCurrentValue(reward.Props().RewardTargetValues().back());
    while (reward.CanClaimReward()) reward.ClaimReward();
    RewardProgress& shops = *TheGame().RewardManager().GetRewardProgress("rewardCommercialBuildings");
    shops.SetCurrentValue(shops.CurrentTarget());
    player.Tap("RewardsButton");
    LookOver("reward_list");
    player.Tap("RewardListPopup/rewardUpgradeBuildings");
    EXPECT_FALSE(player.Sees("Claim"));
    EXPECT_EQ(player.Texts("RewardListPopup/rewardUpgradeBuildings/Pay"), std::vector<std::string>{"All done"});
    EXPECT_EQ(player.Texts("RewardPopup/Pay"), std::vector<std::string>{"All done"});
}

TEST_F(Dialogues, StackedGiftsAreEachCollectedOnce) {
    Play();
    std::string collected;
    const auto offer = [&](char name, std::int64_t cash) {
        const Currencies gift{{CurrencyType::Cash, cash}, {CurrencyType::Gold, 5}};
        // Each gift adds its letter when it is collected, so the string shows the order, and a
        // gift paid twice or lost would show as a repeated or missing letter.
        Popups().RequestPopup<ReceiveCurrenciesPopupRequest>(gift, Action([&collected, name] { collected += name; }));
    };
    offer('a', 100);
    offer('b', 2500);
    LookOver("receive");
    EXPECT_TRUE(player.Sees("ReceiveCurrenciesPopup/2,500"));
    player.Tap("Collect");
    EXPECT_TRUE(player.Sees("ReceiveCurrenciesPopup/100"));
    offer('c', 300);
    Popups().CloseAllOpenPopups();
    // The later gift b lay on top and was collected first. Closing everything still pays the two
    // that were open, a before c.
    EXPECT_EQ(collected, "bac");
}

TEST_F(Dialogues, TheAdvisorFollowsTheTownAndLeadsToHerSuggestion) {
    Play();
    const auto ask = [&] {
        player.Tap("AdvisorButton");
        return player.Read("Advice");
    };
    EXPECT_THAT(ask(), testing::HasSubstr("Keep building")); // no shop is unlocked yet
    player.Tap("Thank you");

    // Gives just the experience missing for level 2, which unlocks the market stall: with 100
    // needed and 40 held, that is 60.
    Give(CurrencyType::XP, Experience().GetXPNeeded(2) - Experience().XP());
    CollectLevels();
    EXPECT_THAT(ask(), testing::HasSubstr("Market Stall"));
    LookOver("advisor");
    player.Tap("Show me");
    player.Tap("PreviewBuildingInfoPopup/Build");
    player.Tap("BuildConfirmPopup/Confirm");
    // The new building is last in the list, so this waits until the confirmed stall has really
    // joined the town before time is moved on.
    player.WaitUntil([&] { return Town().Buildings().back()->Props().BuildingName() == "market_stall"; });
    TheGame().Time().TickGame(60);
    CollectLevels();
    EXPECT_THAT(ask(), testing::HasSubstr("more jobs"));
    player.Tap("BigCityAdvisorPopup/Close");

    const auto request = std::make_shared<BigCityAdvisorPopupRequest>(false);
    // The request for the big popup takes on a plain city request, and the small popup must then
    // appear in its place.
    request->Override(CityAdvisorPopupRequest());
    Popups().RequestPopup(request);
    EXPECT_TRUE(player.Sees("CityAdvisorPopup/Advice"));
    LookOver("advisor_small");
}

/// The market stall has no allowance for cash, and this price in gold.
class StallPrices : public Dialogues, public testing::WithParamInterface<int> {
    void ProvideServices() override {
        constexpr const char* Name = "plov.objects.v0.properties";
        // The lines go after the stock text, so they have to win over any earlier value for the
        // same keys.
        const auto prices = fmt::format("\nmarket_stall.maxFacilities=0\nmarket_stall.constructionGold={}", GetParam());
        Resources::Override(Name, Resources::Text(Name).value() + prices);
    }
};

TEST_P(StallPrices, TheAdvisorPreviewsGoldOnlyWhenThereIsAPriceInGold) {
    Play();
    Give(CurrencyType::XP, Experience().GetXPNeeded(2) - Experience().XP());
    CollectLevels();
    player.Tap("AdvisorButton");
    player.Tap("Show me");
    const auto& preview = dynamic_cast<PreviewBuildingInfoPopupRequest&>(*Popups().CurrentRequest());
    // A price of 0 means that gold is not on offer, so the parameter 0 expects false and 3 expects
    // true.
    EXPECT_EQ(preview.BuyWithGold(), GetParam() > 0);
}

// Test names end in the position and not the value: /0 runs with price 0 and /1 with price 3.
INSTANTIATE_TEST_SUITE_P(, StallPrices, testing::Values(0, 3));

TEST_F(Dialogues, SwitchesOutlastARestartAndANewGame) {
    Play();
    player.Tap("SettingsButton");
    player.Tap("Music");
    LookOver("settings");
    Give(CurrencyType::Gold, 7);
    const std::int64_t gold = Gold();
    QuitAndPlayAgain();
    EXPECT_EQ(Gold(), gold);

    // Music was switched off before the restart and sounds after it, so the checks at the end
    // cover both a reload and a new game. Notifications are not touched and must stay on.
    player.Tap("SettingsButton");
    player.Tap("Sounds");
    player.Tap("NewGame");
    player.Tap("Cancel");
    player.Tap("NewGame");
    LookOver("new_game");
    player.Tap("OK");
    WaitForScene();
    // The 7 gold given above belong to the old town, so the new one starts without them.
    // Cancelling the first request must not have started a new game.
    EXPECT_EQ(Gold(), gold - 7);
    const Settings& settings = TheDravona().Forever().Settings();
    EXPECT_FALSE(settings.MusicOn());
    EXPECT_FALSE(settings.SFXOn());
    EXPECT_TRUE(settings.NotificationsOn());
}

class TwoLanguages : public Dialogues {
    void ProvideServices() override {
        const std::string english(Resources::Text("Localization/en").value());
        // The second language defines a single key, so the title is the one text that can be
        // checked in it.
        UseLanguages({{"English", "en-US", english}, {"Deutsch", "de-DE", "settings.title = Einstellungen"}});
    }
};

TEST_F(TwoLanguages, AChangeReloadsTheSameTownAndLeavesNoRequestBehind) {
    Play();
    Give(CurrencyType::Gold, 7);
    const std::int64_t gold = Gold();
    player.Tap("SettingsButton");
    // Nobody answers this request before the language changes. If it outlived the reload, it could
    // stand in the way of the settings opened afterwards.
    Popups().RequestPopup<TimewarpPopupRequest>();
    player.Tap("SettingsPopup/Language");
    LookOver("language");
    player.Tap("Deutsch");
    player.Tap("OK");
    WaitForScene();

    EXPECT_EQ(Gold(), gold);
    player.Tap("SettingsButton");
    EXPECT_EQ(player.Read("SettingsPopup/Title"), "Einstellungen");
}

} // namespace
} // namespace Mevo
