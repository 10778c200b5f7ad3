/*
 * Turns tutorial types into text, and tutorial requests into stored dictionaries and back. Reading
 * fills in the type first and then asks the factory for data, which is bound to the director if
 * there is any. Writing starts from the dictionary that was read, so that entries outside the
 * field list are kept.
 */
#include "tutorials/tutorial_request.h"

#include "engine/log/log.h"
#include "persistence/storage/stored_field.h"

#include <array>

namespace Mevo {

std::string ToString(TutorialType type) {
    // Indexed by the number of the type, so the order must follow the enum. A number past the last
    // name comes out as digits: 9 gives "WrapUpTutorial", 10 gives "10".
    constexpr std::array Names{"None",
                               "WelcomeTutorial",
                               "ResidentialBuildingTutorial",
                               "SpeedupTutorial",
                               "RoadsTutorial",
                               "DecorationBuildingTutorial",
                               "FirstLevelUpTutorial",
                               "CommercialBuildingTutorial",
                               "UpgradeTutorial",
                               "WrapUpTutorial"};
    return std::size_t(type) < Names.size() ? Names[std::size_t(type)] : std::to_string(int(type));
}

TutorialDataPtr TutorialDataFactory::Create(TutorialType type, const StorageDictionary& owner) {
    // No entry is the normal case and passes silently. An entry is logged, and the result is null
    // all the same.
    if (!owner.Contains(TutorialDataKey)) return nullptr;
    if (type == TutorialType::None)
        Log::RepeatedError("tutorial data of none", "Cannot create tutorial data for '{}'", ToString(type));
    else
        Log::RepeatedWarning("tutorial data", "Missing tutorial data creation case for '{}'", ToString(type));
    return nullptr;
}

// No range: a type that names no tutorial is kept as it is, and no trigger ever starts it.
struct TutorialRequest::Saved {
    static constexpr FieldList Fields{Field(&TutorialRequest::_type, "TutorialType"),
                                      BuiltIfHeld(&TutorialRequest::_data, TutorialDataFactory::TutorialDataKey)};
};

TutorialRequest::TutorialRequest(const StorageDictionary& storage, TutorialDirector& director) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
    // Needs the type restored just above, which decides what is logged.
    _data = TutorialDataFactory::Create(_type, storage);
    if (_data) _data->ResolveDependencies(director);
}

// Its copies hold the same type and data, so that they may share the dictionary.
StorageDictionary TutorialRequest::Serialize() const {
    StorageDictionary storage = _storage;
    Saved::Fields.Write(storage, *this);
    return storage;
}

} // namespace Mevo
