// Asks the director for a tutorial, optionally with data. No tutorial of this game takes any.
#pragma once

#include "persistence/storage/storage_dictionary.h"
#include "values/tutorial_type.h"

#include <memory>

namespace Mevo {

class TutorialDirector;

std::string ToString(TutorialType type);

class ITutorialData : public ICanSerialize {
public:
    /// Binds it to the running game after a load.
    virtual void ResolveDependencies(TutorialDirector& director) = 0;
};

using TutorialDataPtr = std::shared_ptr<ITutorialData>;

namespace TutorialDataFactory {

inline constexpr std::string_view TutorialDataKey = "TutorialData";

/// From the dictionary of a tutorial or a request. There being no kind of data, it logs whatever it finds there.
TutorialDataPtr Create(TutorialType type, const StorageDictionary& owner);

} // namespace TutorialDataFactory

class TutorialRequest {
public:
    TutorialRequest(Mevo::TutorialType type, TutorialDataPtr data = nullptr) : _type(type), _data(std::move(data)) {}
    TutorialRequest(const StorageDictionary& storage, TutorialDirector& director);
    StorageDictionary Serialize() const;

    Mevo::TutorialType TutorialType() const { return _type; }
    const TutorialDataPtr& TutorialData() const { return _data; }

private:
    struct Saved;

    /// What it was read from, with whatever else the file keeps there; a new one for a request made in play.
    StorageDictionary _storage;
    Mevo::TutorialType _type = Mevo::TutorialType::None;
    TutorialDataPtr _data;
};

} // namespace Mevo
