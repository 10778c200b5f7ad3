/*
 * Tests timed actions and the economy built on them. TimeKeeper runs actions on a real and a game
 * timeline, DelayedAction adds pausing, scaling and saving, and UpspeedableProcess adds a price in
 * gold for finishing early, paid from a Balance that reports to GameStats. Tick moves time by a
 * given amount, while AutoTick takes it from the fixture's clock. Most actions only append a
 * letter to a shared string, so one comparison shows what ran, how often and in what order.
 */
#include "engine/files/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"
#include "engine/time/frame_demand.h"
#include "game/clock/time_keeper.h"
#include "game/clock/time_ticker.h"
#include "game/clock/upspeedable_process.h"
#include "game/economy/missing_currencies.h"
#include "game/stats/game_stats.h"
#include "properties/properties.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::Pair;
using testing::SizeIs;

class GameClock : public EngineTest {
protected:
    // The action keeps a pointer to the fixture, so it must not run after the test has ended.
    Action Note(char letter) {
        return [this, letter] { ran += letter; };
    }
    TimeKeeper time;
    std::string ran;
};

// At scale 2 the game delays 19 and 20 fall at 9.5 and 10 seconds of wall time. So 'a' comes
// first, then 'b', which wins the tie at 10 as a real-time action, then 'c' and 'd' as they were
// scheduled.
TEST_F(GameClock, RunsBothTimelinesInOrderOfWallTimeTheRealOneFirst) {
    time.SetTimeScale(2);
    time.GameAction(Note('c'), 20);
    time.GameAction(Note('d'), 20);
    time.RealTimeAction(Note('b'), 10);
    time.GameAction(Note('a'), 19);
    const auto cancelled = time.GameAction(Note('x'), 1);
    time.RealTimeAction(Note('e'), 11);
    EXPECT_TRUE(cancelled->Cancel());
    EXPECT_FALSE(cancelled->Cancel());

    time.Tick(10);
    EXPECT_EQ(ran, "abcd");
    // This moves the game timeline alone, so 'e', due at 11 real seconds, stays waiting. The game
    // time becomes 10 × 2 + 100 × 2 = 220.
    time.TickGame(100);
    EXPECT_EQ(ran, "abcd");
    EXPECT_EQ(time.Time(), 220);
}

TEST_F(GameClock, TheGuardCountsChainsAndNotIndependentTimers) {
    for (int count = 0; count < 200; ++count) time.GameAction(Note('.'), 5);
    time.Tick(5);
    EXPECT_THAT(ran, SizeIs(200));
    EXPECT_THAT(TakeLog(LogLevel::Warning), SizeIs(0));

    int runs = 0;
    // Each run schedules the next without delay, so time never gets past this moment and the tick
    // could not end without the guard. The 200 timers above share a due time too, but none was
    // scheduled by another.
    Action again = [&] { ++runs, time.GameAction(again, 0); };
    time.GameAction(again, 0);
    EXPECT_THROW(time.AutoTick(), std::logic_error);
    EXPECT_EQ(runs, 52);
    EXPECT_THAT(TakeLog(LogLevel::Warning), SizeIs(1));
    EXPECT_THROW(time.AutoTick(), std::logic_error) << "a failed tick must not count as still running";
}

TEST_F(GameClock, ALongTickPassesOverIdleActionsOnlyWhileAllIsSettled) {
    bool isSettled = true;
    std::vector<double> polls;
    Action poll = [&] {
        polls.push_back(time.Time());
        isSettled = true;
        time.IdleGameAction(poll, 30);
    };
    time.SetIdleProbe([&] { return isSettled; });
    time.IdleGameAction(poll, 30);
    time.GameAction([&] { isSettled = false; }, 1000);

    // The polls from 30 to 990 are passed over because all is settled. The action at 1000
    // unsettles things, so the next poll on the grid of 30, at 1020, does run, and settles them
    // again. From there the polls are skipped up to 100'020, the first one past the end of this
    // tick, which keeps the same grid.
    time.Tick(100'000);
    EXPECT_THAT(polls, ElementsAre(1020));
    time.Tick(30);
    EXPECT_THAT(polls, ElementsAre(1020, 100'020));
}

// Three actions share the due time 20 and run as 'b', 'c', 'd', so idle and ordinary actions need
// one common scheduling order, not one for each kind.
TEST_F(GameClock, IdlePollsAndOtherActionsRunTogetherByDueTimeThenByTheOrderOfScheduling) {
    time.IdleGameAction(Note('b'), 20);
    time.GameAction(Note('a'), 10);
    time.GameAction(Note('c'), 20);
    time.IdleGameAction(Note('d'), 20);
    time.IdleGameAction(Note('e'), 30);
    time.GameAction(Note('f'), 40);
    time.Tick(5);
    EXPECT_EQ(ran, "");
    time.Tick(100);
    EXPECT_EQ(ran, "abcdef");
}

TEST_F(GameClock, TheTickerWantsAFrameSoonForAnActionButOnlyOnACoarseTickForAnIdlePoll) {
    SceneObject::Create("Ticker").Add<TimeTicker>().Init(time);
    time.IdleGameAction([] {}, 0.35);
    Step();
    EXPECT_GE(FrameDemand::SecondsToNextFrame(), 0.5) << "the poll changes nothing while all stands still";
    time.GameAction(Note('a'), 0.35);
    Step();
    // The action is due 0.35 seconds after it was scheduled, less what the step used, so the
    // wanted frame must lie near that and before the coarse tick.
    EXPECT_GE(FrameDemand::SecondsToNextFrame(), 0.25);
    EXPECT_LE(FrameDemand::SecondsToNextFrame(), 0.45);
}

TEST_F(GameClock, ADamagedDurationLoadsAsOneThatCanBeShown) {
    // NaN compares false with every number, so a check such as "greater than the limit" would let
    // it through; it needs handling apart from the huge value.
    for (const double damaged : {1e300, std::nan("")}) {
        StorageDictionary stored;
        stored.Set("Delay", 60.0);
        stored.Set("TimeScale", 1.0);
        stored.Set("CompletionTime", damaged);
        const auto timer = std::make_shared<DelayedAction>(stored);
        timer->ResolveDependencies(time, false, Note('x'));
        EXPECT_GT(TimeSpan::FromSeconds(timer->RemainingTimeSeconds()), TimeSpan::FromDays(365));
    }
}

TEST_F(GameClock, ASavedTimerCatchesUpButAClockSetBackOrPausedDoesNot) {
    const auto timer = std::make_shared<DelayedAction>(time, 120, 2, false, Note('x'));
    clock->Advance(20);
    time.AutoTick();
    TimeKeeper loaded(time.Serialize());
    auto restored = std::make_shared<DelayedAction>(timer->Serialize());
    // The action drops the last outside reference to the timer while the timer is completing. The
    // timer must stay alive until CompletedEvent has been raised, or the '!' would be lost.
    restored->ResolveDependencies(loaded, false, [&] { ran += 'r', restored.reset(); });
    restored->CompletedEvent.Subscribe(Note('!'));
    // 20 seconds at scale 2 took 40 of the 120, and the loaded timer goes on from there.
    EXPECT_EQ(restored->RemainingTimeSeconds(), 80);

    clock->Jump(-3600);
    loaded.AutoTick();
    loaded.Pause();
    clock->Advance(3600);
    loaded.AutoTick();
    loaded.Unpause();
    EXPECT_EQ(ran, "");
    // Neither the clock set back nor the hour spent paused counted, so the 80 that remain take 80
    // / 2 = 40 seconds.
    clock->Advance(40);
    loaded.AutoTick();
    EXPECT_EQ(ran, "r!");
}

TEST_F(GameClock, APausedTimerKeepsItsRemainderAndCompletesOnlyOnce) {
    const auto timer = std::make_shared<DelayedAction>(time, 100, 1, false, Note('x'));
    time.Tick(40);
    timer->Pause();
    time.Tick(1000);
    timer->SetTimeScale(3);
    timer->Resume();
    // The pause kept 100 - 40 = 60, which at the new scale of 3 takes 20 real seconds.
    EXPECT_EQ(timer->RemainingRealTimeSeconds(), 20);
    timer->CompleteAction();
    timer->CompleteAction();
    time.Tick(1000);
    EXPECT_EQ(ran, "x");
    // With a delay of zero the share done would be 0 / 0, so such a timer has to count as
    // complete.
    EXPECT_EQ(std::make_shared<DelayedAction>(time, 0, 1, false, nullptr)->CompletionPercentage(), 1);
}

class Economy : public GameClock {
protected:
    // The override comes before Properties is built, so that the tests' sums rest on the numbers
    // given here.
    static Properties SmallBalance() {
        Resources::Override("plov.objects.v0.properties", R"(
game.startCurrencies=cash,100,gold,6,xp,20
game.xpLevels=l1,l2,l3,l4
l1.xpNeeded=0
l2.xpNeeded=100
l3.xpNeeded=250
l4.xpNeeded=500
band.type=upspeed
band.cost=gold,10
band.minTimeRemainingSeconds=0
band.maxTimeRemainingSeconds=1000
multipliers.type=
featureFlags.type=
balloonGenerator.type=
videoAds.type=
interstitialAds.type=
notifications.type=
crossPromo.type=
)");
        return Properties({}, 0);
    }

    // The order of these members matters: Balance is built from the other two and has to come
    // last.
    Properties properties = SmallBalance();
    GameStats stats;
    Balance balance{properties.GameProperties(), stats};
};

TEST_F(Economy, SeveralLevelsAtOnceRaiseOneEventAndTheLastLevelCapsExperience) {
    std::vector<std::pair<std::int64_t, std::int64_t>> levels;
    balance.XPLevel().LevelChangedEvent.Subscribe(
        [&](std::int64_t from, std::int64_t to) { levels.emplace_back(from, to); });
    balance.XPLevel().MaxLevelReachedEvent.Subscribe(Note('m'));

    // From 20 at the start, 240 more makes 260, past the thresholds 100 and 250 at once: one event
    // from 1 to 3. The next gain is cut to the last threshold, 500, and the 5 after it raises
    // nothing.
    for (const int xp : {240, 9000, 5}) balance.EarnCurrencies(Currency(CurrencyType::XP, xp), nullptr);

    EXPECT_THAT(levels, ElementsAre(Pair(1, 3), Pair(3, 4)));
    EXPECT_EQ(balance.GetValue(CurrencyType::XP), 500);
    EXPECT_EQ(ran, "m");
}

TEST_F(Economy, ASpendIsAllOrNothingIgnoresExperienceAndIsCountedByReason) {
    const Currencies tooMuch{{"cash", 100}, {"gold", 9}};
    EXPECT_FALSE(balance.SpendCurrencies(tooMuch, true, Drain::BuyBuilding));
    EXPECT_EQ(MissingCurrencies(tooMuch, nullptr, balance).PurchaseCost(), Currency("gold", 3));
    // Spending 70 here and 30 below works only if the refused spend left all 100 cash in place.
    // The 5000 experience, far above the 20 held, neither blocks the spend nor is taken.
    EXPECT_TRUE(balance.SpendCurrencies(Currencies{{"cash", 70}, {"xp", 5000}}, false, Drain::BuyBuilding));
    EXPECT_TRUE(balance.SpendCurrencies(Currency("cash", 30), false, Drain::None));

    EXPECT_EQ(Balance(balance.Serialize()).GetValue("cash"), 0);
    // The 30 spent under Drain::None stays out of the total.
    EXPECT_EQ(GameStats(stats.Serialize()).TotalSpentCoins(), 70);
}

TEST_F(Economy, ASpeedUpGetsCheaperAndEndsWithItsOwnEvent) {
    // Declared ahead of its creation because the completion action refers to it and resets it.
    // That happens inside Speedup, and the process must still live to raise SpedUpEvent
    // afterwards.
    std::shared_ptr<UpspeedableProcess> process;
    process = std::make_shared<UpspeedableProcess>(
        ProcessContext{properties, balance, time}, 100, 1, 1.0f, [&] { ran += 'c', process.reset(); },
        Drain::SpeedupUpgrade);
    process->SpedUpEvent.Subscribe(Note('s'));
    process->CompletedEvent.Subscribe(Note('x'));
    process->SetSpeedupReward({"xp", 7}, nullptr);
    process->Speedup();
    EXPECT_EQ(ran, "") << "ten gold are more than the player has";

    time.Tick(50);
    // Half the time is left, so the price is 10 × 0.5 + 0.5 = 5.5, cut to 5, which the 6 gold
    // cover. The long tick that follows shows that the original timer doesn't complete the process
    // a second time.
    process->Speedup();
    time.Tick(100);

    EXPECT_EQ(ran, "cs");
    EXPECT_EQ(stats.GetSpentDiamonds(Drain::SpeedupUpgrade), 5);
    EXPECT_EQ(balance.GetValue("xp"), 27);
}

TEST_F(Economy, ATimersProgressAndItsSpeedUpPriceFollowItsWholeLife) {
    // A band of 10 gold: the price is 10 × what is left + 0.5, truncated, and never below 1 while time is left.
    const auto process = std::make_shared<UpspeedableProcess>(ProcessContext{properties, balance, time}, 100, 1, 1.0f,
                                                              Note('c'), Drain::SpeedupUpgrade);
    struct Case {
        double at;
        float done;
        std::int64_t price;
    };
    double now = 0;
    // At 49 the sum is 10 × 0.51 + 0.5 = 5.6, which gives 5; at 75 it is exactly 3; at 99.5 it is
    // 0.55, which would give 0 and is raised to 1.
    for (const Case& each : {Case{0, 0, 10},
                             {1, 0.01f, 10},
                             {10, 0.1f, 9},
                             {49, 0.49f, 5},
                             {50, 0.5f, 5},
                             {51, 0.51f, 5},
                             {75, 0.75f, 3},
                             {90, 0.9f, 1},
                             {99.5, 0.995f, 1}}) {
        SCOPED_TRACE(each.at);
        // The table holds absolute times, so its rows must stay in ascending order.
        time.Tick(each.at - now);
        now = each.at;
        EXPECT_NEAR(process->CompletionPercentage(), each.done, 1e-5);
        EXPECT_EQ(process->SpeedupCosts(), Currency("gold", each.price));
        EXPECT_TRUE(process->SpeedupAvailable());
    }
    // A paused process reports no time left and full progress, so neither value proves that it is
    // done.
    process->Pause();
    EXPECT_EQ(process->RemainingTimeSeconds(), 0);
    EXPECT_EQ(process->CompletionPercentage(), 1) << "paused";
    EXPECT_TRUE(process->SpeedupAvailable()) << "paused";
    process->Resume();
    time.Tick(1);
    EXPECT_EQ(ran, "c");
    EXPECT_FALSE(process->SpeedupAvailable()) << "done";
}

TEST_F(Economy, ATimeScaleCountsProcessSecondsAndARescheduleStartsTheProgressAgain) {
    const auto timer = std::make_shared<DelayedAction>(time, 60, 2, false, Note('x'));
    EXPECT_EQ(timer->RemainingTimeSeconds(), 60);
    time.Tick(15);
    EXPECT_EQ(timer->RemainingTimeSeconds(), 30);
    EXPECT_FLOAT_EQ(timer->CompletionPercentage(), 0.5f);
    // The new delay is in process seconds as well: 80 at scale 2 takes 40 seconds of ticks, so 39
    // are not enough.
    timer->RescheduleWithDelay(80);
    EXPECT_EQ(timer->CompletionPercentage(), 0);
    time.Tick(39);
    EXPECT_EQ(ran, "");
    time.Tick(1);
    EXPECT_EQ(ran, "x");
}

} // namespace
} // namespace Mevo
