/*
 * Keeps a queue of providers and a turn index that is reduced to a slot only when one is looked
 * up. Readiness polls and shows both drive the rotation, as either can pass the turn on. The index
 * is written to storage, so the rotation goes on where it stopped after a restart.
 */
#include "monetisation/adverts/ad_scheduler.h"

#include "persistence/storage/stored_field.h"

namespace Mevo {

namespace {

constexpr double MaximumTimeToGetReadyInSeconds = 60;

} // namespace

struct AdScheduler::Saved {
    static constexpr FieldList Fields{
        Field(&AdScheduler::_providerSequenceIndex, "ProviderSequenceIndex", 0, UsableCounts)};
};

AdScheduler::AdScheduler(StorageDictionary storage, AdType type) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
    _providerSequence.emplace_back(type);
}

StorageDictionary AdScheduler::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

void AdScheduler::StartCaching() {
    for (AdProviderMetadata& slot : _providerSequence) slot.Provider.StartCaching();
}

void AdScheduler::Release() {
    for (AdProviderMetadata& slot : _providerSequence) slot.Provider.Release();
}

AdProviderMetadata& AdScheduler::CurrentProvider() {
    // Needs at least one provider, which the constructor adds. Read as unsigned, an index that has
    // become negative still gives a slot within the queue.
    return _providerSequence[unsigned(_providerSequenceIndex) % _providerSequence.size()];
}

bool AdScheduler::IsCurrentProviderReady() {
    AdProviderMetadata& current = CurrentProvider();
    if (current.Provider.IsReady()) return true;
    if (!current.FirstReadyCheckSinceLastWatch)
        current.FirstReadyCheckSinceLastWatch = DateTime::UtcNow();
    else if ((DateTime::UtcNow() - *current.FirstReadyCheckSinceLastWatch).TotalSeconds() >
             MaximumTimeToGetReadyInSeconds)
        TakeTurn();
    return false;
}

AdProviderMetadata& AdScheduler::TakeTurn() {
    AdProviderMetadata& current = CurrentProvider();
    // Added as unsigned because signed overflow is undefined: 2147483647 becomes -2147483648 and
    // the turns go on.
    _providerSequenceIndex = int(unsigned(_providerSequenceIndex) + 1);
    return current;
}

} // namespace Mevo
