/*
 * Plays the town through simulated taps, keys and passing time, and checks what the player then
 * sees of popups, counters and prices. Each test starts in a running town, changes it through the
 * popup queue, the balance or a tap, and lets frames pass before it reads the screen, since the
 * display follows the game's state only as frames are run. Where the order of callbacks matters,
 * message actions write their names to a shared list that is compared at the end.
 */
#include "app/support/game_test.h"

#include "localization/localization.h"
#include "popups/generic_popup_request.h"
#include "session/scenes/loader.h"
#include "widgets/currency/currency_animator.h"
#include "widgets/currency/currency_view.h"
#include "world/overlays/overlay_manager.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;

class Interface : public GameTest {
protected:
    void SetUp() override { Play(); }

    /// A message whose actions note themselves in `done`.
    PopupRequestPtr Message(std::string text, bool dismissable = true) {
        // The text is captured by value, because the action runs long after Message has returned.
        const auto note = [this](std::string what) { return Action(this, [this, what] { done.push_back(what); }); };
        return ShowMessage(Popups(), {.Bodytext = Localization::Literal(text),
                                      .Greentext = Localization::Literal("Yes"),
                                      .GreenAction = note(text + " yes"),
                                      .CloseAction = note(text + " closed"),
                                      .Dismissable = dismissable});
    }

    PopupRequestPtr OpenHiding(PopupType type) {
        // The presentation hides the popups beneath this one for as long as it is open.
        return Popups().RequestPopup<PopupRequest>(type, PopupPresentation{.hideChildPopups = true});
    }

    // Formats as the current language does, so that the comparisons do not depend on its digit
    // grouping.
    static std::string Written(std::int64_t amount) { return Localization::Integer(amount).Translate(); }

    static constexpr Vec2 BesideTheDialog{60, 300};
    std::vector<std::string> done;
};

TEST_F(Interface, StackedMessagesShareOneBoxAndTheBackgroundActsAsItsCloseButton) {
    // Not dismissable: its close action can run, but the message stays until it is answered.
    Message("first", /*dismissable=*/false);
    Message("second");
    Step();
    EXPECT_FALSE(player.Sees("first"));
    EXPECT_FALSE(player.Sees("GenericPopup/TitleBar"));
    player.TapAt(BesideTheDialog);
    // The first tap closes "second" and uncovers "first". This one runs the close action of
    // "first" and leaves it standing, so "Yes" can still be tapped and adds only "first yes".
    player.TapAt(BesideTheDialog);
    EXPECT_TRUE(player.Sees("first"));
    EXPECT_FALSE(player.CanTap("ShopButton"));
    EXPECT_TRUE(OverlayManager::Instance()->InteractionsDisabled());

    player.Tap("Yes");
    EXPECT_THAT(done, ElementsAre("second closed", "first closed", "first yes"));
    EXPECT_TRUE(player.CanTap("ShopButton"));
    EXPECT_FALSE(OverlayManager::Instance()->InteractionsDisabled());
}

TEST_F(Interface, APopupStaysHiddenUntilTheLastOneThatHidesItHasClosed) {
    Message("beneath");
    const auto lower = OpenHiding(PopupType::RewardListPopup);
    const auto upper = OpenHiding(PopupType::TimewarpPopup);
    Step();
    EXPECT_FALSE(player.Sees("RewardListPopup"));
    Popups().ClosePopup(upper);
    Step();
    EXPECT_TRUE(player.Sees("RewardListPopup"));
    // Closing the upper popup is not enough for the message, which the lower one still hides.
    EXPECT_FALSE(player.Sees("beneath"));
    Popups().ClosePopup(lower);
    Step();
    EXPECT_TRUE(player.CanTap("Yes"));
}

TEST_F(Interface, AToolBarHidesTheDisplayUntilItCloses) {
    player.Tap("RoadButton");
    EXPECT_FALSE(player.Sees("ShopButton") || player.Sees("HudCash") || player.Sees("Happiness"));
    Message("one");
    Message("two");
    // Closes the tool bar along with the two messages, which brings the display back.
    Popups().CloseAllOpenPopups();
    Step();
    EXPECT_TRUE(player.CanTap("ShopButton"));
    EXPECT_TRUE(player.Sees("Happiness"));
}

TEST_F(Interface, RequestsDoNotOutliveTheirScene) {
    Message("left over");
    // The message is still open when the town is loaded again. Had its request survived, it would
    // cover the shop button.
    Loader::LoadScene(std::make_shared<GameSceneRequest>(TheDravona(), false));
    WaitForScene();
    player.Tap("ShopButton");
    EXPECT_TRUE(player.Sees("ShopPopup"));
}

TEST_F(Interface, TheBackKeyClosesThePopupOnTopAndAsksToQuitOnlyOverTheTown) {
    player.Back();
    player.Wait(0.3f);
    player.Screenshot("shell-quit");
    ASSERT_TRUE(player.Sees("Cancel"));
    // Over the question it is Cancel.
    player.Back();
    EXPECT_FALSE(Popups().IsShowingPopup());

    player.Tap("ShopButton");
    player.Tap("Homes");
    ASSERT_TRUE(player.Sees("BuildingsShopPopup"));
    // Its close button closes the menu beneath as well.
    player.Back();
    EXPECT_FALSE(Popups().IsShowingPopup());

    // The question is opened and then closed from outside, without an answer. The back key has to
    // be able to ask it again.
    player.Back();
    Popups().CloseAllOpenPopups();
    player.Back();
    player.Tap("OK");
    EXPECT_TRUE(engine->IsQuitRequested());
}

TEST_F(Interface, ACounterFollowsLossesAtOnceAndGainsWhenTheyLand) {
    Balance& balance = TheGame().Balance();
    const std::int64_t start = Cash();
    balance.EarnCurrencies(Currency(CurrencyType::Cash, 500), nullptr);
    RunFor(0.6);
    player.Screenshot("shell-flight");
    // The 500 are still in flight, so the counter shows the old amount although the balance has
    // already grown.
    EXPECT_EQ(player.Read("HudCash"), Written(start));
    balance.SpendCurrencies(Currency(CurrencyType::Cash, 30), false, Drain{});
    RunFor(0.16);
    // The loss shows while the counter may still be running, so only a change is expected here.
    // The exact sum, 500 - 30 = 470 above the start, is checked once everything has landed.
    EXPECT_NE(player.Read("HudCash"), Written(start));
    RunFor(2);
    EXPECT_EQ(player.Read("HudCash"), Written(start + 470));
    EXPECT_FALSE(player.Sees("FlyingCurrency"));
}

TEST_F(Interface, GainsThatCannotFlyStillReachTheirCounter) {
    CurrencyAnimator& animator = *CurrencyAnimator::Instance();
    // Earns 7 gold and expects it on the counter within a short time, with nothing seen flying.
    const auto expectCreditedWithoutFlight = [&](const EarnSource& source) {
        TheGame().Balance().EarnCurrencies(Currency(CurrencyType::Gold, 7), source);
        Step(3);
        EXPECT_FALSE(player.Sees("FlyingCurrency"));
        RunFor(0.7);
        EXPECT_EQ(player.Read("HudGold"), Written(Gold()));
    };

    // Made in the frame of the gain, so the gain has to wait for it.
    SceneObject& farAway = SceneObject::Create("FarAway");
    // Far to the left of the view, so a flight from here could not be seen.
    farAway.SetPosition({-500, 0});
    farAway.Add<CurrencyAnimationSource>(CurrencyAnimType::Any, CurrencyAnimPositionType::RawPosition).Init(&farAway);
    expectCreditedWithoutFlight(&farAway);

    // The second obstacle is a block on the animator itself, for a gain that names no source.
    animator.RegisterAnimationBlock(animator);
    expectCreditedWithoutFlight(nullptr);
}

TEST_F(Interface, LevelsAreCelebratedOneAtATimeEvenAfterARestart) {
    XPLevel& level = TheGame().Balance().XPLevel();
    // Asks for exactly the experience missing to level 3, so two levels are gained at once. The
    // game is quit before either has been celebrated.
    level.EarnXP(level.GetXPNeeded(3) - level.XP(), nullptr);
    QuitAndPlayAgain();
    for (const char* shown : {"2", "3"}) {
        player.WaitUntil([&] { return Popups().IsCurrentPopup(PopupType::LevelUpPopup); }, 5);
        EXPECT_EQ(player.Read("LevelNumber"), shown);
        Popups().CloseCurrentPopup();
    }
    RunFor(3);
    // Both celebrations are used up, and the counter has caught up with the balance.
    EXPECT_FALSE(Popups().IsPopupQueued(PopupType::LevelUpPopup));
    EXPECT_EQ(player.Read("HudCash"), Written(Cash()));
}

TEST_F(Interface, ALevelReachedBehindTheLevelUpPopupIsCelebratedNext) {
    XPLevel& level = TheGame().Balance().XPLevel();
    for (const int reached : {2, 3}) {
        level.EarnXP(level.GetXPNeeded(reached) - level.XP(), nullptr);
        // The popup for level 2 is left open, so level 3 is reached behind it.
        RunFor(3);
    }
    // The open popup must keep its number and not jump to the newer level.
    ASSERT_EQ(player.Read("LevelNumber"), "2");
    Popups().CloseCurrentPopup();
    RunFor(1);
    EXPECT_EQ(player.Read("LevelNumber"), "3");
}

TEST_F(Interface, OnlyTheLastLevelIsFollowedByANotice) {
    int notices = 0;
    // Counts requests rather than popups on screen, so a second notice would be noticed even while
    // it waits in the queue.
    Popups().PopupRequestedEvent.Subscribe(
        this, [&](const PopupRequestPtr& request) { notices += request->GetPopupType() == PopupType::GenericPopup; });
    XPLevel& level = TheGame().Balance().XPLevel();
    level.EarnXP(level.GetXPNeeded(level.MaxLevel()) - level.XP(), nullptr);
    // Long frames, as there is a popup to get through for one level after another.
    frameSeconds = 0.5;
    player.WaitUntil(
        [&] {
            // Closes popups only until the notice has been requested; after that it must stay
            // open, because its title is read at the end.
            if (notices == 0 && Popups().IsShowingPopup()) Popups().CloseCurrentPopup();
            return notices > 0;
        },
        300);
    // Leaves time for a second notice to appear, which the count of one would then expose.
    RunFor(3);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(level.LastLevelRewarded(), level.MaxLevel());
    EXPECT_EQ(player.Read("GenericPopup/Title"), Localization::Key("max_level_reached").Translate());
}

TEST_F(Interface, APriceIsWrittenInItsStyleAndFollowsTheBalance) {
    auto& view = CurrencyView::Create(player.Find("HUD"), {.name = "Price"});
    const auto show = [&](std::int64_t amount, CurrencyView::TextStyle style) {
        view.Init(Currency(CurrencyType::Gold, amount), &TheGame().Balance(), style);
        Step();
        return player.Texts("Price");
    };
    // In this style an amount of one is written as nothing at all, and 3 as "×3".
    EXPECT_THAT(show(1, CurrencyView::TextStyleXTimesOnePlus), testing::IsEmpty());
    EXPECT_THAT(show(3, CurrencyView::TextStyleXTimesOnePlus), ElementsAre("×3"));
    // While the gold falls short of 900, the price is shown as what is owned over what is needed,
    // with spaces that do not break.
    EXPECT_THAT(show(900, CurrencyView::TextStylePlainAndXOverY), ElementsAre(Written(Gold()) + "\u00A0/\u00A0900"));
    TheGame().Balance().EarnCurrencies(Currency(CurrencyType::Gold, 900), nullptr);
    // Earning 900 makes the price affordable whatever was owned before, and the text turns plain
    // without another Init.
    EXPECT_EQ(player.Read("Price"), "900");
    view.Deinit();
    // Deinit must be paired with an Init; a second call in a row throws.
    EXPECT_THROW(view.Deinit(), std::logic_error);
}

} // namespace
} // namespace Mevo
