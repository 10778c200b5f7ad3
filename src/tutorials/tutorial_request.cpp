#include "tutorials/tutorial_request.h"

#include "engine/log/log.h"

#include <array>

namespace Mevo {

namespace {

constexpr std::string_view TutorialTypeKey = "TutorialType";

} // namespace

std::string ToString(TutorialType type) {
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
    if (!owner.Contains(TutorialDataKey)) return nullptr;
    if (type == TutorialType::None)
        Log::Error("Cannot create tutorial data for '{}'", ToString(type));
    else
        Log::Warning("Missing tutorial data creation case for '{}'", ToString(type));
    return nullptr;
}

TutorialRequest::TutorialRequest(const StorageDictionary& storage, TutorialDirector& director)
    : _type(storage.Get<Mevo::TutorialType>(TutorialTypeKey)), _data(TutorialDataFactory::Create(_type, storage)) {
    if (_data) _data->ResolveDependencies(director);
}

StorageDictionary TutorialRequest::Serialize() const {
    StorageDictionary storage;
    storage.Set(TutorialTypeKey, _type);
    storage.SetOrRemove(TutorialDataFactory::TutorialDataKey, _data);
    return storage;
}

} // namespace Mevo
