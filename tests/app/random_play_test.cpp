// A player who does anything at all. TARNHOLM_SEED and TARNHOLM_ACTIONS choose another run; scripts/soak runs many.
#include "app/support/environment.h"
#include "app/support/game_test.h"
#include "app/support/moody_server.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/input/event_system.h"
#include "engine/math/random.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/island/island.h"
#include "platform/support/recorded_platform.h"
#include "properties/objects/building_properties.h"
#include "properties/properties.h"
#include "session/scenes/loader.h"
#include "tutorials/tutorial_director.h"
#include "ui/tutorials/guidance_views.h"
#include "world/grid/grid_view.h"
#include "world/tools/builder_view.h"

#include <fmt/ranges.h>

#include <random>

namespace Mevo {
namespace {

// Borrows the object from the scene. PickControl gathers the list afresh for each tap, and nothing
// keeps a Control once a step may have destroyed what it points to.
struct Control {
    SceneObject* object;
    Vec2 point;
};

// The object must have a RectTransform, which is dereferenced unchecked. Its local rectangle is
// carried to screen space before the centre is taken, so scaling and nesting are accounted for.
Vec2 Middle(const SceneObject& object) {
    return Canvas::LocalToScreen(object).Apply(object.Get<RectTransform>()->LocalRect()).Centre();
}

// Depth first. An inactive object cuts off its whole branch, while one that is merely not
// interactable, or has its middle outside the window, is left out itself but still has its
// children searched.
void CollectControls(SceneObject& object, std::vector<Control>& controls) {
    if (!object.IsActiveInHierarchy()) return;
    if (const auto* control = object.Get<Selectable>(); control && control->IsInteractable()) {
        const Vec2 point = Middle(object);
        if (Rect{{0, 0}, Screen::Size()}.Contains(point)) controls.push_back({&object, point});
    }
    for (const auto& child : object.Children()) CollectControls(*child, controls);
}

// The level is compared for equality, so an entry graver than Error is never excused, whatever it
// says.
bool IsAboutABadAnswer(const LogEntry& entry) {
    constexpr std::string_view Signs[] = {"[RemoteConfigServer]", "[MurexAnalytics]", "Server Sync",
                                          "pricepoints",          "StoreProduct",     "unrecognized"};
    return entry.level == LogLevel::Error &&
           std::ranges::any_of(Signs, [&](auto sign) { return entry.text.find(sign) != std::string::npos; });
}

/// The seed also chooses the server: none, a healthy one, or one that misbehaves.
class RandomPlay : public GameTest, public testing::WithParamInterface<unsigned> {
protected:
    // The remainder of the seed by three decides: 0 leaves the addresses unset, 1 sets them to a
    // server that behaves, 2 to one that misbehaves. Seed 5, for example, gives 5 % 3 = 2.
    RandomPlay() {
        setup.random = MakeSeededRandom(_seed);
        setup.http = _server;
        _server->misbehaves = _seed % 3 == 2;
        if (_seed % 3 == 0) return;
        for (const char* key : {"gameServicesUrl", "analyticsUrl", "remoteConfigUrl", "crossPromoUrl", "termsUrl",
                                "privacyUrl", "storeUrl"})
            configuration.Set(key, MoodyServer::Url);
        configuration.Set("feedbackAddress", "town@example.org");
    }

    void ProvideServices() override { RecordedLinks::Install(); }

    // Stops after the first action that records a failure. The loop leaves _action one past the
    // last action made, which is why the summary prints _action - 1: after 500 actions it stands
    // at 501.
    void Run(unsigned actions) {
        // First, since a sanitizer ends the process without a word from the test.
        fmt::print(stderr, "TARNHOLM_SEED={} TARNHOLM_ACTIONS={}\n", _seed, actions);
        Boot();
        for (_action = 1; _action <= actions && !HasFailure(); ++_action) {
            Act();
            // With 500 actions this happens twice, after the 250th and the 500th, so a run of that
            // length also ends with a search for the way back.
            if (_action % ActionsBetweenReturns == 0) FindTheWayBack();
        }
        if (HasFailure()) player.Screenshot(fmt::format("random-play-{}", _seed));
        fmt::print(stderr, "Seed {}: {} actions, up to level {} and {} buildings, {} tutorials, popups {}\n", _seed,
                   _action - 1, _highestLevel, _mostBuildings, _tutorialsSeen.size(), _popupsSeen);
    }

private:
    static constexpr unsigned ActionsBetweenReturns = 250;

    // The weight is relative to the sum of all the weights, so adding a move makes each of the
    // others a little rarer.
    struct Move {
        const char* name;
        unsigned weight;
        void (RandomPlay::*make)();
    };

    // The weights add up to 1883, so a control is tapped in about 53 of 100 actions and the game
    // is relaunched about once in 1883.
    void Act() {
        static constexpr Move Moves[] = {
            {"tap a control", 1000, &RandomPlay::TapControl},
            {"tap the town", 300, &RandomPlay::TapTown},
            {"tap anywhere", 150, &RandomPlay::TapAnywhere},
            {"tap two at once", 40, &RandomPlay::TapTwoAtOnce},
            {"hold", 30, &RandomPlay::Hold},
            {"drag", 100, &RandomPlay::Drag},
            {"pinch", 30, &RandomPlay::Pinch},
            {"wheel", 60, &RandomPlay::Wheel},
            {"stray finger", 20, &RandomPlay::StrayFinger},
            {"back", 20, &RandomPlay::Back},
            {"type", 20, &RandomPlay::Type},
            {"wait", 60, &RandomPlay::Wait},
            {"windfall", 16, &RandomPlay::Windfall},
            {"boom", 12, &RandomPlay::Boom},
            {"pause", 8, &RandomPlay::Pause},
            {"jump the clock", 10, &RandomPlay::JumpClock},
            {"resize", 6, &RandomPlay::Resize},
            {"relaunch", 1, &RandomPlay::Restart},
        };
        // This constructor splits the range from 0 to the count into steps of one and calls the
        // function at the middle of each: 0.5, 1.5, 2.5 and so on. Cutting off the fraction gives
        // the index of the move.
        static std::discrete_distribution<std::size_t> choice(std::size(Moves), 0, std::size(Moves),
                                                              [](double at) { return Moves[int(at)].weight; });
        frameSeconds = OneOf({0.02, 0.05, 0.1, 0.2});
        const Move& move = Moves[choice(_random)];
        // Noted before the move is made, so that a failure within it already lists it.
        Note(move.name);
        (this->*move.make)();
        Settle();
    }

    /// What follows every action: the log is judged, and a game that has quit is started again.
    void Settle() {
        // Swapping in an empty log means that each entry is judged once, and that anything logged
        // meanwhile waits for the next call.
        for (const LogEntry& entry : std::exchange(log, {})) {
            const bool isExcused = _server->misbehaves && IsAboutABadAnswer(entry);
            if (entry.level >= LogLevel::Error && !isExcused) Fail(entry.text);
        }
        // Quitting is a legitimate result of random taps, so only an exit code other than zero
        // counts as a failure. The run then goes on in a freshly booted game.
        if (engine->IsQuitRequested()) {
            if (engine->ExitCode() != 0) Fail("The game gave up.");
            engine->Quit();
            Boot();
        }
        // In one case out of four the loading is not helped along, so that the next action falls
        // in the middle of it.
        if (Loader::IsLoading() && !OneIn(4)) Step(5);
        // Everything below reads the running game, which is there to be asked only on the island.
        if (!IsOnIsland()) return;
        if (const auto popup = Popups().CurrentRequest()) _popupsSeen.insert(ToString(popup->GetPopupType()));
        _highestLevel = std::max(_highestLevel, TheGame().Balance().XPLevel().Level());
        _mostBuildings = std::max(_mostBuildings, TheGame().Island().BuildingCount());
        if (Cash() < 0 || Gold() < 0) Fail("The player is in debt.");
    }

    /// By taps alone. A tutorial is given up only when following it leads nowhere.
    void FindTheWayBack() {
        // Ends any touch still held, so that the search starts with no finger down.
        Input::QueueCancelTouches();
        frameSeconds = 0.1;
        for (int attempt = 0; attempt < 600; ++attempt) {
            Step(3);
            Settle();
            // A failure ends the search as well; otherwise the remaining attempts would go on
            // playing a game already known to be broken.
            const bool isOver = HasFailure() || IsFreeToPlay();
            // From attempt 151 on, PickControl takes QuitTutorial as readily as other controls.
            // The flag falls back to false as soon as the island is free again.
            _isLost = !isOver && attempt > 150;
            if (isOver) return;
            Note("look for the way back");
            if (OneIn(4))
                TapTown();
            else
                TapControl();
        }
        Fail(fmt::format("No way back to the island from {}", player.Texts()));
    }

    // The order matters: the first test guards the rest, since popups and the builder view are
    // looked up only once the island is there.
    bool IsFreeToPlay() const {
        return IsOnIsland() && !Popups().IsShowingPopup() && player.CanTap("ShopButton") &&
               Scenes::FindComponent<BuilderView>()->Mode() == BuilderMode::Idle;
    }

    void TapControl() {
        const std::optional<Control> control = PickControl();
        if (!control) return TapAnywhere();
        // The path is read before the tap, which may destroy the object.
        Note(control->object->Path());
        player.TapAt(control->point);
        // The second tap goes to the same point, whatever the first has put there.
        if (OneIn(10)) player.TapAt(control->point);
        Step(int(Below(4)));
    }

    void TapTown() { player.TapAt(PointInTown()); }
    void TapAnywhere() { player.TapAt(AnyPoint()); }
    void Hold() { player.LongPressAt(PointInTown(), 1.5f); }
    void Drag() { player.Fling(OneIn(2) ? Screen::Size() / 2.0f : PointInTown(), AnyPoint(), 0.3f); }
    void Back() { player.Back(); }
    void Wait() { Step(int(Below(30))); }

    // Both points are chosen before a finger goes down, as the first touch could already change
    // what can be picked. Both touches are queued before one Step; the releases are parted by no
    // step or by one.
    void TapTwoAtOnce() {
        const auto anyTarget = [this] { return PickControl().value_or(Control{nullptr, PointInTown()}).point; };
        const Vec2 first = anyTarget();
        const Vec2 second = OneIn(3) ? PointInTown() : anyTarget();
        Input::QueueTouchDown(0, first);
        Input::QueueTouchDown(1, second);
        Step();
        Input::QueueTouchUp(0, first);
        Step(int(Below(2)));
        Input::QueueTouchUp(1, second);
        Step();
    }

    void Pinch() {
        const Vec2 centre = AnyPoint();
        // Drawn in a statement of its own, because C++ leaves open the order in which the
        // arguments of a call are evaluated.
        const float from = float(Below(400));
        player.Pinch(centre, from, float(Below(400)));
    }

    void Wheel() {
        const Vec2 point = AnyPoint();
        // Gives -6 to 6, zero included. The conversion to float has to come before the
        // subtraction: a draw of 2 becomes -4, where unsigned arithmetic would wrap round to a
        // huge number.
        Input::QueueWheel(point, float(Below(13)) - 6);
        Step();
    }

    /// Stays down through the next actions.
    void StrayFinger() {
        // Differs from the fingers 0 and 1 of TapTwoAtOnce, which may be the action made while
        // this one is down.
        constexpr int Finger = 2;
        const Vec2 point = PointInTown();
        Input::QueueTouchDown(Finger, point);
        Step();
        if (OneIn(2)) Input::QueueTouchMove(Finger, AnyPoint());
        // A complete further action with its own Settle, under the same action number. It may be
        // another stray finger, but at 20 in 1883 the nesting soon ends.
        Act();
        if (OneIn(2))
            Input::QueueTouchUp(Finger, point);
        else
            Input::QueueCancelTouches();
    }

    void Type() {
        // Besides plain entries there are a format placeholder with an unclosed tag, and letters
        // outside ASCII, some written from right to left, with a line break.
        Input::QueueText(OneOf({"FJORD42", "a@example.org", "{0} <color=", "ü ـلا\n"}));
        player.PressKey(OneOf({KeyCode::Return, KeyCode::Backspace, KeyCode::Left, KeyCode::Delete}));
    }

    /// Riches, ruin and levels, which take honest play too long.
    void Windfall() {
        if (!IsOnIsland()) return;
        Balance& balance = TheGame().Balance();
        const XPLevel& level = balance.XPLevel();
        const CurrencyType type = OneOf({CurrencyType::Cash, CurrencyType::Gold});
        // One in four gives experience, three in sixteen spend all of one currency, and the other
        // nine in sixteen earn some. Spending exactly what is held ends at zero, not in the debt
        // that Settle reports.
        if (OneIn(4))
            balance.EarnCurrencies(Currency(CurrencyType::XP, level.NextLevelXP() - level.CurrentLevelXP()), {});
        else if (OneIn(4))
            balance.SpendCurrencies(Currency(type, balance.GetValue(type)), false, Drain{});
        else
            balance.EarnCurrencies(Currency(type, OneOf({10, 1000, 1'000'000})), {});
    }

    /// A building of any kind, since random taps pull down more than they put up.
    void Boom() {
        if (!IsFreeToPlay() || !TheGame().TutorialDirector().CompletedAllTutorials()) return;
        Island& island = TheGame().Island();
        const auto& kinds = TheGame().Props().BuildingProperties();
        const BuildingProperties& kind = *kinds[Below(kinds.size())];
        // The road count is tested first because Below cannot take zero. An island without roads
        // is searched from a fixed point instead.
        const GridPoint near = island.RoadCount() > 0 ? island.GetRoad(int(Below(island.RoadCount()))).Area().Center()
                                                      : GridPoint(GridIndex{48, 48});
        const auto spot = island.FindFreeGridIndex(near, kind.BuildingSize(), kind.SurfaceType());
        if (!spot || !island.IsOpenArea(*spot, kind.BuildingSize(), kind.SurfaceType())) return;
        // The price is credited first, so that the purchase does not depend on what the player
        // happens to own.
        TheGame().Balance().EarnCurrencies(island.PriceOf(kind).cost, {});
        island.BuyAndPlaceBuilding(kind, *spot, OneIn(2));
    }

    // Time passes while the engine is paused and out of focus, from half a second to 200,000
    // seconds, a little over two days. The Step afterwards is the first to meet the new time.
    void Pause() {
        Input::QueueCancelTouches();
        engine->SetFocused(false);
        engine->SetPaused(true);
        clock->Advance(OneOf({0.5, 5.0, 20.0, 60.0, 200.0, 4000.0, 200'000.0}));
        engine->SetPaused(false);
        engine->SetFocused(true);
        Step();
    }

    // Goes backwards in one case out of three. The longest leap, 3e7 seconds, is about 347 days.
    void JumpClock() {
        const double seconds = OneOf({30.0, 600.0, 3600.0, 90'000.0, 3e7});
        clock->Jump(OneIn(3) ? -seconds : seconds);
        Step();
    }

    void Resize() {
        // The type is spelled out because it cannot be deduced from nested braces.
        const Vec2i size = OneOf<Vec2i>({{1280, 720}, {1024, 768}, {1920, 1080}, {480, 320}, {600, 1000}, {2400, 500}});
        player.Resize(size.x, size.y);
    }

    // Half the time the game is booted anew without having been told to quit.
    void Restart() {
        if (OneIn(2)) engine->Quit();
        Boot();
    }

    /// One that a tap reaches. Those that end the scene are mostly passed over, so that a town can grow.
    std::optional<Control> PickControl() {
        std::vector<Control> controls;
        for (SceneObject* root : Scenes::AllRoots()) CollectControls(*root, controls);
        // After the shuffle the first control that passes the tests below is a random choice.
        std::ranges::shuffle(controls, _random);
        for (const Control& control : controls) {
            const std::string& name = control.object->Name();
            // Each pass-over is rolled anew for each control met and only moves on to the next, so
            // NewGame is let through once in a hundred meetings.
            if ((name == "NewGame" && !OneIn(100)) || (name == "Language" && !OneIn(4))) continue;
            if (name == "QuitTutorial" && !_isLost && !OneIn(200)) continue;
            if ((name == "Close" || name == "DemolishButton") && OneIn(2)) continue;
            // A control covered by something else is rejected. The hit may be a descendant, such
            // as a label on a button, hence IsWithin rather than equality.
            const SceneObject* hit = EventSystem::Current().Raycast(control.point).Object.Get();
            if (hit && hit->IsWithin(*control.object)) return control;
        }
        return std::nullopt;
    }

    /// Where a tutorial points; else on a building or beside it, to which the camera is brought back now and then.
    Vec2 PointInTown() {
        // The count must not be zero further down, where Below divides by it.
        if (!IsOnIsland() || TheGame().Island().BuildingCount() == 0) return AnyPoint();
        if (const auto& tutorial = TheGame().TutorialDirector().CurrentTutorial()) {
            _tutorialsSeen.insert(int(tutorial->Type()));
            const auto* pointer = Scenes::FindComponent<TutorialPointerView>();
            if (pointer && pointer->IsActiveAndEnabled() && !OneIn(4)) return pointer->Object().Position();
        }
        Island& island = TheGame().Island();
        const GridPoint place = island.GetBuilding(int(Below(island.BuildingCount()))).Area().Center();
        const Vec2 inWorld = Scenes::FindComponent<GridView>()->GridPointToWorldVector(place);
        // Up to 89 world units above the centre of the building's area, so that the taps are
        // spread over its height and past it.
        const Vec2 point = Camera::Main()->WorldToScreenPoint(inWorld + Vec2(0, Below(90)));
        if (Rect{{0, 0}, Screen::Size()}.Contains(point)) return point;
        // The jump serves later calls; this one returns a random point all the same.
        if (OneIn(4)) island.CameraOperator().JumpTo(place);
        return AnyPoint();
    }

    // The cast gives null when the last scene asked for was another kind, so the loader being idle
    // is not enough.
    static bool IsOnIsland() {
        return !Loader::IsLoading() && dynamic_cast<GameSceneRequest*>(Loader::LastSceneRequest());
    }

    // Braces evaluate their elements from left to right, which fixes the order of the two draws.
    // The factor runs from 0 to 0.999: a draw of 500 in a window 1280 wide gives 640.
    Vec2 AnyPoint() { return Screen::Size() * Vec2{Below(1000), Below(1000)} / 1000.0f; }
    // The limit must not be zero, as it is the divisor.
    unsigned Below(unsigned limit) { return _random() % limit; }
    bool OneIn(unsigned count) { return Below(count) == 0; }
    template <class T>
    T OneOf(std::initializer_list<T> options) {
        return options.begin()[Below(options.size())];
    }

    void Note(std::string what) {
        if (setup.logsToStderr) fmt::print(stderr, "{}: {}\n", _action, what);
        // Only the latest 16 notes are kept, for Fail to print.
        _recent.push_back(std::move(what));
        if (_recent.size() > 16) _recent.pop_front();
    }

    // Records the failure without leaving the caller; the loops notice it through HasFailure.
    void Fail(std::string_view problem) const {
        ADD_FAILURE() << fmt::format("Seed {}, action {}: {}\nAfter: {}", _seed, _action, problem, _recent);
    }

    // Must stay declared before _random and _server, which are initialised from it in order of
    // declaration.
    const unsigned _seed = FromEnvironment("TARNHOLM_SEED", GetParam());
    std::mt19937 _random{_seed};
    const std::shared_ptr<MoodyServer> _server = std::make_shared<MoodyServer>(_seed);
    unsigned _action = 0;
    bool _isLost = false;
    std::deque<std::string> _recent;
    // Holds views only, so the text that ToString returns has to outlive the set.
    std::set<std::string_view> _popupsSeen;
    std::set<int> _tutorialsSeen;
    std::int64_t _highestLevel = 0;
    int _mostBuildings = 0;
};

TEST_P(RandomPlay, BreaksNothingAndAlwaysFindsTheWayBack) {
    Run(FromEnvironment("TARNHOLM_ACTIONS", 500));
}

// One seed for each remainder by three, and so one for each kind of server.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Values(0u, 1u, 2u));

} // namespace
} // namespace Mevo
