// The balance objects that name a place on the island: the layout of a new city and the spots of the tutorials.
#pragma once

#include "properties/base_properties.h"
#include "values/grid.h"
#include "values/road_type.h"

namespace Mevo {

// Gives each kind of placed object a grid position from its base class and adds what that kind
// needs, such as a building's name or a road's variation. The values are read once, in member
// initializers, and do not change afterwards. The tutorial is the exception in how it is built: it
// also needs the registry of all objects, because its default construction time comes from the
// building it names.
class Properties;

class PlacementProperties : public BaseProperties {
public:
    static constexpr std::string_view GridUKey = "gridU";
    static constexpr std::string_view GridVKey = "gridV";

    using BaseProperties::BaseProperties;

    GridIndex Position() const { return _position; }

private:
    // An object without coordinates gets (-1, -1), so a missing key is not mistaken for the cell
    // (0, 0).
    GridIndex _position{GetProperty<int>(GridUKey, -1), GetProperty<int>(GridVKey, -1)};
};

class StartBuildingProperties : public PlacementProperties {
public:
    static constexpr std::string_view BuildingNameKey = "buildingName";
    static constexpr std::string_view IsFlippedKey = "isFlipped";

    using PlacementProperties::PlacementProperties;

    const std::string& BuildingName() const { return _buildingName; }
    bool IsFlipped() const { return _isFlipped; }

private:
    std::string _buildingName = GetProperty<std::string>(BuildingNameKey, "unknown");
    bool _isFlipped = GetProperty<bool>(IsFlippedKey, false);
};

class StartRoadProperties : public PlacementProperties {
public:
    static constexpr std::string_view RoadTypeKey = "roadType";
    static constexpr std::string_view VariationKey = "variation";

    using PlacementProperties::PlacementProperties;

    Mevo::RoadType RoadType() const { return _roadType; }
    int Variation() const { return _variation; }

private:
    // The balance stores the road type as a number and the cast takes it over as it is. The values
    // of the enum are therefore part of the data format: reordering them would change existing
    // roads.
    Mevo::RoadType _roadType = static_cast<Mevo::RoadType>(GetProperty<int>(RoadTypeKey, 0));
    int _variation = GetProperty<int>(VariationKey, 1);
};

/// A block of land that is open from the start.
class StartExpansionProperties : public PlacementProperties {
public:
    using PlacementProperties::PlacementProperties;

    GridIndex Index() const { return Position(); }
};

/// Which building a tutorial suggests, where, and how long its construction then takes.
class BuildingTutorialProperties : public PlacementProperties {
public:
    static constexpr std::string_view ConstructionTimeSecondsKey = "constructionSeconds";
    static constexpr std::string_view BuildingNameKey = "buildingName";
    static constexpr std::string_view IsFlippedKey = "isFlipped";

    BuildingTutorialProperties(const Properties& properties, const PropertiesDictionary& propsDict,
                               std::string_view baseKey);

    const std::string& BuildingName() const { return _buildingName; }
    bool IsBuildingFlipped() const { return _isBuildingFlipped; }
    double ConstructionTimeSeconds() const { return _constructionTimeSeconds; }
    GridPoint BuildingPosition() const { return GridPoint(Position()); }

private:
    // Runs while the object is still being constructed, so it may use only members declared above
    // _constructionTimeSeconds.
    float UsualConstructionTime(const Properties& properties) const;

    // Has to stay declared above _constructionTimeSeconds, whose default is looked up by this
    // name.
    std::string _buildingName = GetProperty<std::string>(BuildingNameKey, "unknown");
    bool _isBuildingFlipped = GetProperty<bool>(IsFlippedKey, false);
    // Set by the constructor. If the key is absent, a building that usually takes 45 seconds gives
    // 45 here; a name that leads to no building gives 0.
    double _constructionTimeSeconds;
};

} // namespace Mevo
