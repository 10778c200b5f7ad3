#include "monetisation/adverts/ad_scheduler.h"

namespace Mevo {

namespace {

constexpr std::string_view ProviderSequenceIndexKey = "ProviderSequenceIndex";
constexpr double MaximumTimeToGetReadyInSeconds = 60;

} // namespace

AdScheduler::AdScheduler(StorageDictionary storage, AdType type)
    : _storage(storage), _providerSequenceIndex(storage.Get<int>(ProviderSequenceIndexKey)) {
    _providerSequence.emplace_back(type);
}

StorageDictionary AdScheduler::Serialize() {
    _storage.Set(ProviderSequenceIndexKey, _providerSequenceIndex);
    return _storage;
}

void AdScheduler::StartCaching() {
    for (AdProviderMetadata& slot : _providerSequence) slot.Provider.StartCaching();
}

void AdScheduler::Release() {
    for (AdProviderMetadata& slot : _providerSequence) slot.Provider.Release();
}

AdProviderMetadata& AdScheduler::CurrentProvider() {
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
    _providerSequenceIndex = int(unsigned(_providerSequenceIndex) + 1);
    return current;
}

} // namespace Mevo
