#include "properties/objects/placement_properties.h"

#include "properties/properties.h"

namespace Mevo {

BuildingTutorialProperties::BuildingTutorialProperties(const Properties& properties,
                                                       const PropertiesDictionary& propsDict, std::string_view baseKey)
    : PlacementProperties(propsDict, baseKey),
      _constructionTimeSeconds(GetProperty(ConstructionTimeSecondsKey, UsualConstructionTime(properties), Optional)) {}

float BuildingTutorialProperties::UsualConstructionTime(const Properties& properties) const {
    // Asking the registry for another kind of object would throw, and for a tutorial it might never return.
    const std::string* type = Dictionary().TryGetValue(_buildingName, TypeKey);
    if (type && !Properties::IsBuildingType(*type)) {
        LogParseFailure(BuildingNameKey);
        return 0;
    }
    const auto* building = properties.GetProperties<BuildingProperties>(_buildingName);
    return building ? building->ConstructionTimeSeconds() : 0;
}

} // namespace Mevo
