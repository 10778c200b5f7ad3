// What the schedulers of videos and of interstitials share: providers that take turns.
#pragma once

#include "engine/time/date_time.h"
#include "monetisation/adverts/ad_provider.h"
#include "persistence/storage/storage_dictionary.h"

#include <deque>

namespace Mevo {

struct AdProviderMetadata {
    explicit AdProviderMetadata(AdType type) : Provider(type) {}
    AdProviderType ProviderType() const { return Provider.AdProviderType(); }

    AdProvider Provider;
    std::optional<DateTime> FirstReadyCheckSinceLastWatch;
};

class AdScheduler : public ICanSerialize, public Receiver {
public:
    StorageDictionary Serialize() override;

    void StartCaching();
    void Release();

    bool HasProviders() const { return !_providerSequence.empty(); }
    bool HasActiveProviders() const { return HasProviders(); }
    AdProviderMetadata& CurrentProvider();

protected:
    AdScheduler(StorageDictionary storage, AdType type);

    /// A provider that has been found unready for a minute loses its turn.
    bool IsCurrentProviderReady();
    /// Gives the turn to the next provider, and returns the one that had it.
    AdProviderMetadata& TakeTurn();

    StorageDictionary _storage;
    std::deque<AdProviderMetadata> _providerSequence;
    /// Not before the tutorials are completed. Never saved.
    bool _active = false;

private:
    struct Saved;
    int _providerSequenceIndex = 0;
};

} // namespace Mevo
