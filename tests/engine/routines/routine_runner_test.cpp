/*
 * Checks that RoutineRunner takes work from other threads, runs it later on the main thread, and
 * copes with being released or destroyed by that very work. Actions made by Note record a text and
 * check the thread they run on, so the list of notes shows both order and place. The last tests
 * cover runners made for packages, the dispatcher and the invoker component, which queue work in
 * their own ways.
 */
#include "engine/routines/routine_runner.h"

#include "engine/net/http_transport.h"
#include "engine/routines/action_invoker.h"
#include "engine/routines/main_thread_dispatcher.h"
#include "engine/routines/main_thread_invoker.h"
#include "engine/scene/scene_object.h"
#include "engine/support/engine_test.h"

#include <fmt/format.h>

namespace Mevo {
namespace {

using Texts = std::vector<std::string>;

// Nothing runs until the routine is started. Either action may be left empty, and calling an empty
// one does nothing.
Routine Steps(Action first, Action second = {}) {
    first();
    co_await NextFrame();
    second();
}

// Joins before it returns, so the work may capture locals by reference, and all it queued is in
// place when the caller goes on.
void OnOtherThread(const std::function<void()>& work) {
    std::thread(work).join();
}

class RoutineRunnerTest : public EngineTest {
protected:
    Action Note(std::string text) {
        // Takes the current thread as the main one, so Note itself must be called there, even when
        // the action is handed to another thread.
        return [this, text, mainThread = std::this_thread::get_id()] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            notes.push_back(text);
        };
    }

    Texts notes;
    std::unique_ptr<RoutineRunner> runner = std::make_unique<RoutineRunner>("Runner");
};

TEST_F(RoutineRunnerTest, AppliesOtherThreadsWorkInThePumpsOrder) {
    const Routine stopped = Steps(Note("stopped 1"), Note("stopped 2"));
    const Routine kept = Steps(Note("kept 1"), Note("kept 2"));
    const Action cancelled = Note("cancelled");
    const Action invoked = Note("invoked");
    OnOtherThread([&] {
        // The cancellation and the stop are queued before the things they refer to and still take
        // effect, because the pump applies them after the repeating action and the starts. So
        // "cancelled" never appears and "stopped" gets only its first half.
        runner->CancelInvoke(cancelled);
        runner->StopRoutine(stopped);
        runner->InvokeRepeating(cancelled, 0, 0, false);
        runner->Invoke(invoked, 0, false);
        runner->StartRoutine(stopped);
        runner->StartRoutine(kept);
        runner->StartRoutine(kept);
    });
    EXPECT_TRUE(notes.empty());
    Step(4);
    EXPECT_EQ(notes, (Texts{"stopped 1", "kept 1", "kept 2", "invoked"}));
    runner->StopRoutine(kept);
    // The first warning comes from the second queued start of the same routine, the other from
    // stopping it after it had finished.
    EXPECT_EQ(TakeLog(LogLevel::Warning),
              (Texts{fmt::format("Routine '{}' already started. Cannot start again.", kept.Id()),
                     fmt::format("Routine '{}' didn't start. Cannot stop it.", kept.Id())}));
}

TEST_F(RoutineRunnerTest, HoldsNoLockWhileItRunsQueuedWork) {
    const Routine inner = Steps(Note("inner"));
    // While the pump runs this step, another thread starts a routine and is waited for. If the
    // pump held its lock here, that thread would wait for the lock and the main thread for the
    // join, and neither would go on.
    const Routine outer = Steps([&] { OnOtherThread([&] { runner->StartRoutine(inner); }); });
    OnOtherThread([&] { runner->StartRoutine(outer); });
    Step(2);
    EXPECT_EQ(notes, Texts{"inner"});
}

TEST_F(RoutineRunnerTest, ARoutineMayStopItselfOrReleaseItsRunner) {
    // Declared before it is assigned, so that the closure can refer to the routine it belongs to.
    Routine stopping;
    stopping = Steps([&] { runner->StopRoutine(stopping); }, Note("stopped"));
    runner->StartRoutine(stopping);
    // Releases the runner in its second half, which also drops the action that was due after a
    // second.
    const Routine releasing = Steps({}, [&] { runner->Release(); });
    runner->StartRoutine(releasing);
    runner->Invoke(Note("invoked"), 1, false);
    RunFor(2);
    EXPECT_TRUE(notes.empty());

    // Once released, the runner refuses new work with a log entry and without throwing, and a
    // second release is only a warning. The first warning expected below is from the releasing
    // routine itself, which finished after its runner had let go of it.
    runner->StartRoutine(Steps(Note("late")));
    runner->Invoke(Note("late"), 0, false);
    runner->InvokeRepeating(Note("late"), 0, 0, false);
    runner->StopRoutine(releasing);
    runner->Release();
    EXPECT_EQ(TakeLog(LogLevel::Warning),
              (Texts{fmt::format("Routine '{}' finished but was not/no longer scheduled.", releasing.Id()),
                     "RoutineRunner is already destroyed. Cannot start new routine.",
                     "This `RoutineRunnerComponent` has already been destroyed!"}));
    EXPECT_EQ(TakeProblems(), (Texts{"RoutineRunner is already destroyed. Cannot invoke.",
                                     "RoutineRunner is already destroyed. Cannot invoke-repeating."}));
}

TEST_F(RoutineRunnerTest, QueuedWorkMayDestroyTheRunner) {
    // The first queued routine destroys the runner while it is working through its queue. The one
    // queued behind it must not start, and its own second half must not run.
    const Routine destroying = Steps([&] { runner.reset(); }, Note("destroyed"));
    const Routine dropped = Steps(Note("dropped"));
    OnOtherThread([&] {
        runner->StartRoutine(destroying);
        runner->StartRoutine(dropped);
    });
    Step(3);
    EXPECT_FALSE(runner);
    EXPECT_TRUE(notes.empty());
}

TEST_F(RoutineRunnerTest, APackagesRunnerHasItsOwnActionsAndPostsForms) {
    struct Transport : HttpTransport {
        // Keeps the request instead of sending it, so the test can complete it with a status and
        // body of its choice.
        void Send(const std::shared_ptr<WebRequest>& request) override { sent.push_back(request); }
        void Poll() override {}
        std::vector<std::shared_ptr<WebRequest>> sent;
    };
    const auto transport = std::make_shared<Transport>();
    // Set before the relaunch so that the engine started there uses this transport.
    setup.http = transport;
    Relaunch();
    runner = Routines::RoutineRunner::CreateRuntime("Package");

    const Action action = [] {};
    runner->Invoke(action, 1, true);
    EXPECT_TRUE(runner->IsInvoking(action));
    // Each runner keeps its own actions; the shared one doesn't see this one.
    EXPECT_FALSE(RoutineRunner::Instance().IsInvoking(action));

    for (const auto& [status, body] : {std::pair{200, "fine"}, {500, "broken"}, {404, ""}}) {
        runner->Post("http://localhost/", {{"a", "b"}},
                     [&](bool success, const std::string& text) { notes.push_back((success ? "+" : "-") + text); });
        EXPECT_EQ(transport->sent.back()->Request().timeoutSeconds, 60);
        transport->sent.back()->Complete(status, body);
        // The callback is looked for only after a step. On failure it gets the status, followed by
        // the body if there is one: "HTTP 500: broken", but "HTTP 404" for an empty body.
        Step();
    }
    EXPECT_EQ(notes, (Texts{"+fine", "-HTTP 500: broken", "-HTTP 404"}));
    EXPECT_EQ(TakeLog(LogLevel::Warning), (Texts{"HTTP 500: broken", "HTTP 404"}));
}

TEST_F(RoutineRunnerTest, TheDispatcherOutlivesTheSharedRunner) {
    MainThreadDispatcher::Initialize();
    RoutineRunner::Instance().Release();
    // Note is called in the capture, so still on the main thread, and remembers the right one.
    OnOtherThread([action = Note("other")] { MainThreadDispatcher::Invoke(action); });
    MainThreadDispatcher::Invoke(Note("main"));
    EXPECT_TRUE(notes.empty());
    Step(2);
    // The main thread's action comes first although it was queued last, and even that one waited
    // for a step.
    EXPECT_EQ(notes, (Texts{"main", "other"}));
}

TEST_F(RoutineRunnerTest, TheInvokerComponentDrainsOncePerSecond) {
    auto& invoker = SceneObject::Create("Invoker").Add<MainThreadInvoker>();
    // Before its start the component queues even what the main thread gives it. Afterwards such
    // calls run without waiting for the drain, which is why "main" comes ahead of the older entry.
    invoker.InvokeOnMainThread(Note("before start"));
    Step();
    OnOtherThread([&, action = Note("other")] { invoker.InvokeOnMainThread(action); });
    invoker.InvokeOnMainThread(Note("main"));
    RunFor(0.9);
    EXPECT_EQ(notes, Texts{"main"});
    RunFor(0.1);
    EXPECT_EQ(notes, (Texts{"main", "before start", "other"}));
}

} // namespace
} // namespace Mevo
