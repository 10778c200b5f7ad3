/*
 * Turns a tutorial type into its tutorial object and into the trigger that says when it may start.
 * The director creates a trigger for each unfinished type and asks it on every search, so the
 * conditions read the island, the level and the finished types at that moment. Together they form
 * a chain: the welcome opens the residential lesson, and the commercial lesson opens the upgrade,
 * which opens the wrap-up. The others depend on the town or the level alone, except the speedup,
 * which never starts from here.
 */
#include "tutorials/tutorial_factory.h"

#include "engine/log/log.h"
#include "game/economy/balance.h"
#include "game/island/island.h"
#include "properties/properties.h"
#include "tutorials/building_tutorials.h"
#include "tutorials/island_tutorials.h"
#include "tutorials/text_tutorials.h"
#include "tutorials/tutorial_director.h"

namespace Mevo {

namespace {

/// Every trigger of this game is a question about the town as it stands.
class ConditionTrigger final : public TutorialTrigger {
public:
    using Condition = std::function<bool()>;

    ConditionTrigger(TutorialDirector& director, Mevo::TutorialType type, Condition shouldStart, Condition isDone)
        : TutorialTrigger(director, type), _shouldStart(std::move(shouldStart)), _isDone(std::move(isDone)) {}

    bool ShouldStartTutorial(const ITutorialData* /*data*/) const override { return _shouldStart(); }
    // An empty condition means never done; calling it without the check would throw.
    bool IsAlreadyDone() const override { return _isDone && _isDone(); }

private:
    Condition _shouldStart;
    Condition _isDone;
};

// Returning nullptr_t lets both factories use it, as it converts to a shared as well as a unique
// pointer. None is what a save holds when no tutorial was running, so it passes without a warning.
std::nullptr_t Missing(TutorialType type) {
    if (type != TutorialType::None) Log::Warning("Missing Tutorial creation for '{}'", ToString(type));
    return nullptr;
}

} // namespace

std::shared_ptr<Tutorial> CreateTutorial(TutorialType type, TutorialDirector& director) {
    switch (type) {
    case TutorialType::WelcomeTutorial: return std::make_shared<WelcomeTutorial>(director);
    case TutorialType::ResidentialBuildingTutorial: return std::make_shared<ResidentialBuildingTutorial>(director);
    case TutorialType::SpeedupTutorial: return std::make_shared<SpeedupTutorial>(director);
    case TutorialType::RoadsTutorial: return std::make_shared<RoadsTutorial>(director);
    case TutorialType::DecorationBuildingTutorial: return std::make_shared<DecorationBuildingTutorial>(director);
    case TutorialType::FirstLevelUpTutorial: return std::make_shared<FirstLevelUpTutorial>(director);
    case TutorialType::CommercialBuildingTutorial: return std::make_shared<CommercialBuildingTutorial>(director);
    case TutorialType::UpgradeTutorial: return std::make_shared<UpgradeTutorial>(director);
    case TutorialType::WrapUpTutorial: return std::make_shared<WrapUpTutorial>(director);
    default: return Missing(type);
    }
}

// The director uses the result without a null check, so each type in AllTutorialTypes needs a case
// here.
std::unique_ptr<TutorialTrigger> CreateTutorialTrigger(TutorialType type, TutorialDirector& director) {
    Island& island = director.Island();
    const XPLevel& level = island.Context().balance.XPLevel();
    // The conditions outlive this call. They may capture director, island and level by reference,
    // because those are references to longer-lived objects; a local value such as a lesson or an
    // earlier type has to be captured by copy, or it would dangle.
    const auto when = [&](ConditionTrigger::Condition shouldStart, ConditionTrigger::Condition isDone = {}) {
        return std::make_unique<ConditionTrigger>(director, type, std::move(shouldStart), std::move(isDone));
    };
    const auto after = [&](TutorialType earlier) {
        return when([&director, earlier] { return director.IsFinished(earlier); });
    };

    switch (type) {
    case TutorialType::WelcomeTutorial: return when([] { return true; });
    case TutorialType::ResidentialBuildingTutorial: return after(TutorialType::WelcomeTutorial);
    case TutorialType::SpeedupTutorial: return when([] { return false; });
    case TutorialType::RoadsTutorial: return when([&] { return island.BuildingExists(RoadsTutorial::NeedsRoad); });
    case TutorialType::DecorationBuildingTutorial:
        return when([&island, lesson = BuildingLesson(island, Properties::DecorationTutorialBaseKey)] {
            // A location is looked for only once the other conditions hold.
            return lesson.IsAffordable() && !island.BuildingExists(&Building::Decoration) && lesson.FindLocation();
        });
    case TutorialType::FirstLevelUpTutorial:
        // Equality, not a minimum: a player already at level 3 no longer gets this lesson. No
        // trigger here waits for it, and completion asks only about the wrap-up, so nothing is
        // held up.
        return when([&] { return level.Level() == FirstLevelUpTutorial::RequiredLevel; });
    case TutorialType::CommercialBuildingTutorial: {
        const BuildingLesson lesson(island, Properties::CommercialTutorialBaseKey);
        return when(
            [lesson] {
                return lesson.IsUnlocked() && lesson.IsAffordable() && !lesson.IsBuilt() && lesson.FindLocation();
            },
            [lesson] { return lesson.IsBuilt(); });
    }
    case TutorialType::UpgradeTutorial:
        return when([&] {
            return director.IsFinished(TutorialType::CommercialBuildingTutorial) &&
                   island.BuildingExists(UpgradeTutorial::Qualifies);
        });
    case TutorialType::WrapUpTutorial: return after(TutorialType::UpgradeTutorial);
    default: return Missing(type);
    }
}

} // namespace Mevo
