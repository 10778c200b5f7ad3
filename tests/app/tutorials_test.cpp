/*
 * Plays the tutorials through the interface and checks that their guidance covers nothing needed,
 * survives interruptions and leaves a playable game. Follow checks the current step and taps once;
 * FollowUntil repeats that until a condition holds, which is how tests reach the moment they are
 * about. Restore gets there by writing a save instead, from the running game with only the
 * tutorials' state replaced. TutorialWalks runs its tests once for each tutorial in Order,
 * starting from the town saved at that tutorial's beginning.
 */
#include "app/support/game_test.h"
#include "app/support/tutorial_hand.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/graphics/scene/screen.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/buildings/shop_requests.h"
#include "game/island/island.h"
#include "monetisation/adverts/video_ads.h"
#include "persistence/storage/storage.h"
#include "platform/device/device_locale.h"
#include "popups/generic_popup_request.h"
#include "properties/properties.h"
#include "tutorials/building_tutorials.h"
#include "tutorials/island_tutorials.h"
#include "tutorials/tutorial_director.h"
#include "ui/popups/popup.h"
#include "ui/tutorials/guidance_views.h"
#include "ui/tutorials/tutorial_director_view.h"
#include "world/grid/grid_view.h"
#include "world/tools/builder_view.h"
#include "world/tools/building_preview_view.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <set>

namespace Mevo {
namespace {

using Type = TutorialType;
using BuildingStep = BuildingTutorial::TutorialStep;

class Tutorials : public GameTest {
protected:
    /// A tutorial's type and step.
    using Moment = std::pair<int, int>;

    // Set in the constructor, so that it holds before the test's body launches a game.
    Tutorials() { withTutorials = true; }

    TutorialDirector& Director() const { return TheGame().TutorialDirector(); }
    Island& Town() const { return TheGame().Island(); }

    // Without a current tutorial this is {0, 0}, so a first number of 0 means that none is
    // running. IsPastMine and Restore rely on the same convention.
    Moment Now() const {
        const auto& current = Director().CurrentTutorial();
        return current ? Moment(int(current->Type()), current->StepAsInteger()) : Moment();
    }

    // Steps are compared only after the cast, because their numbers have this meaning for a
    // BuildingTutorial alone. No tutorial, or one of another kind, gives false.
    bool IsAt(Type type, BuildingStep step) const {
        const auto* current = dynamic_cast<BuildingTutorial*>(Director().CurrentTutorial().get());
        return current && current->Type() == type && current->Step() == step;
    }

    // Read from the serialised state, under the same key that Restore writes, and in the order in
    // which it is stored there.
    std::vector<int> Finished() const { return Director().Serialize().GetList<int>("FinishedTutorials"); }

    /// The building in the town that the current tutorial is about, if any.
    const Building* SpokenOf() const {
        const Tutorial* const current = Director().CurrentTutorial().get();
        if (const auto* roads = dynamic_cast<const RoadsTutorial*>(current)) return &roads->Building();
        if (const auto* upgrade = dynamic_cast<const UpgradeTutorial*>(current)) return &upgrade->Building();
        if (const auto* speedup = dynamic_cast<const SpeedupTutorial*>(current)) return &speedup->Building();
        return nullptr;
    }

    /// The box around what the town draws of it, in pixels.
    static Rect OnScreen(const Building& building) {
        const SceneObject* view = Scenes::FindComponent<GridView>()->GetGridObjectView(building);
        // Starts empty rather than as a box at zero, which would stretch the union to the world's
        // origin. At least one enabled renderer must fill it before the corners are read.
        std::optional<Rect> world;
        for (const Renderer* renderer : view->GetAllInChildren<Renderer>())
            if (renderer->IsActiveAndEnabled()) world = world ? world->Union(renderer->Bounds()) : renderer->Bounds();
        // The corners are sorted after the projection, so the box is upright whichever way the
        // camera turns the axes.
        const Vec2 one = Camera::Main()->WorldToScreenPoint(world->min);
        const Vec2 other = Camera::Main()->WorldToScreenPoint(world->max);
        return {glm::min(one, other), glm::max(one, other)};
    }

    /// The advisor and her balloon leave in sight what the hand points at and every button of the open popup, and
    /// over the town the building that she speaks of.
    void ExpectTheAdvisorToCoverNothing() const {
        const auto* advisor = Scenes::FindComponent<TutorialCityAdvisorView>();
        if (!advisor || !advisor->IsActiveAndEnabled()) return;
        const auto onScreen = [](const SceneObject& object) {
            const Rect rect = object.Get<RectTransform>()->WorldRect();
            return Rect{glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
        };
        // Names go with the boxes so that a failure can say what was covered. Which boxes are
        // gathered depends on the popup: its buttons while one is open, otherwise the display's
        // figures and the building spoken of.
        std::vector<std::pair<std::string, Rect>> shown;
        if (const auto* pointer = Scenes::FindComponent<TutorialPointerView>(); pointer && pointer->Target())
            shown.emplace_back("the pointed target", *pointer->Target());
        if (Popups().IsShowingPopup()) {
            for (const SceneObject* root : Scenes::AllRoots())
                for (const Popup* popup : root->GetAllInChildren<Popup>())
                    for (const Button* button : popup->Object().GetAllInChildren<Button>())
                        shown.emplace_back(button->Object().Path(), onScreen(button->Object()));
        } else {
            for (const SceneObject* root : Scenes::AllRoots())
                for (const char* top : {"XPLevel", "Happiness", "Population", "Employees", "HudCash", "HudGold"})
                    if (const SceneObject* object = root->Find(top); object && object->IsActiveInHierarchy())
                        shown.emplace_back(top, onScreen(*object));
            if (const Building* building = SpokenOf())
                shown.emplace_back("the building she speaks of", OnScreen(*building));
        }
        // Each part is shrunk a little before the comparison, so that edges which merely touch do
        // not count as covering. A hidden part covers nothing.
        for (const char* part : {"Portrait", "SpeechBalloon"})
            for (const auto& [what, rect] : shown)
                EXPECT_FALSE(advisor->Object().Find(part)->IsActiveInHierarchy() &&
                             onScreen(*advisor->Object().Find(part)).Grown(-2).Overlaps(rect))
                    << part << " covers " << what << " in tutorial " << Now().first << ", step " << Now().second;
    }

    /// On a card of the shop the hand leaves the name and the figures to be read.
    void ExpectTheHandOffTheCardsTexts() const {
        const auto* pointer = Scenes::FindComponent<TutorialPointerView>();
        if (!pointer || !pointer->IsActiveAndEnabled() || !pointer->Target()) return;
        // The three building tutorials share these two steps, in which the pointer's target is a
        // card. At any other step the check has nothing to say.
        const bool onACard =
            std::ranges::any_of(std::array{Type::ResidentialBuildingTutorial, Type::DecorationBuildingTutorial,
                                           Type::CommercialBuildingTutorial},
                                [this](Type type) {
                                    return IsAt(type, BuildingStep::PointerShopCategoryButton) ||
                                           IsAt(type, BuildingStep::PointerFirstShopItem);
                                });
        if (!onACard) return;
        const Rect card = *pointer->Target();
        // Measures the child that draws the hand, not the whole pointer, and shrinks it so that a
        // graze at the edge passes.
        const Rect hand = OnScreen(*pointer->Object().Find("Hand")).Grown(-4);
        for (const SceneObject* root : Scenes::AllRoots())
            for (const Text* text : root->GetAllInChildren<Text>()) {
                // A text belongs to the card when the centre of its box lies on it. One that only
                // reaches in from a neighbouring card is left out.
                const Rect box = OnScreen(text->Object());
                if (text->GetText().empty() || !card.Contains(box.Centre())) continue;
                EXPECT_FALSE(hand.Overlaps(box)) << "the hand covers \"" << text->GetText() << "\" in tutorial "
                                                 << Now().first << ", step " << Now().second;
            }
    }

    // An interface object's rectangle is in pixels already, so this overload needs no camera,
    // unlike the one for a building. It only sorts the corners, which a mirrored object has the
    // other way round.
    static Rect OnScreen(const SceneObject& object) {
        const Rect rect = object.Get<RectTransform>()->WorldRect();
        return Rect{glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
    }

    /// The quit button lies within the window, on none of the heads-up display's buttons.
    void ExpectTheQuitButtonInTheClear() const {
        if (!player.Sees("QuitTutorial")) return;
        const auto onScreen = [](const SceneObject& object) {
            const Rect rect = object.Get<RectTransform>()->WorldRect();
            return Rect{glm::min(rect.min, rect.max), glm::max(rect.min, rect.max)};
        };
        const SceneObject* quit = nullptr;
        const SceneObject* hud = nullptr;
        for (const SceneObject* root : Scenes::AllRoots()) {
            // The button and the display may hang under different roots, so each is looked for in
            // all of them and the first one found is kept.
            if (!quit) quit = root->Find("QuitTutorial");
            if (!hud) hud = root->Find("HUD");
        }
        // A failed ASSERT returns from this helper only; Follow still goes on to its tap.
        ASSERT_TRUE(quit && hud);
        const Rect own = onScreen(*quit);
        // One pixel of tolerance on each side lets a button that is flush with the edge pass in
        // spite of rounding. Two opposite corners are enough, as both boxes are upright.
        const Rect window = Rect{{0, 0}, Vec2(Screen::Size())}.Grown(1);
        EXPECT_TRUE(window.Contains(own.min) && window.Contains(own.max)) << "the quit button leaves the window";
        for (const Button* button : hud->GetAllInChildren<Button>())
            EXPECT_FALSE(own.Overlaps(onScreen(button->Object())))
                << "the quit button covers " << button->Object().Path();
    }

    /// Checks what the step shows, then goes on with one tap.
    void Follow() {
        // Gives the step time to appear before anything is measured; a look straight after the
        // last tap could meet the views on their way.
        player.Wait(1.2f);
        EXPECT_THAT(player.SpillingTexts(), testing::IsEmpty());
        ExpectTheAdvisorToCoverNothing();
        ExpectTheHandOffTheCardsTexts();
        ExpectTheQuitButtonInTheClear();
        // Pictures are taken only when the variable is set, whatever its value. Step 3 of tutorial
        // 1 gives tutorial-1-03.
        if (std::getenv("TARNHOLM_SCREENSHOTS"))
            player.Screenshot(fmt::format("tutorial-{}-{:02}", Now().first, Now().second));
        TapWhereTheTutorialLeads(player, {300, 200});
    }

    // The condition is asked before each tap, so nothing is tapped when it holds already. After 80
    // taps without success an exception ends the whole test, where an ASSERT would only leave this
    // function and let the caller go on from the wrong step.
    void FollowUntil(const std::function<bool()>& arrived) {
        for (int taps = 0; !arrived(); ++taps) {
            if (taps == 80)
                throw std::runtime_error(fmt::format("Stuck in tutorial {}, step {}", Now().first, Now().second));
            Follow();
        }
    }

    void FollowToTheEnd() {
        FollowUntil([this] { return Director().CompletedAllTutorials(); });
    }

    // Goes the player's way, with the question answered. Tests call the director's QuitTutorial
    // instead where the button is out of reach.
    void Quit() {
        player.Tap("QuitTutorial");
        player.Tap("Yes");
    }

    // Puts the building exactly at the index without looking for free land, and leaves its road
    // connection as it is, which the tests about missing roads need.
    void Place(std::string_view name, ConstructionState state, GridIndex index) {
        const auto& kind = *TheGame().Props().GetProperties<BuildingProperties>(name);
        Town().PlaceBuilding(std::make_shared<Building>(kind, state, index, false, true, Town()));
    }

    /// Plays a save that has got this far.
    void Restore(const std::vector<int>& finished, Moment current = {}) {
        // Needs a launched game, because everything but the tutorials is taken from its present
        // state. Buildings placed and money spent before this call are therefore in the save, and
        // later changes are not.
        StorageDictionary director;
        director.Set("FinishedTutorials", finished);
        director.Set("CurrentTutorialType", current.first);
        director.Set("TutorialQueue", std::vector<StorageDictionary>{});
        // A type of 0 stands for no current tutorial, and then no entry with a step is written.
        if (current.first != 0) {
            StorageDictionary tutorial;
            tutorial.Set("Step", current.second);
            director.Set("CurrentTutorial", tutorial);
        }
        StorageDictionary game = TheGame().Serialize();
        game.Set("TutorialDirector", director);
        Storage::Get(StorageLifecycle::Game)->Root().Set("root2", game);
        // The save must be written before Play, which starts again from it.
        Storage::SaveAll();
        Play();
    }
};

// The parameters are the window's width, its height and the device's locale. The locale is
// provided as a service, while the size is applied by the test once the game is playing.
class TutorialsInAWindow : public Tutorials, public testing::WithParamInterface<std::tuple<int, int, std::string>> {
    void ProvideServices() override {
        Engine::Provide<IDeviceLocale>(std::make_shared<NamedLocale>(std::get<std::string>(GetParam())));
    }
};

TEST_P(TutorialsInAWindow, FollowingTheHandFinishesThemInOrderWithoutSpendingGold) {
    Play();
    player.Resize(std::get<0>(GetParam()), std::get<1>(GetParam()));
    // Video adverts are held back while the tutorials run; the same question is asked again after
    // the last one, with the opposite answer.
    EXPECT_FALSE(TheGame().VideoAds().IsReady());
    EXPECT_FALSE(player.Sees("ShopButton/Badge"));

    FollowToTheEnd();

    // The order counts here as well as the members. Type 3 is missing: it is the speedup tutorial,
    // which the last test in the file restores from a save and which does spend gold.
    EXPECT_THAT(Finished(), testing::ElementsAre(1, 2, 4, 5, 6, 7, 8, 9));
    EXPECT_EQ(TheGame().GameStats().TotalSpentDiamonds(), 0);
    EXPECT_TRUE(TheGame().VideoAds().IsReady());
    EXPECT_FALSE(player.Sees("QuitTutorial"));
    player.WaitFor("GoldDealButton");
}

INSTANTIATE_TEST_SUITE_P(, TutorialsInAWindow,
                         testing::Values(std::tuple(1920, 1080, "en_US"), std::tuple(1280, 720, "en_GB"),
                                         std::tuple(1024, 768, "de_DE"), std::tuple(1024, 768, "ar_SA"),
                                         std::tuple(720, 1280, "en_US")));

TEST_F(Tutorials, TheAdvisorCallsNoSpotLovelyThatTheBuildingCannotTake) {
    Play();
    FollowUntil([&] { return IsAt(Type::ResidentialBuildingTutorial, BuildingStep::PointerConfirmPlace); });
    player.Wait(1.5f);
    const GridView& grid = *Scenes::FindComponent<GridView>();
    const auto onScreen = [&](GridPoint point) {
        return Camera::Main()->WorldToScreenPoint(grid.GridPointToWorldVector(point));
    };
    const BuildingPreviewView& preview = *Scenes::FindComponent<BuilderView>()->PreviewBuilding();
    // A copy, taken before the drags, while preview stays a reference to the live view. The second
    // drag can so start from wherever the building has come to stand and end at this first place.
    const GridPoint free = preview.Area().Center();
    // Land under a road is taken, which makes the centre of the nearest one a spot that must be
    // refused. The town needs at least one road for this.
    const auto nearest = *std::ranges::min_element(Town().Roads(), {}, [&](const auto& road) {
        return std::hypot(road->Area().Center().U - free.U, road->Area().Center().V - free.V);
    });
    // She names the button as it reads.
    const std::string lovely = "This is a lovely spot. Tap Place to build here.";
    EXPECT_EQ(player.Read("Speech"), lovely);

    player.Drag(onScreen(free) + Vec2(0, 30), onScreen(nearest->Area().Center()));
    ASSERT_FALSE(player.CanTap("BuildConfirmPopup/Confirm"));
    EXPECT_EQ(player.Read("Speech"), "The building cannot stand here. Drag it onto free land, then tap Place.");
    player.Screenshot("tutorial-refused-spot");

    player.Wait(1); // the view brings it back out from under the bar
    // Back on the first spot both the button and the praise must return, so the speech follows the
    // building in both directions.
    player.Drag(onScreen(preview.Area().Center()) + Vec2(0, 30), onScreen(free));
    ASSERT_TRUE(player.CanTap("BuildConfirmPopup/Confirm"));
    EXPECT_EQ(player.Read("Speech"), lovely);
}

TEST_F(Tutorials, TheShippedTownSuitsThem) {
    Launch();
    // The tutorials ask for a first decoration and a first shop, and one that is there already
    // counts as done, so the town must start without them.
    for (const auto& building : Town().Buildings()) {
        EXPECT_FALSE(RoadsTutorial::NeedsRoad(*building));
        EXPECT_FALSE(building->Decoration() || building->Commercial());
    }
    EXPECT_TRUE(UpgradeTutorial::Qualifies(*Town().Buildings().front()));

    // With the level that it needs, and the one that it leads to.
    for (const auto& [key, unlockLevel, levelAfter] : {std::tuple(Properties::ResidentialTutorialBaseKey, 1, 1),
                                                       {Properties::DecorationTutorialBaseKey, 1, 2},
                                                       {Properties::CommercialTutorialBaseKey, 2, 2}}) {
        // The three turns build on one another in a single town: the house leaves the level at 1,
        // the decoration raises it to 2, and the shop needs that 2. In another order the levels
        // would not match.
        SCOPED_TRACE(key);
        const BuildingLesson lesson(Town(), key);
        EXPECT_EQ(lesson.building->UnlockLevel(), unlockLevel);
        EXPECT_LT(Town().GetBuildingCount(*lesson.building), lesson.building->MaxFacilities());
        const auto built = Town().BuyAndPlaceBuilding(*lesson.building, lesson.FindLocation().value(), false);
        ASSERT_TRUE(built);
        // The properties give the centre of the building and the grid index its corner, so half
        // the size is taken off: position 50 with size 4 gives index 48 on that axis.
        EXPECT_EQ(built->Area().Index, GridIndex(lesson.props->BuildingPosition() - built->Area().Size.Half()));
        // Only the house is expected to lack a road, which is what the roads tutorial then has to
        // talk about.
        EXPECT_EQ(RoadsTutorial::NeedsRoad(*built), built->Residential() != nullptr);
        EXPECT_EQ(TheGame().Balance().XPLevel().Level(), levelAfter);
    }
}

/// One tutorial of those that following the hand finishes, in their order, and the pause after it. The test starts
/// from the town saved where that tutorial begins.
class TutorialWalks : public Tutorials, public testing::WithParamInterface<int> {
public:
    // Public because the instantiation below reads it from outside the class. It supplies the
    // parameters and also the list that the finished tutorials are compared with.
    static constexpr std::array Order{1, 2, 4, 5, 6, 7, 8, 9};

protected:
    int Mine() const { return GetParam(); }

    /// Plays to the start of this test's tutorial, and on from the town saved there.
    void PlayFromTheStart() {
        Play();
        // The first tutorial begins with the fresh game, so there is nothing to walk through or to
        // reload.
        if (Mine() == Order.front()) return;
        FollowUntil([this] { return Now().first == Mine(); });
        QuitAndPlayAgain();
    }

    /// The next tutorial has begun, or there is none.
    bool IsPastMine() const {
        // Being finished is not enough: in the pause between two tutorials the current type is 0,
        // and that pause still belongs to this test. After the last tutorial no other begins, so
        // completion of them all ends the walk.
        return Director().CompletedAllTutorials() || (Director().IsFinished(Type(Mine())) && Now().first != 0);
    }

    /// The tutorials that should have been finished by now, in their order.
    std::vector<int> FinishedSoFar() const { return {Order.begin(), std::ranges::find(Order, Mine()) + 1}; }
};

TEST_P(TutorialWalks, ARelaunchAtEveryStepStillLeadsToTheNext) {
    PlayFromTheStart();
    std::set<Moment> relaunchedAt;
    while (!IsPastMine()) {
        // insert tells whether the moment is new, so each one gets a single relaunch. A relaunch
        // may lead back to an earlier step that has had its turn; the walk then goes on to a
        // moment not yet seen, and the loop cannot circle.
        if (relaunchedAt.insert(Now()).second) QuitAndPlayAgain();
        FollowUntil([&] { return IsPastMine() || !relaunchedAt.contains(Now()); });
    }
    // Guards against passing without having tested anything: at least one relaunch must have
    // fallen within this tutorial itself, not just in the pause.
    EXPECT_TRUE(std::ranges::any_of(relaunchedAt, [this](Moment moment) { return moment.first == Mine(); }));
    // For the test of tutorial 4 the list must be 1, 2, 4: repeated relaunches neither drop a
    // finished tutorial nor enter one twice.
    EXPECT_THAT(Finished(), testing::ElementsAreArray(FinishedSoFar()));
}

TEST_P(TutorialWalks, QuittingAtAnyStepLeavesAPlayableGame) {
    PlayFromTheStart();
    std::set<Moment> quitAt;
    while (!IsPastMine()) {
        quitAt.insert(Now());
        // Saved before quitting, so that the Play at the end of the loop comes back to this step
        // and not to a game without tutorials.
        TheDravona().SaveAll();
        player.Wait(0.3f);
        if (player.CanTap("QuitTutorial"))
            Quit();
        else
            Director().QuitTutorial(); // beneath a popup, which can be closed
        player.Wait(1.5f);
        EXPECT_EQ(Now(), Moment());
        for (const char* guidance :
             {"QuitTutorial", "TutorialMask", "ClickHandler", "TutorialPointer", "TutorialAdvisor"})
            EXPECT_FALSE(player.Sees(guidance)) << guidance;
        // Closing one popup may bring up the next. The limit of nine keeps a popup that returns
        // each time from holding the test here for good.
        for (int popups = 0; popups < 9 && Popups().IsShowingPopup(); ++popups) {
            Popups().CloseCurrentPopup();
            player.Wait(0.5f);
        }
        // With guidance and popups gone, an ordinary button of the town is tried to show that the
        // game takes input again.
        player.Tap("DemolishButton");

        Play(); // as after a kill: from the save before quitting
        // Moves from the reloaded save to a moment where quitting has not been tried yet, or past
        // the end.
        FollowUntil([&] { return IsPastMine() || !quitAt.contains(Now()); });
    }
    EXPECT_TRUE(std::ranges::any_of(quitAt, [this](Moment moment) { return moment.first == Mine(); }));
}

// Eight tutorials and two tests make sixteen runs, each playing its own way to its start.
INSTANTIATE_TEST_SUITE_P(, TutorialWalks, testing::ValuesIn(TutorialWalks::Order));

TEST_F(Tutorials, TheAdvisorComesBackAfterLeavingInOneSlowFrame) {
    Play();
    FollowUntil([this] { return IsAt(Type::ResidentialBuildingTutorial, BuildingStep::PointerShopMenu); });
    player.Wait(1);
    // Slowed down only now, after the step was reached at the usual pace. A movement shorter than
    // 0.32 seconds then begins and ends within one frame, which is the case to be covered.
    frameSeconds = 0.32f;
    FollowUntil([this] { return IsAt(Type::ResidentialBuildingTutorial, BuildingStep::PointerConfirmPlace); });
    player.Wait(2);
    EXPECT_TRUE(player.Sees("TutorialAdvisor/Speech"));
}

TEST_F(Tutorials, TapsOutsideTheHoleOfAMaskDoNothing) {
    Play();
    FollowUntil([this] { return IsAt(Type::ResidentialBuildingTutorial, BuildingStep::PointerShopMenu); });
    player.Wait(1);
    // Points 80 pixels apart, 16 across and 9 down, cover the window of 1280 by 720 with 144
    // places to tap.
    for (float x = 40; x < 1280; x += 80) {
        for (float y = 40; y < 720; y += 80) {
            // Both boxes are read anew for each point, as the views may move between taps. The
            // quit button is left out because it answers taps by design, although it lies outside
            // the hole.
            const Rect hole = Scenes::FindComponent<TutorialMaskView>()->Frame().WorldRect();
            const Rect quit = Scenes::FindComponent<TutorialDirectorView>()
                                  ->Object()
                                  .Find("QuitTutorial")
                                  ->Get<RectTransform>()
                                  ->WorldRect();
            if (hole.Contains({x, y}) || quit.Contains({x, y})) continue;
            player.TapAt({x, y});
            ASSERT_FALSE(Popups().IsShowingPopup()) << x << ", " << y;
        }
    }
    // Shows that the stray taps left the step intact: the next tap where the hand points still
    // opens the shop.
    Follow();
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::ShopPopup));
}

// Over the town the player may skip them; a popup that a step guides through is left only by the step's button.
TEST_F(Tutorials, SkipShowsOverTheTownOnlyAndAGuidedPopupHasNoOtherWayOut) {
    Play();
    FollowUntil([this] { return IsAt(Type::ResidentialBuildingTutorial, BuildingStep::PointerShopMenu); });
    player.Wait(1);
    EXPECT_TRUE(player.CanTap("QuitTutorial"));
    FollowUntil([this] { return IsAt(Type::ResidentialBuildingTutorial, BuildingStep::PointerFirstShopItem); });
    player.Wait(1);
    EXPECT_FALSE(player.Sees("QuitTutorial"));
    // Asks about the look of the button, where CanTap asks whether a tap gets through. Both are
    // needed, since a button that is merely covered would still look usable.
    const auto looksLive = [this](const char* way) { return player.Find(way).Get<Button>()->Interactable(); };
    for (const char* way : {"BuildingsShopPopup/Close", "BuildingsShopPopup/Back"}) {
        EXPECT_FALSE(player.CanTap(way)) << way;
        EXPECT_FALSE(looksLive(way)) << way << " is greyed, as it does nothing";
    }
    // The Escape key is the third way out of a popup, and the guided step must withstand it too.
    player.PressKey(KeyCode::Escape);
    player.Wait(1);
    EXPECT_TRUE(Popups().IsCurrentPopup(PopupType::BuildingsShopPopup));
    EXPECT_FALSE(player.Sees("QuitTutorial"));
    // Called directly because the quit button is hidden over the popup. Quitting one tutorial
    // counts as completing them all, and it must give the popup its own buttons back.
    Director().QuitTutorial();
    EXPECT_TRUE(Director().CompletedAllTutorials());
    EXPECT_TRUE(looksLive("BuildingsShopPopup/Close"));

    player.Wait(1);
    // The card must be in sight first, or its absence after the wheel would prove nothing about
    // scrolling.
    ASSERT_TRUE(player.Sees("BuildingsShopPopup/hut"));
    player.Wheel({640, 360}, -20);
    player.Wait(1);
    EXPECT_FALSE(player.Sees("BuildingsShopPopup/hut")) << "the row scrolls again";
}

TEST_F(Tutorials, AnotherPopupInBetweenTakesNeitherTheStepNorItsText) {
    Play();
    // Lays a message over the running step and closes it again. The waits let the step appear
    // fully before, and recover after.
    const auto interrupt = [this] {
        player.Wait(1);
        ShowMessage(Popups(), {.Title = Localization::Key("error")});
        player.Wait(0.5f);
        Popups().CloseCurrentPopup();
        player.Wait(1);
    };
    FollowUntil([this] { return IsAt(Type::ResidentialBuildingTutorial, BuildingStep::PreviewBuilding); });
    interrupt();
    // One tap is enough only if the interrupted step is still in force and leads on as before.
    Follow();
    EXPECT_TRUE(IsAt(Type::ResidentialBuildingTutorial, BuildingStep::PointerConfirmPlace));

    for (const auto& text : {std::pair(Type::DecorationBuildingTutorial, BuildingStep::TextPopulation),
                             {Type::CommercialBuildingTutorial, BuildingStep::TextBuildCommercialBuilding}}) {
        // These two steps wait for a tap anywhere, so what has to come back after the message is
        // the click handler and the speech, not a pointer.
        FollowUntil([&] { return IsAt(text.first, text.second); });
        interrupt();
        EXPECT_TRUE(player.CanTap("ClickHandler"));
        EXPECT_TRUE(player.Sees("TutorialAdvisor/Speech"));
    }
}

TEST_F(Tutorials, AShopBuiltEarlyCountsAndAnUnaffordableUpgradeLocksNobodyIn) {
    Launch();
    // Placed and paid out before Restore, so that the save contains the shop and no cash.
    Place("market_stall", ConstructionState::Constructed, {45, 45});
    TheGame().Balance().SpendCurrencies(Currency(CurrencyType::Cash, Cash()), false, Drain::None);
    // Type 7 is not among the finished ones given here. That the shop tutorial still counts as
    // finished must come from the stall in the town.
    Restore({1, 2, 4, 5, 6});
    EXPECT_TRUE(Director().IsFinished(Type::CommercialBuildingTutorial));

    // Closing the popup without the means to upgrade leads one step back, from 3 to 2, and does
    // not keep the player inside.
    FollowUntil([this] { return Now() == Moment(8, 3); });
    player.Tap("BuildingInfoPopup/Close");
    EXPECT_EQ(Now(), Moment(8, 2));
}

TEST_F(Tutorials, AShopBuiltOnTheAdvisorsSuggestionIsNotAskedForAgain) {
    Play();
    FollowUntil([this] { return IsAt(Type::CommercialBuildingTutorial, BuildingStep::PointerShopMenu); });
    // The reward popup is cleared first, as it would lie over what is tapped next.
    player.Tap("LevelUpPopup/Collect");
    // Opens the building's page directly, not through the shop menu that the step points at, so
    // the tutorial has to notice a purchase made outside its own path.
    Popups().RequestPopup<PreviewBuildingInfoPopupRequest>(
        *TheGame().Props().GetProperties<BuildingProperties>("market_stall"), false);
    player.Tap("PreviewBuildingInfoPopup/Build");
    player.Tap("BuildConfirmPopup/Confirm");
    player.Wait(2);
    EXPECT_EQ(Now().first, int(Type::UpgradeTutorial));
}

TEST_F(Tutorials, TheyCanBeQuitBetweenTwoAndNoneStartsAfterTheLast) {
    Launch();
    Restore({1, 2, 5});
    // An ASSERT, because quitting means something else here if a tutorial has already begun.
    ASSERT_EQ(Now(), Moment());
    Quit();
    EXPECT_TRUE(Director().CompletedAllTutorials());

    Place("hut", ConstructionState::Constructed, {52, 52}); // without a road
    // The hut has no road and type 4 is not listed as finished, so there would be something to
    // teach. With the last type, 9, finished, nothing may start all the same.
    Restore({1, 2, 5, 6, 7, 8, 9});
    EXPECT_EQ(Now(), Moment());
}

TEST_F(Tutorials, NoBuildingOnLockedLandIsChosen) {
    Launch();
    const auto& hut = *TheGame().Props().GetProperties<BuildingProperties>("hut");
    for (const bool unlocked : {false, true}) {
        // The building is never placed in the town; both questions are put to the object itself.
        // Only the unlocked flag differs between the turns, so it alone decides the answers.
        const auto building =
            std::make_shared<Building>(hut, ConstructionState::Constructed, GridIndex(60, 60), false, unlocked, Town());
        EXPECT_EQ(RoadsTutorial::NeedsRoad(*building), unlocked);
        EXPECT_EQ(UpgradeTutorial::Qualifies(*building), unlocked);
    }
}

TEST_F(Tutorials, ARestoredSpeedupTutorialLeadsToTheSpeedupOrVanishes) {
    Launch();
    // The save stands in the middle of a speedup, but the town has no building under construction
    // to speed up, so the tutorial has to be dropped on loading.
    Restore({1, 2, 5}, {3, 2});
    EXPECT_EQ(Now(), Moment()) << "nothing is being built";

    Place("concert_hall", ConstructionState::Constructing, {50, 50});
    // Gold for the speedup, and the current level marked as rewarded, both before Restore so that
    // they are in the save.
    TheGame().Balance().EarnCurrencies(Currency(CurrencyType::Gold, 100), {});
    TheGame().Balance().XPLevel().LevelRewarded(TheGame().Balance().XPLevel().Level());
    Restore({1, 2, 4, 5, 6, 7}, {3, 3});
    // Saved at step 3, it resumes at step 1, so that the player is led to the building again.
    EXPECT_EQ(Now(), Moment(3, 1));
    FollowUntil([this] { return Director().IsFinished(Type::SpeedupTutorial); });
    EXPECT_GT(TheGame().GameStats().TotalSpentDiamonds(), 0);
}

} // namespace
} // namespace Mevo
