/*
 * Checks what a town tells the world outside it: events to the analytics, and reminders to the
 * system's notifications. Recording implementations take the place of both services and keep what
 * they are given, as short lines that can be compared whole. A recorder has to be in place before
 * the thing it should hear of happens.
 */
#include "engine/routines/routine_runner.h"
#include "engine/scene/scene_object.h"
#include "platform/remote/event_analytics.h"
#include "platform/support/recorded_notifications.h"
#include "services/notifications/notification_scheduler.h"
#include "services/server/remote_config_server.h"
#include "session/session_views.h"
#include "session/support/small_town.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;
using TownReportsTest = SmallTownTest;

/// Keeps each event as its name followed by its values.
struct RecordedAnalytics final : IEventAnalytics {
    void LogEvent(const std::string& name, const Parameters& parameters) override {
        std::string& line = events.emplace_back(name);
        // Only the values go into the line, not their keys, so an expected line depends on the
        // order of the parameters.
        for (const auto& [key, value] : parameters)
            std::visit([&](const auto& held) { line += fmt::format(" {}", held); }, value);
    }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}

    std::vector<std::string> events;
};

TEST_F(TownReportsTest, AnalyticsHearsOfEachPurchaseAndOnceOfTheLevelLeftBehind) {
    const auto analytics = std::make_shared<RecordedAnalytics>();
    Engine::Provide<IEventAnalytics>(analytics);
    RoutineRunner::Instance().StartRoutine(RemoteConfigServer::InitApp());
    SceneObject::Create("Counter").Add<SecondsPlayedCounterView>().Init(TheGame().SecondsPlayedCounter());
    RunFor(67);

    Buy("house", {0, 0}).Construction().ConstructionProcess()->Speedup();
    Town().Expander().GetLockedExpansion(0).Purchase(CurrencyType::Cash);
    // Passes two levels at once. Each is announced, but the statistics are sent once, for level 1,
    // which was played. They then begin anew, so the minutes are 0 although 66 seconds were
    // counted in all.
    TheGame().Balance().XPLevel().EarnXP(20'000, nullptr);
    EXPECT_THAT(analytics->events,
                ElementsAre("spend_virtual_currency cash purchase_building 100",
                            "spend_virtual_currency cash purchase_building 100",
                            "spend_virtual_currency gold upspeed_construction 2",
                            "spend_virtual_currency cash purchase_materials_expansion 50", "level_up 2", "level_up 3",
                            "level_stats 1 850 18 850 18 500 0 25 231 1 0 1 0 3 0 0"));
    EXPECT_EQ(TheGame().GameStats().LevelStats().MinutesPlayed(), 0);
    EXPECT_EQ(TheGame().SecondsPlayedCounter().SecondsPlayed(), 66);
}

TEST_F(TownReportsTest, ALoadedTownRemindsOfItsSitesItsLastProfitAndItself) {
    Place("house", {0, 0});
    Place("shop", {1, 0});
    Pass(1000);
    Buy("tree", {2, 0}).Construction().ConstructionProcess()->Speedup();
    Buy("tree", {3, 0});
    At({1, 0}).Commercial()->CollectProfit(nullptr);
    // Of the 100 seconds of the second tree 60 remain, and of the 600 of the new profit cycle 560.
    // The first tree is finished and gets no reminder. The two long delays are 7 and 10 days.
    Pass(40);
    const auto& system = RecordedNotifications::Install();
    SaveAndRestart();

    // The reminders are scheduled when the game goes into the background, which the test has to
    // act out.
    TheGame().NotificationScheduler().HandleApplicationPause(true);
    std::vector<std::string> due;
    for (const auto& each : system.scheduled)
        due.push_back(fmt::format("{} {} {}", each.channelId, each.id, each.seconds));
    EXPECT_THAT(due, ElementsAre("General 2 60", "Profit 1 560", "General 2 604800", "General 2 864000"));
}

} // namespace
} // namespace Mevo
