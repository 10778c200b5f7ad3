/*
 * Builds the typed objects of a balance on first request and keeps them, so that each base key
 * leads to one object per balance. A request goes through GetObject, which checks the key and its
 * type and then either borrows an object from a set built without overrides or builds one of its
 * own. The lists are gathered from an index of base keys by type and fetch their objects the same
 * way. Shared adds a layer above: it reuses a whole balance that was built from the same input and
 * that nobody holds any more.
 */
#include "properties/properties.h"

#include "engine/engine.h"
#include "engine/files/resources.h"
#include "engine/log/log.h"

#include <unicode/coll.h>

#include <deque>
#include <utility>

namespace Mevo {
namespace {

// Dictionary order rather than byte order: "apple" comes before "Bakery".
bool CollatesBefore(const std::string& left, const std::string& right) {
    // A fresh status for each call. Only the first call passes it to createInstance, since the
    // static below is initialized once.
    UErrorCode status = U_ZERO_ERROR;
    // The root locale gives the same order whatever the language of the device. If no collator
    // could be made, the pointer stays null for the whole run and names are compared by bytes.
    static const std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    return collator ? collator->compareUTF8(left, right, status) == UCOL_LESS : left < right;
}

// Stands in when a balance has no speedup bands at all: it costs 0 gold and covers each time from
// 0 upwards. Both objects are static, so the reference stays valid for any caller, and the
// dictionary comes first so that it outlives the band made from it.
const SpeedupProperties& FreeSpeedup() {
    static const PropertiesDictionary data(PropertyMap{
        {"free.cost", "gold,0"}, {"free.minTimeRemainingSeconds", "0"}, {"free.maxTimeRemainingSeconds", "Infinity"}});
    static const SpeedupProperties band(data, "free");
    return band;
}

/// The balances built last. A start asks for one with the overrides that it finds stored, and again with those that
/// the server has just sent, which are most often the same.
struct BuiltBalances {
    // Two entries cover the stored overrides and the sent ones, even where these differ.
    static constexpr std::size_t Kept = 2;

    // Text, version and overrides are the whole input of a balance; all three have to match before
    // it is used again.
    struct Built {
        std::string text;
        int version = 0;
        PropertyMap overrides;
        std::shared_ptr<Properties> balance;
    };
    std::deque<Built> latestFirst;
};

} // namespace

// No game is handed these, so no player's level is in them. The fixed sections are left out: they are the balances'
// own, and reading them again would log their faults again.
struct Properties::ShippedObjects {
    // The empty braces are the overrides: these objects are built from the resource alone.
    explicit ShippedObjects(int version) : version(version), propsDict(PropertiesFileName, version, {}) {}

    int version;
    CombinedPropertiesDictionary propsDict;
    // Owns the objects. The transparent comparison lets a string_view be looked up without making
    // a string.
    std::map<std::string, std::unique_ptr<BaseProperties>, std::less<>> objects;
    // Filled by the first balance that asks for the names of a type, and then used by the others
    // that borrow.
    KeysByType keysByType;

    /// The ones built last.
    struct Kept {
        // Only one set is kept here, but each borrowing balance holds a share of its own.
        // Replacing the set therefore leaves the objects that older balances point to alive.
        std::shared_ptr<ShippedObjects> objects;
    };
};

// Whether there are overrides has to be asked before they are moved into the dictionary. Members
// are initialized in the order of their declaration in the class, so _mayBorrow has to stay
// declared ahead of _propsDict.
Properties::Properties(PropertyMap overrides, int version)
    : _version(version),
      _mayBorrow(!overrides.empty()),
      _propsDict(PropertiesFileName, version, std::move(overrides)) {}

// Looks for a kept balance with the same input and builds one only if there is none. The text of
// the resource is part of the comparison, so a resource that changed under the same version leads
// to a new balance.
std::shared_ptr<Properties> Properties::Shared(PropertyMap overrides, int version) {
    std::optional<std::string> text = Resources::Text(PropertiesFile::ResourceName(PropertiesFileName, version));
    // With no text there is nothing to compare by, so this balance is built each time and not
    // kept.
    if (!text) return std::make_shared<Properties>(std::move(overrides), version);
    auto& built = Engine::State<BuiltBalances>().latestFirst;
    const auto same = std::ranges::find_if(built, [&](const BuiltBalances::Built& each) {
        // A count of 1 means that only this list still holds the balance. One that a game is using
        // is passed over, because it carries that game's level; a second is then built from the
        // same input.
        return each.balance.use_count() == 1 && each.version == version && each.overrides == overrides &&
               each.text == *text;
    });
    if (same != built.end()) {
        // Moves the match to the front and keeps the order of the rest, so the entry dropped later
        // is the one unused for longest.
        std::rotate(built.begin(), same, same + 1);
        return built.front().balance;
    }
    // The overrides are copied here because the record below still needs them.
    auto balance = std::make_shared<Properties>(overrides, version);
    built.push_front({std::move(*text), version, std::move(overrides), balance});
    // With A and B kept, a request for C leaves C and A. A game that still holds B keeps it alive
    // through its own pointer.
    if (built.size() > BuiltBalances::Kept) built.pop_back();
    return balance;
}

// Names the types whose objects Build gives the multipliers. A new kind of building has to be
// added in both places, or IsShipped and the tutorials will not treat it as one.
bool Properties::IsBuildingType(std::string_view type) {
    return type == ResidentialTypeKey || type == CommercialTypeKey || type == CommunityTypeKey ||
           type == DecorationTypeKey;
}

// Returns null, with a log entry, for an unknown key, a missing type or an unknown type. Such
// failures are not remembered, so the next request runs through the checks again.
const BaseProperties* Properties::GetObject(std::string_view baseKey) const {
    if (const auto cached = _objects.find(baseKey); cached != _objects.end()) {
        return cached->second;
    }
    if (!_propsDict.HasBaseKey(baseKey)) {
        Log::RepeatedError("no such object", "Properties object with base key '{}' does not exist.", baseKey);
        return nullptr;
    }
    const std::string* type = _propsDict.TryGetValue(baseKey, TypeKey);
    if (!type) {
        Log::RepeatedError("object without type", "Properties object with base key '{}' is missing 'type' field.",
                           baseKey);
        return nullptr;
    }
    // Null when the object differs from the shipped one or the shared set cannot be used; the
    // balance then builds its own below.
    ShippedObjects* shipped = IsShipped(baseKey, *type) ? Shipped() : nullptr;
    const BaseProperties* object = shipped ? GetShippedObject(*shipped, baseKey, *type) : nullptr;
    if (!object) {
        auto built = Build(_propsDict, baseKey, *type);
        if (!built) {
            Log::RepeatedError("unknown object type", "Unknown type: {}.{} = {}", baseKey, TypeKey, *type);
            return nullptr;
        }
        // Building a tutorial asks this registry for its building and so enters GetObject a second
        // time. The new object is stored only after Build has returned, when that inner request is
        // complete.
        object = _ownObjects.emplace_back(std::move(built)).get();
    }
    // This map only points; the object belongs either to _ownObjects or to the shared set.
    return _objects.emplace(baseKey, object).first->second;
}

// Buildings read the multipliers besides their own keys, and a tutorial reads its building through this registry.
bool Properties::IsShipped(std::string_view baseKey, std::string_view type) const {
    // One overridden key is enough to keep the whole object out of the shared set, since objects
    // are shared as a whole.
    if (!_mayBorrow || _propsDict.HasOverriddenBaseKey(baseKey)) return false;
    // An override of a single multiplier makes the balance build all its buildings itself, while
    // its roads and rewards can still be borrowed.
    if (IsBuildingType(type)) return !_propsDict.HasOverriddenBaseKey(MultipliersBaseKey);
    // A type may be listed here only if its objects read nothing beyond their own base key.
    // Otherwise an override elsewhere would go unnoticed and the borrowed object would show the
    // shipped value.
    static constexpr std::string_view OwnKeysOnly[] = {ExpansionTypeKey,      StartBluidingTypeKey, StartRoadTypeKey,
                                                       StartExpansionTypeKey, RewardTypeKey,        SpeedupTypeKey,
                                                       StarterDealTypeKey};
    return std::ranges::find(OwnKeysOnly, type) != std::end(OwnKeysOnly);
}

// Settles once which shared set this balance borrows from and holds on to it, so that all borrowed
// objects come from the same set. Returns null if the balance has to build everything itself.
Properties::ShippedObjects* Properties::Shipped() const {
    if (!_shipped && _mayBorrow && _propsDict.HasData()) {
        const auto readsTheSame = [this](const ShippedObjects& shipped) {
            // The version alone is not enough, because the resource behind it can differ between
            // two readings; the values have to agree as well.
            return shipped.version == _version && shipped.propsDict.SharesValuesWith(_propsDict);
        };
        auto& kept = Engine::State<ShippedObjects::Kept>().objects;
        // A set that does not fit is replaced by a new one, which later balances then find.
        if (!kept || !readsTheSame(*kept)) kept = std::make_shared<ShippedObjects>(_version);
        // The resource may have changed since this balance read it.
        if (readsTheSame(*kept)) {
            _shipped = kept;
        } else {
            // Ends the attempts for good. Without this, each further request would build another
            // set in vain.
            _mayBorrow = false;
        }
    }
    return _shipped.get();
}

// A building takes the multipliers only while it is built, and those of this balance are the shipped ones.
const BaseProperties* Properties::GetShippedObject(ShippedObjects& shipped, std::string_view baseKey,
                                                   std::string_view type) const {
    // The set is filled object by object, by whichever balance asks first; later ones get the same
    // pointer.
    auto object = shipped.objects.find(baseKey);
    if (object == shipped.objects.end()) {
        // Reads from the dictionary of the set and not from that of this balance, since the object
        // may outlive the balance that had it built.
        object = shipped.objects.emplace(baseKey, Build(shipped.propsDict, baseKey, type)).first;
    }
    return object->second.get();
}

void Properties::LogWrongKind(const BaseProperties& object) {
    Log::RepeatedError("object of another kind",
                       "Properties object with base key '{}' is of the type '{}', which does not serve here.",
                       object.BaseKey(), object.Type());
}

// Chooses the class by the type text; null means that no class fits, which GetObject reports. The
// classes are written with Mevo:: because Properties has methods of the same names, and these
// would hide them.
std::unique_ptr<BaseProperties> Properties::Build(const PropertiesDictionary& propsDict, std::string_view baseKey,
                                                  std::string_view type) const {
    if (type == ResidentialTypeKey) {
        return std::make_unique<Mevo::ResidentialBuildingProperties>(propsDict, baseKey, _multipliersProperties);
    }
    if (type == CommercialTypeKey) {
        return std::make_unique<Mevo::CommercialBuildingProperties>(propsDict, baseKey, _multipliersProperties);
    }
    if (type == CommunityTypeKey) {
        return std::make_unique<Mevo::CommunityBuildingProperties>(propsDict, baseKey, _multipliersProperties);
    }
    if (type == DecorationTypeKey) {
        return std::make_unique<Mevo::DecorationBuildingProperties>(propsDict, baseKey, _multipliersProperties);
    }
    if (type == ExpansionTypeKey) {
        return std::make_unique<Mevo::ExpansionProperties>(propsDict, baseKey);
    }
    if (type == StartBluidingTypeKey) {
        return std::make_unique<Mevo::StartBuildingProperties>(propsDict, baseKey);
    }
    if (type == StartRoadTypeKey) {
        return std::make_unique<Mevo::StartRoadProperties>(propsDict, baseKey);
    }
    if (type == StartExpansionTypeKey) {
        return std::make_unique<Mevo::StartExpansionProperties>(propsDict, baseKey);
    }
    if (type == RewardTypeKey) {
        return std::make_unique<Mevo::RewardProperties>(propsDict, baseKey);
    }
    if (type == SpeedupTypeKey) {
        return std::make_unique<Mevo::SpeedupProperties>(propsDict, baseKey);
    }
    if (type == StarterDealTypeKey) {
        return std::make_unique<Mevo::StarterDealProperties>(propsDict, baseKey);
    }
    if (type == BuildingTutorialTypeKey) {
        // Receives this registry, so a tutorial sees its building with the overrides of this
        // balance.
        return std::make_unique<Mevo::BuildingTutorialProperties>(*this, propsDict, baseKey);
    }
    return nullptr;
}

// Returns a reference into an index that is chosen on the first call: the shared one, or one of
// this balance.
const Properties::Names& Properties::GetBaseKeysWithType(std::string_view type) const {
    if (!_namesByType) {
        // If an override touches the type of any object, the shared index could list that object
        // under the wrong type, so this balance sorts its own.
        ShippedObjects* shipped = _propsDict.HasOverriddenProperty(TypeKey) ? nullptr : Shipped();
        KeysByType& byType = shipped ? shipped->keysByType : _keysByType;
        // One look at every object sorts them all by type.
        if (byType.empty()) byType = (shipped ? shipped->propsDict : _propsDict).GetBaseKeysByValueOf(TypeKey);
        _namesByType = &byType;
    }
    auto names = _namesByType->find(type);
    // A type without objects gets an empty entry, so there is something to refer to and the next
    // request finds it.
    if (names == _namesByType->end()) names = _namesByType->emplace(type, Names()).first;
    return names->second;
}

// Keeps the order of the types as given, and within a type the order of the index. Each object is
// fetched through the registry, so gathering a list also builds what was not built before.
template <class T>
Properties::List<T> Properties::Collect(Types types) const {
    List<T> objects;
    for (const std::string_view type : types) {
        for (const std::string& baseKey : GetBaseKeysWithType(type)) {
            objects.push_back(GetProperties<T>(baseKey));
        }
    }
    return objects;
}

// The types count only on the first call for a list; later calls return what is stored. Each list
// therefore has to be asked for with the same types every time.
template <class T>
const Properties::List<T>& Properties::CollectOnce(LazyList<T>& list, Types types) const {
    if (!list) {
        list = Collect<T>(types);
    }
    return *list;
}

const Properties::List<ResidentialBuildingProperties>& Properties::ResidentialBuildingProperties() const {
    return CollectOnce(_residentialBuildingProperties, {ResidentialTypeKey});
}

const Properties::List<CommercialBuildingProperties>& Properties::CommercialBuildingProperties() const {
    return CollectOnce(_commercialBuildingProperties, {CommercialTypeKey});
}

const Properties::List<CommunityBuildingProperties>& Properties::CommunityBuildingProperties() const {
    return CollectOnce(_communityBuildingProperties, {CommunityTypeKey});
}

const Properties::List<DecorationBuildingProperties>& Properties::DecorationBuildingProperties() const {
    return CollectOnce(_decorationBuildingProperties, {DecorationTypeKey});
}

// Both kinds go into one list through their common base class, community buildings ahead of
// decorations.
const Properties::List<HappinessBuildingProperties>& Properties::HappinessBuildingProperties() const {
    return CollectOnce(_happinessBuildingProperties, {CommunityTypeKey, DecorationTypeKey});
}

const Properties::List<BuildingProperties>& Properties::BuildingProperties() const {
    return CollectOnce(_buildingProperties,
                       {ResidentialTypeKey, CommunityTypeKey, CommercialTypeKey, DecorationTypeKey});
}

const Properties::List<BuildingProperties>& Properties::DecorationlessBuildingProperties() const {
    return CollectOnce(_decorationlessBuildingProperties, {ResidentialTypeKey, CommunityTypeKey, CommercialTypeKey});
}

const Properties::List<ExpansionProperties>& Properties::ExpansionProperties() const {
    return CollectOnce(_expansionProperties, {ExpansionTypeKey});
}

const Properties::List<RewardProperties>& Properties::RewardProperties() const {
    return CollectOnce(_rewardProperties, {RewardTypeKey});
}

// Sorted by lower bound and then by upper bound, because GetSpeedupProperties relies on the order
// both for the first match and for the last band. Bands with equal bounds keep their order from
// the index.
const Properties::List<SpeedupProperties>& Properties::SpeedupProperties() const {
    if (!_speedupProperties) {
        _speedupProperties = Collect<Mevo::SpeedupProperties>({SpeedupTypeKey});
        std::ranges::stable_sort(*_speedupProperties, {}, [](const Mevo::SpeedupProperties* band) {
            return std::pair(band->MinTimeRemainingSeconds(), band->MaxTimeRemainingSeconds());
        });
    }
    return *_speedupProperties;
}

// This list and the two below are gathered anew on each call and returned by value; the objects
// they point to still belong to the balance or its shared set.
Properties::List<StartBuildingProperties> Properties::StartBuildings() const {
    return Collect<StartBuildingProperties>({StartBluidingTypeKey});
}

Properties::List<StartRoadProperties> Properties::StartRoads() const {
    return Collect<StartRoadProperties>({StartRoadTypeKey});
}

Properties::List<StartExpansionProperties> Properties::StartExpansions() const {
    return Collect<StartExpansionProperties>({StartExpansionTypeKey});
}

Properties::List<BuildingProperties> Properties::BuildingsUnlockedAt(std::int64_t level) const {
    auto buildings =
        Collect<Mevo::BuildingProperties>({DecorationTypeKey, ResidentialTypeKey, CommunityTypeKey, CommercialTypeKey});
    // Keeps only what opens at exactly this level: for 5, a building that opened at 4 is left out.
    std::erase_if(buildings, [level](const auto* building) { return building->UnlockLevel() != level; });
    return buildings;
}

bool Properties::ComesFirstInShop(const Mevo::BuildingProperties* left, const Mevo::BuildingProperties* right) {
    // The lower unlock level comes first, so a building of level 3 stands before one of level 10
    // whatever their names.
    if (left->UnlockLevel() != right->UnlockLevel()) {
        return left->UnlockLevel() < right->UnlockLevel();
    }
    const auto* happyLeft = dynamic_cast<const Mevo::HappinessBuildingProperties*>(left);
    const auto* happyRight = dynamic_cast<const Mevo::HappinessBuildingProperties*>(right);
    if (happyLeft && happyRight && happyLeft->HappinessIncrease().front() != happyRight->HappinessIncrease().front()) {
        return happyLeft->HappinessIncrease().front() > happyRight->HappinessIncrease().front();
    }
    // False for two equal names, since CollatesBefore accepts only a strict "less".
    return CollatesBefore(left->BuildingName(), right->BuildingName());
}

// Takes the first band that contains the time. Where bands overlap, the one with the lower minimum
// wins: with 0 to 100 and 50 to 200, a time of 60 gets the first.
const SpeedupProperties& Properties::GetSpeedupProperties(double remainingSeconds) const {
    const auto& bands = SpeedupProperties();
    for (const auto* band : bands) {
        if (band->InRange(remainingSeconds)) {
            return *band;
        }
    }
    Log::Warning("Could not find speedup properties for '{}' seconds! - Returning longest speedup cost.",
                 remainingSeconds);
    // Reached for a time above all bands and also for one in a gap between them. The last band is
    // the one with the highest minimum, and the free band serves only when there are none, so the
    // reference is always to a real object.
    return bands.empty() ? FreeSpeedup() : *bands.back();
}

} // namespace Mevo
