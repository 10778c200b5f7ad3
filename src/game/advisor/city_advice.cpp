/*
 * Takes the town's figures in one go with CityFigures::Of, from which CityAdvice::For makes a
 * single piece of advice. Its checks run in a fixed order and the first that applies wins:
 * happiness, expansion, too few jobs, too few homes, then balance. Where a building would help,
 * GetBestBuilding picks it by the size of the shortfall and Suggest words the advice, falling back
 * to KeepGrowing when no such building is unlocked.
 */
#include "game/advisor/city_advice.h"

#include "game/economy/balance.h"
#include "game/expansions/expander.h"
#include "game/island/island.h"
#include "localization/localization.h"
#include "properties/properties.h"

namespace Mevo {
namespace {

using Topic = CityAdvice::Topic;

constexpr float MinAvailableSpacePercentage = 0.1f;
constexpr int MinAvailableSpaceOffset = 0;

/// Of the unlocked buildings, the one whose first yield just reaches `minValue`, or else the one that comes closest.
template <class T>
const T* GetBestBuilding(const Properties::List<T>& buildings, const std::vector<int>& (T::*yields)() const,
                         std::int64_t minValue, std::int64_t level) {
    // Only the first entry counts, so the list of an unlocked building must not be empty.
    const auto value = [&](const T* building) { return (building->*yields)().front(); };
    const T* best = nullptr;
    for (const T* building : buildings) {
        if (building->UnlockLevel() > level) continue;
        // With a minValue of 50 and yields of 20, 80, 60 and 60, the choice goes from 20 to 80 to
        // the first 60, which an equal one does not replace.
        const bool isBetter =
            !best || (value(best) < minValue ? value(building) > value(best)
                                             : value(building) >= minValue && value(building) < value(best));
        if (isBetter) best = building;
    }
    return best;
}

/// `args` come before the building's name.
CityAdvice Suggest(const BuildingProperties* building, ILocalizedString format,
                   std::vector<ILocalizedString> args = {}) {
    if (!building) return {Topic::KeepGrowing, Localization::Key("city_advisor_keep_growing")};
    args.push_back(Localization::Key(building->StringReference()));
    return {Topic::Build, Localization::Format(std::move(format), std::move(args)), building};
}

CityAdvice Suggest(const BuildingProperties* building, const char* key) {
    return Suggest(building, Localization::Key(key));
}

CityAdvice Suggest(const BuildingProperties* building, const char* pluralKey, std::int64_t count) {
    // The count both picks the plural form and fills the first place in the text, ahead of the
    // building's name.
    return Suggest(building, Localization::PluralKey(pluralKey, count), {Localization::Integer(count)});
}

bool ShouldExpand(Island& island, const Balance& balance) {
    const ExpansionProperties* next = island.Expander().NextExpansionProperties();
    if (!next || island.Expander().RemainingExpansionsCount() <= 0) return false;
    // Cash need only reach 90 percent of the price, rounded down: 4500 will do for 5000. Gold must
    // cover its price in full.
    const bool isWithinReach = balance.CanSpendCurrencies(next->CashCost() * 90 / 100, false) ||
                               balance.CanSpendCurrencies(next->GoldCost(), false);
    return isWithinReach && island.GetFreeSpacePercentage(MinAvailableSpaceOffset) <= MinAvailableSpacePercentage;
}

} // namespace

CityFigures CityFigures::Of(Island& island, const Balance& balance) {
    const auto& people = island.Population();
    return {.level = balance.XPLevel().Level(),
            .happiness = people.CurrentHappiness(),
            .populationCap = people.PopulationCap(),
            .population = people.CurrentPopulation(),
            .jobs = people.TotalJobs(),
            .shouldExpand = ShouldExpand(island, balance)};
}

CityAdvice CityAdvice::For(const CityFigures& city, const Properties& properties) {
    const std::int64_t cap = city.populationCap;
    const auto bestHome = [&](std::int64_t residents) {
        return GetBestBuilding(properties.ResidentialBuildingProperties(),
                               &ResidentialBuildingProperties::PopulationIncrease, residents, city.level);
    };

    // With a cap of 200, a happiness of 190 is too low and 191 is not. A town with both at 0 lands
    // here too, and its shortfall of 0 makes the smallest yield the best one.
    if (city.happiness <= cap * 95 / 100) {
        const auto* building =
            GetBestBuilding(properties.HappinessBuildingProperties(), &HappinessBuildingProperties::HappinessIncrease,
                            cap - city.happiness, city.level);
        return Suggest(building, city.population > 0 ? "city_advisor_not_happy" : "city_advisor_build_decorations");
    }
    if (city.shouldExpand) return {Topic::Expand, Localization::Key("city_advisor_expand")};
    // With 120 jobs and a cap of 200, a shop for 80 is sought. With no jobs at all the text leaves
    // the number out.
    if (city.jobs < cap) {
        const std::int64_t needed = cap - city.jobs;
        const auto* shop = GetBestBuilding(properties.CommercialBuildingProperties(),
                                           &CommercialBuildingProperties::MaxEmployees, needed, city.level);
        return city.jobs == 0 ? Suggest(shop, "city_advisor_make_money")
                              : Suggest(shop, "city_advisor_jobs_needed", needed);
    }
    if (city.jobs > cap) {
        const std::int64_t needed = city.jobs - cap;
        return cap == 0 ? Suggest(bestHome(needed), "city_advisor_people_needed")
                        : Suggest(bestHome(needed), "city_advisor_more_people_needed", needed);
    }
    // From here on jobs equal the cap. With a cap of 200, happiness from 191 to 200 is balanced.
    if (cap != 0 && city.happiness <= cap) return {Topic::Balanced, Localization::Key("city_advisor_balanced")};
    // The difference is above 0 even with a cap of 0, since the first check has already caught a
    // town without happiness.
    return Suggest(bestHome(city.happiness - cap),
                   cap > 0 ? "city_advisor_atttract_more_people" : "city_advisor_atttract_people");
}

} // namespace Mevo
