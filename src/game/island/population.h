// The town's running totals of people, happiness and jobs. Never saved: it follows the buildings.
#pragma once

#include "engine/events/event.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace Mevo {

class Building;
class Island;
class Properties;
class XPLevel;

class Population : public Receiver {
public:
    /// The old and the new total, which may be equal.
    using TotalChangedEvent = Event<std::int64_t, std::int64_t>;

    Population(const Properties& properties, Island& island, XPLevel& xpLevel);

    std::int64_t CurrentPopulation() const { return _currentPopulation; }
    std::int64_t PopulationCap() const { return _populationCap; }
    std::int64_t CurrentHappiness() const { return _happiness; }
    std::int64_t CurrentEmployees() const { return _currentEmployees; }
    std::int64_t TotalJobs() const { return _totalJobs; }

    /// What one of each unlocked kind of building would give at its last level.
    std::int64_t PopulationCapPotential() const { return _populationCapPotential; }
    std::int64_t HappinessPotential() const { return _happinessPotential; }
    std::int64_t TotalJobsPotential() const { return _totalJobsPotential; }

    /// Whether nobody would move in or out, or be hired or let go, anywhere. Cheap to ask again and again.
    bool IsSettled();

    TotalChangedEvent HappinessChangedEvent;
    TotalChangedEvent PopulationChangedEvent;
    TotalChangedEvent PopulationCapChangedEvent;
    TotalChangedEvent PopulationCapPotentialChangedEvent;
    TotalChangedEvent EmployeesChangedEvent;
    TotalChangedEvent JobsChangedEvent;

private:
    struct Places {
        int homes = 0;
        int jobs = 0;
    };

    void OnBuildingAdded(Building& building);
    void OnBuildingRemoved(Building& building);
    void Count(Building& building, int sign);
    void OnUpgraded(const Building& building);
    void UpdatePotentials(std::int64_t level);
    void Change(std::int64_t& total, std::int64_t by, const TotalChangedEvent& event);

    const Properties& _properties;
    Island& _island;
    /// What each completed building has added to the two capacities.
    std::unordered_map<const Building*, Places> _counted;
    std::int64_t _happiness;
    std::int64_t _currentPopulation = 0;
    std::int64_t _populationCap = 0;
    std::int64_t _currentEmployees = 0;
    std::int64_t _totalJobs = 0;
    std::int64_t _populationCapPotential = 0;
    std::int64_t _happinessPotential = 0;
    std::int64_t _totalJobsPotential = 0;
    bool _isKnownSettled = false;
    /// The building last found restless, which most likely still is.
    std::size_t _restless = 0;
};

} // namespace Mevo
