/*
 * Checks delayed and repeating actions that run as routines on a host component. An entry is found
 * by its action, whichever host is asked, and it disappears when it has run, is cancelled or loses
 * its routine. The tests count runs through one shared counter, let time pass with Step or RunFor,
 * and then look at the count, the entry and the log.
 */
#include "engine/routines/action_invoker.h"

#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"

namespace Mevo {
namespace {

class ActionInvokerTest : public EngineTest {
protected:
    struct Host : Component {};

    void Count() { ++runs; }
    // Builds a new Action each time. The lookups and cancellations below work because these
    // compare equal.
    Action Counting() { return {this, &ActionInvokerTest::Count}; }
    static Host& NewHost() { return SceneObject::Create("Host").Add<Host>(); }

    Host& host = NewHost();
    int runs = 0;
};

TEST_F(ActionInvokerTest, WaitsOnTheChosenClockAndNeverRunsInsideTheCall) {
    // With scaled time standing still, the zero delay and the real-time one (last argument true)
    // still run, giving 1 + 10. The scaled second never passes, so 100 is not added.
    FrameClock::SetTimeScale(0);
    ActionInvoker::Invoke(host, Counting(), 0, false);
    ActionInvoker::Invoke(
        host, [&] { runs += 10; }, 1, true);
    ActionInvoker::Invoke(
        host, [&] { runs += 100; }, 1, false);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(ActionInvoker::IsInvoking(NewHost(), Counting()));
    // The invoker in the Routines namespace keeps its own entries and knows nothing of this one.
    EXPECT_FALSE(Routines::ActionInvoker::IsInvoking(host, Counting()));
    RunFor(1);
    EXPECT_EQ(runs, 11);
    EXPECT_FALSE(ActionInvoker::IsInvoking(host, Counting()));
    EXPECT_THROW(ActionInvoker::InvokeNextFrame(host, nullptr), std::invalid_argument);
}

TEST_F(ActionInvokerTest, ASecondRegistrationLeavesTheFirstRoutineRunning) {
    ActionInvoker::Invoke(host, Counting(), 2, false);
    ActionInvoker::Invoke(host, Counting(), 5, false);
    EXPECT_EQ(TakeLog(LogLevel::Warning).size(), 1u);
    RunFor(2);
    EXPECT_EQ(runs, 1);
    // Passes the 5 seconds of the second registration, which adds no run of its own.
    RunFor(4);
    EXPECT_EQ(runs, 1);

    ActionInvoker::InvokeRepeating(host, Counting(), 1, 1, false);
    ActionInvoker::InvokeRepeating(host, Counting(), 1, 2, false);
    RunFor(3);
    // After the single run before, the first repeats at 1, 2 and 3 seconds and the second at 1 and
    // 3. The one cancellation that follows ends both, though it names another host.
    EXPECT_EQ(runs, 1 + 3 + 2);
    ActionInvoker::CancelInvoke(NewHost(), Counting());
    RunFor(3);
    EXPECT_EQ(runs, 6);
}

TEST_F(ActionInvokerTest, AnEntryGoesWithItsRegisteredRoutine) {
    const std::function<void(Host&)> kills[] = {[](Host& victim) { victim.Object().Destroy(); },
                                                [](Host& victim) { victim.Object().SetActive(false); },
                                                [](Host& victim) { victim.StopAllRoutines(); }};
    for (const auto& kill : kills) {
        Host& victim = NewHost();
        auto captured = std::make_shared<int>();
        ActionInvoker::Invoke(victim, Counting(), 5, false);
        ActionInvoker::Invoke(
            victim, [captured] {}, 5, false);
        kill(victim);
        Step();
        EXPECT_FALSE(ActionInvoker::IsInvoking(host, Counting()));
        // Only the local pointer is left, so the entry has let go of the closure and what it
        // captured.
        EXPECT_EQ(captured.use_count(), 1);
    }
    // The same action was registered anew for each victim; an entry left behind would have logged
    // a warning.
    EXPECT_TRUE(TakeLog(LogLevel::Warning).empty());

    Host& earlier = NewHost();
    ActionInvoker::Invoke(earlier, Counting(), 1, false);
    ActionInvoker::Invoke(host, Counting(), 1, false);
    // The entry now belongs to the later registration on host, so ending the earlier routine must
    // not remove it.
    earlier.Object().SetActive(false);
    RunFor(1);
    EXPECT_EQ(runs, 1);

    // The host is inactive, so no entry may stay behind.
    ActionInvoker::Invoke(earlier, Counting(), 1, false);
    EXPECT_FALSE(ActionInvoker::IsInvoking(host, Counting()));
}

TEST_F(ActionInvokerTest, AnActionMayRescheduleItselfOrFail) {
    Action again;
    again = [&] {
        // Cancels the entry that is running right now, then registers the same action afresh until
        // the third run.
        ActionInvoker::CancelInvoke(host, again);
        if (++runs < 3) ActionInvoker::InvokeNextFrame(host, again);
    };
    const Action failing = [] { throw std::runtime_error("Broken"); };
    ActionInvoker::InvokeRepeating(host, again, 0, 0, false);
    ActionInvoker::InvokeRepeating(host, failing, 0, 0, false);
    Step(10);
    EXPECT_EQ(runs, 3);
    // One problem in ten steps: an action that throws is not repeated.
    EXPECT_EQ(TakeProblems().size(), 1u);
    EXPECT_FALSE(ActionInvoker::IsInvoking(host, failing));
}

} // namespace
} // namespace Mevo
