/*
 * Checks what happens to delegates, events, scene objects, components and routines when something
 * ends, moves or is added while it is in use, and when the engine asks for its next frame. Most
 * tests change the scene, advance the engine with Step or RunFor, and compare a recorded trace or
 * counter with an exact expected order. Small components do the recording: they write into storage
 * owned by the test, or into a static counter that can still be read after the component is gone.
 * Taking the trace empties it, so an expectation covers only what happened since the one before.
 */
#include "engine/scene/scenes.h"
#include "engine/support/engine_test.h"
#include "engine/time/frame_demand.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cmath>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Deriving from Receiver is what lets a Delegate bound to this object notice that it has been
// destroyed.
struct Listener : Receiver {
    void Add(int amount) { total += amount; }
    void Count() { ++total; }
    int total = 0;
};

TEST(Delegate, ComparesByReceiverAndMethodAndDiesWithItsReceiver) {
    Listener first;
    auto second = std::make_unique<Listener>();
    using Handler = Delegate<void(int)>;
    const auto closure = [] {};

    EXPECT_EQ(Handler(&first, &Listener::Add), Handler(&first, &Listener::Add));
    // Count takes no argument and still binds to a handler of int; the argument is dropped.
    EXPECT_NE(Handler(&first, &Listener::Add), Handler(&first, &Listener::Count));
    EXPECT_NE(Handler(&first, &Listener::Add), Handler(second.get(), &Listener::Add));
    // Closures have no identity to compare, so two handlers made from the same one differ.
    // Unsubscribing a closure therefore needs the handler it was subscribed with, as the meddler
    // further down does.
    EXPECT_NE(Handler(&first, closure), Handler(&first, closure));

    const Handler orphan(second.get(), &Listener::Add);
    second.reset();
    // The call must do nothing: the receiver is already freed, so reaching Add would write to dead
    // memory.
    orphan(1);
    EXPECT_FALSE(orphan.IsAlive());
}

TEST(Event, SurvivesAHandlerThatDestroysItsOwner) {
    auto event = std::make_unique<Event<int>>();
    Listener listener;
    auto doomed = std::make_unique<Listener>();
    // Runs first and destroys both the event being raised and the receiver of the next handler.
    // Raise may not touch the event afterwards, must skip the dead receiver, and must still
    // deliver 5 to the last one.
    event->Subscribe([&] { event.reset(), doomed.reset(); });
    event->Subscribe(doomed.get(), &Listener::Add);
    event->Subscribe(&listener, &Listener::Add);

    event->Raise(5);

    EXPECT_EQ(listener.total, 5);
}

TEST(Event, ChangesMadeMidRaiseCountFromTheNextRaise) {
    Event<int> event;
    Listener listener;
    Listener late;
    // The closure captures its own handler by reference. That works because it runs only once the
    // handler is fully constructed.
    const Event<int>::Handler meddler = [&] {
        event.Unsubscribe(&listener, &Listener::Add);
        event.Subscribe(&listener, &Listener::Add);
        event.Subscribe(&late, &Listener::Add);
        event.Unsubscribe(meddler);
    };
    event.Subscribe(meddler);
    event.Subscribe(&listener, &Listener::Add);

    event.Raise(1);
    event.Raise(10);

    // The first raise gives listener 1 through the subscription it had when the raise began,
    // although it was removed and added again meanwhile. The second gives it 10 once, hence 11.
    // The late one misses the first raise and holds only 10.
    EXPECT_EQ(listener.total, 11);
    EXPECT_EQ(late.total, 10);
}

using Trace = std::vector<std::string>;

// Writes each hook it receives into a trace it doesn't own. The trace must outlive the component,
// because OnDestroyed writes to it too.
class Probe : public Component {
public:
    explicit Probe(Trace& trace) : _trace(trace) {}

    Routine Script() {
        Note("first step");
        // A wait of zero seconds still suspends. The routine goes on in the next step, after the
        // frame hooks and before the late ones.
        co_await Seconds(0);
        Note("routine");
        co_await EndOfFrame();
        Note("end of frame");
    }

private:
    void Note(const std::string& what) { _trace.push_back(Object().Name() + ' ' + what); }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStart() override { Note("start"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    Trace& _trace;
};

class SceneTest : public EngineTest {
protected:
    // The engine has to go while trace still exists: tearing it down destroys the remaining
    // probes, which note it. Left to the base class, this would happen after the trace member was
    // gone.
    ~SceneTest() override { engine.reset(); }
    Trace Taken() { return std::exchange(trace, {}); }
    Trace trace;
};

TEST_F(SceneTest, HooksRunInFrameOrderAndDestructionComesLast) {
    SceneObject& object = SceneObject::Create("a");
    const Handle<Probe> probe = object.Add<Probe>(trace);
    probe->StartRoutine(probe->Script());
    // Destroying is deferred. The object still gets its start, its whole frame and the
    // end-of-frame part of its routine in the next step, and only then is it disabled and
    // destroyed.
    object.Destroy();
    EXPECT_THAT(Taken(), ElementsAre("a created", "a enabled", "a first step"));

    Step();

    EXPECT_THAT(Taken(), ElementsAre("a start", "a frame", "a routine", "a late", "a end of frame", "a disabled",
                                     "a destroyed"));
    // The handle turns false by itself once the component is gone, so it can be tested where a
    // plain reference would dangle.
    EXPECT_FALSE(probe);
}

TEST_F(SceneTest, ActivationIsInheritedAndDeactivationStopsRoutines) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    // The child is active itself, but its parent is not, so it is created without being enabled or
    // started.
    auto& probe = parent.CreateChild("a").Add<Probe>(trace);
    Step();
    EXPECT_THAT(Taken(), ElementsAre("a created"));

    parent.SetActive(true);
    const Routine routine = probe.StartRoutine(probe.Script());
    // Switching off and on again with no frame between is enough to end the routine for good: "a
    // routine" never appears in the trace below, and the stopped routine counts as done. The start
    // hook still comes only with the first frame.
    parent.SetActive(false);
    parent.SetActive(true);
    Step();

    EXPECT_TRUE(routine.IsDone());
    EXPECT_THAT(Taken(),
                ElementsAre("a enabled", "a first step", "a disabled", "a enabled", "a start", "a frame", "a late"));
}

TEST_F(SceneTest, ScenesLoadOverFramesAndTakeOnlyTheirOwnObjectsAlong) {
    std::weak_ptr<int> kept;
    Scenes::Register("town", [&](Scene& scene) {
        scene.Create("a").Add<Probe>(trace);
        scene.Create("b").Add<Probe>(trace);
        // The local pointer dies with this callback and kept is weak, so only the scene's hold
        // keeps the model alive. That is how the test sees the unload release it.
        const auto model = std::make_shared<int>();
        kept = model;
        scene.Keep(model);
    });
    const auto load = Scenes::LoadAdditive("town");
    Step();
    EXPECT_FALSE(load->IsDone());
    Step();
    ASSERT_TRUE(load->IsDone());
    // Cuts off the frame and late entries that follow. What matters is that both objects are
    // created and enabled before either one starts.
    trace.resize(6);
    EXPECT_THAT(Taken(), ElementsAre("a created", "a enabled", "b created", "b enabled", "a start", "b start"));

    // Objects created now belong to the loaded scene, so this one goes when the town is unloaded.
    // The next one is moved to the persistent scene first and stays.
    const Handle<SceneObject> resident = SceneObject::Create("resident");
    const Handle<SceneObject> leaver = SceneObject::Create("leaver");
    leaver->MoveToScene(Scenes::Persistent());
    Scenes::Unload("town");
    Step();

    EXPECT_FALSE(resident);
    EXPECT_TRUE(leaver);
    EXPECT_TRUE(kept.expired());
    EXPECT_EQ(Scenes::Find("town"), nullptr);
}

TEST_F(SceneTest, WorldPositionsFollowTheAncestors) {
    SceneObject& parent = SceneObject::Create("parent");
    SceneObject& child = parent.CreateChild("child");
    child.SetLocalPosition({1, 0});
    EXPECT_EQ(child.Position(), Vec2(1, 0));

    // The child's local (1, 0) is scaled to (2, 0), turned by 90 degrees to (0, 2) and shifted to
    // (10, 22). The comparisons allow a small distance because the rotation isn't exact in floats.
    parent.SetLocal({.position = {10, 20, 0}, .scale = {2, 2, 1}, .angles = {0, 0, 90}});
    EXPECT_LT(glm::distance(child.Position(), Vec2(10, 22)), 1e-4f);
    // The same steps backwards: (4, 20) less (10, 20) is (-6, 0), turned back it is (0, 6), and
    // halved it is (0, 3).
    child.SetPosition({4, 20});
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec2(0, 3)), 1e-4f);
    // With true the world position is kept, so without a parent the local position becomes the
    // world one, (4, 20).
    child.SetParent(nullptr, true);
    EXPECT_LT(glm::distance(child.LocalPosition(), Vec2(4, 20)), 1e-4f);
}

/// Counts its frames; on a frame of its own choosing it ends other counters, makes a new one or rests.
struct Counter : Component {
    explicit Counter(std::vector<int>& heard, int name) : heard(heard), name(name) {}
    void OnFrame() override {
        heard.push_back(name);
        // Emptying act before the call makes it run once, and the function being run lives in a
        // temporary, so it doesn't depend on the member while it changes the scene.
        if (act) std::exchange(act, nullptr)();
    }
    std::vector<int>& heard;
    int name;
    std::function<void()> act;
};

TEST_F(SceneTest, FramesReachEveryLiveComponentInOrderWhileTheListChangesUnderThem) {
    std::vector<int> heard;
    const auto counter = [&](int name) -> Counter& { return SceneObject::Create("c").Add<Counter>(heard, name); };
    Counter& first = counter(1);
    Counter& second = counter(2);
    Counter& third = counter(3);
    Step();
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre(1, 2, 3));

    // Ending one that has had its frame and one that has not, resting, and making one: each from the next frame.
    second.act = [&] {
        first.Object().Destroy();
        third.Object().Destroy();
        second.SetEnabled(false);
        counter(4);
    };
    Step();
    // The third is destroyed by the second before its turn and still hears this frame; the fourth,
    // made in the same frame, does not.
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre(1, 2, 3));
    Step();
    EXPECT_THAT(std::exchange(heard, {}), ElementsAre(4));
    Counter& fifth = counter(5);
    fifth.act = [&] { second.SetEnabled(true); };
    Step(2);
    // In the first of the two frames the fifth wakes the second, which is heard only from the next
    // frame and then at the end, not in its old place before 4.
    EXPECT_THAT(heard, ElementsAre(4, 5, 4, 5, 2));
}

/// Hears whether its object moved.
struct Mover : Component {
    void OnTransformChanged() override { ++moves; }
    int moves = 0;
};

struct Bystander : Component {};

// Components that don't listen stand before and after the mover, and the first one leaves between
// the moves. None of this may cost the mover a notification, so all three moves must arrive.
TEST_F(SceneTest, AnObjectStopsTellingItsMovesOnlyToComponentsThatDoNotListen) {
    SceneObject& object = SceneObject::Create("object");
    Bystander& before = object.Add<Bystander>();
    const Mover& mover = object.Add<Mover>();
    // Only a transform that was read can change.
    const auto move = [&](float x) {
        static_cast<void>(object.LocalToWorld());
        object.SetLocalPosition({x, 0});
    };
    move(1);
    before.DestroyComponent();
    Step();
    object.Add<Bystander>();
    move(2);
    move(3);
    EXPECT_EQ(mover.moves, 3);
}

// The counter tells from its digits how far a routine came: 1 for getting past the end action, 100
// for resuming after it, 1000 for the awaiting routine going on.
struct Host : Component {
    Routine Ending(std::function<void()> end) {
        // Its size is read after end has run, so a coroutine frame freed too early would show as a
        // wrong count or a memory error.
        const std::string local(100, 'x');
        co_await NextFrame();
        end();
        steps += int(local.size()) / 100; // the frame must still be there
        co_await NextFrame();
        co_await NextFrame();
        steps += 100;
    }
    Routine Awaiting(Routine inner) {
        co_await inner;
        steps += 1000;
    }
    Routine Waiting(Wait wait) {
        co_await wait;
        ++steps;
    }
    Routine Looping(Wait wait) {
        // Never finishes by itself; it must be stopped, or end with its host.
        for (;;) co_await wait;
    }
    // Static, because some tests destroy the host before they read it.
    static inline int steps = 0;
};

/// Tells which of them heard what.
struct Hearer final : ApplicationListener {
    Hearer(Trace& trace, int name) : trace(trace), name(name) {}
    void OnPause(bool paused) override { trace.push_back(fmt::format("{} {}", name, paused ? "paused" : "resumed")); }
    void OnFocus(bool focused) override {
        trace.push_back(fmt::format("{} {}", name, focused ? "focused" : "blurred"));
    }
    void OnQuit() override { trace.push_back(fmt::format("{} quit", name)); }
    Trace& trace;
    int name;
};

// Only the listeners are visited, in the order of the trees, an object's own before its children's, whatever order
// they were made in.
TEST_F(SceneTest, TheApplicationsNewsReachTheActiveListenersInTheOrderOfTheTrees) {
    SceneObject::CreatePersistent("p").Add<Hearer>(trace, 6);
    SceneObject& a = SceneObject::Create("a");
    SceneObject& c = SceneObject::Create("c");
    c.Add<Hearer>(trace, 4);
    a.Add<Hearer>(trace, 1);
    a.CreateChild("b").Add<Hearer>(trace, 2);
    // A component that is no listener sits between two that are, to show it is passed over.
    a.Add<Bystander>();
    a.Add<Hearer>(trace, 3);
    SceneObject& asleep = a.CreateChild("d");
    asleep.Add<Hearer>(trace, 5);
    asleep.SetActive(false);
    SceneObject& gone = c.CreateChild("e");
    gone.Add<Hearer>(trace, 7);
    gone.Destroy();
    Step();

    engine->SetPaused(true);
    EXPECT_THAT(Taken(), ElementsAre("6 paused", "1 paused", "3 paused", "2 paused", "4 paused"));
    // Moves this root ahead of the others, the persistent one included, so its listener is now
    // told first.
    c.SetSiblingIndex(0);
    engine->SetFocused(false);
    EXPECT_THAT(Taken(), ElementsAre("4 blurred", "6 blurred", "1 blurred", "3 blurred", "2 blurred"));
    // Takes effect without a step: the news of quitting already reaches listener 5, after its
    // sibling's 2.
    asleep.SetActive(true);
    engine->Quit();
    EXPECT_THAT(Taken(), ElementsAre("4 quit", "6 quit", "1 quit", "3 quit", "2 quit", "5 quit"));
}

using FrameTicks = EngineTest;

class RoutineTest : public EngineTest {
protected:
    // The static count would otherwise carry over from the test before.
    RoutineTest() { Host::steps = 0; }
    Host& host = SceneObject::Create("host").Add<Host>();
};

TEST_F(RoutineTest, OneThatEndsItselfRunsOnToItsNextWait) {
    const std::function<void(Host&)> endings[] = {
        [](Host& self) { self.StopAllRoutines(); },
        [](Host& self) { self.Object().SetActive(false); },
        [](Host& self) { self.Object().Destroy(); },
        [](Host& self) { self.DestroyComponent(); },
    };
    for (const auto& ending : endings) {
        Host::steps = 0;
        auto& self = SceneObject::Create("self").Add<Host>();
        // The end action runs in an inner routine that another awaits, so ending it must also end
        // the outer one. The inner one runs on to its next wait and adds 1; a total of 101 or 1101
        // would mean that something was resumed afterwards.
        self.StartRoutine(self.Awaiting(self.Ending([&] { ending(self); })));
        Step(5);
        EXPECT_EQ(Host::steps, 1);
    }
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsOwnChain) {
    host.StartRoutine(host.Awaiting(host.Ending([] { throw std::runtime_error("boom"); })));
    host.StartRoutine(host.Awaiting(host.Ending([] {})));
    Step(3);
    // The first chain throws before it adds anything, and the routine awaiting it never gets to
    // its 1000. The second adds 1, 100 and 1000.
    EXPECT_EQ(Host::steps, 1101);
    EXPECT_THAT(TakeLog(LogLevel::Exception), ElementsAre(HasSubstr("boom")));
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealOnesDoNot) {
    FrameClock::SetTimeScale(0.5f);
    const Routine scaled = host.StartRoutine(host.Waiting(Seconds(1)));
    const Routine real = host.StartRoutine(host.Waiting(RealSeconds(1)));
    const Routine joined = host.StartRoutine(host.Awaiting(scaled));
    // Stops just short of the real second, so that the single step after it is the one that
    // completes the wait. At half speed the scaled second takes two real ones and ends in the same
    // way later, together with the routine that awaits it.
    RunFor(0.98);
    EXPECT_TRUE(real.IsRunning());
    Step();
    EXPECT_TRUE(real.IsDone());
    RunFor(0.98);
    EXPECT_TRUE(joined.IsRunning());
    Step();
    EXPECT_TRUE(joined.IsDone());
}

TEST_F(RoutineTest, EachWaitAsksForTheFrameInWhichItCanEnd) {
    Step();
    EXPECT_EQ(FrameDemand::SecondsToNextFrame(), FrameDemand::Never) << "with nothing waiting";
    FrameClock::SetTimeScale(0.5f);
    // One step passes between starting a wait and measuring it, so the waits with a length have
    // that much less to go. Three real seconds leave 3 less one frame; one scaled second at half
    // speed leaves 2 less one frame.
    const double left = -frameSeconds; // of the frame that follows the start
    const struct {
        const char* what;
        Wait wait;
        double dueIn;
    } cases[] = {
        {"the next frame", NextFrame(), 0},
        {"a condition", Until([] { return false; }), 0},
        {"a condition that cannot hold for two seconds", Until([] { return false; }, 2), 2 + left},
        {"real seconds", RealSeconds(3), 3 + left},
        {"scaled seconds at half speed", Seconds(1), 2 + left},
    };
    for (const auto& [what, wait, dueIn] : cases) {
        // Looping waits again as soon as a wait ends, so even a wait for the next frame is pending
        // when the demand is read.
        const Routine routine = host.StartRoutine(host.Looping(wait));
        Step();
        EXPECT_NEAR(FrameDemand::SecondsToNextFrame(), dueIn, 1e-6) << what;
        // Otherwise this wait would still ask for frames while the next case is measured.
        routine.Stop();
    }
    FrameClock::SetTimeScale(0);
    host.StartRoutine(host.Looping(Seconds(1)));
    Step();
    EXPECT_EQ(FrameDemand::SecondsToNextFrame(), FrameDemand::Never) << "while time stands still";
}

TEST_F(RoutineTest, TimeThatTheLoopSleptCountsWholeAndAStallDoesNot) {
    const Routine slept = host.StartRoutine(host.Waiting(Seconds(5)));
    // Announcing the sleep before the step makes the whole 5 seconds count. The same gap
    // unannounced, below, is cut to MaximumDelta, and the wait goes on.
    engine->Slept(5);
    clock->Advance(5);
    engine->Step();
    EXPECT_FLOAT_EQ(FrameClock::Delta(), 5);
    EXPECT_TRUE(slept.IsDone());

    const Routine stalled = host.StartRoutine(host.Waiting(Seconds(5)));
    clock->Advance(5);
    engine->Step();
    EXPECT_FLOAT_EQ(FrameClock::Delta(), FrameClock::MaximumDelta);
    EXPECT_TRUE(stalled.IsRunning());
}

TEST_F(FrameTicks, AreSharedAndOneJustBegunCountsAsThisOne) {
    constexpr double Period = 0.1;
    // A frame that begins this far into a tick.
    const auto frameAt = [this](double phase) {
        // Goes to the next tick, one whole period further, and then phase into it. From 0.23 with
        // a phase of 0.02 that is 0.07 + 0.1 + 0.02, which ends at 0.42.
        clock->Advance(Period - std::fmod(FrameClock::UnscaledTime(), Period) + Period + phase);
        engine->Step();
    };
    // At 0.02 into a tick the next one is 0.08 away. That satisfies a lower limit of 0.05 but not
    // 0.09, which moves the request on to 0.18. At 0.099 the tick only 0.001 away is skipped for
    // the one after it, at 0.101.
    const struct {
        double phase;
        double notBefore;
        double dueIn;
    } cases[] = {
        {0.02, 0, 0.08},   {0.02, 0.05, 0.08}, {0.02, 0.09, 0.18}, {0.099, 0, 0.101}, // its tick has as good as come
        {0.001, 0, 0.099},
    };
    for (const auto& [phase, notBefore, dueIn] : cases) {
        frameAt(phase);
        FrameDemand::RequestFrameOnTick(Period, notBefore);
        EXPECT_NEAR(FrameDemand::SecondsToNextFrame(), dueIn, 1e-6) << phase << " into the tick, " << notBefore;
    }
}

} // namespace
} // namespace Mevo
