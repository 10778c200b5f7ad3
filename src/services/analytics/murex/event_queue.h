// The events that the analytics host has not yet taken, and the posting of them in batches.
#pragma once

#include "engine/routines/routine_runner.h"
#include "services/analytics/murex/queue_properties.h"
#include "services/analytics/murex/stored_event.h"

#include <deque>

namespace Mevo::MurexAnalyticsPackage {

/// Nothing is posted until the player has consented, and declining empties the queue. The runner must be released
/// when the queue ends.
class EventQueue final : public SaveGame::ICanSerialize, public Receiver {
public:
    EventQueue(SaveGame::SaveObject storage, RoutineRunner& runner, const EventQueueHandlerProperties& settings,
               const UserProperties& userProperties);
    SaveGame::SaveObject Serialize() override;

    void LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams);

    /// The most events that are kept, in memory and in the file, while the host takes none: the oldest go first.
    static constexpr std::size_t MaxKeptEvents = 5000;

    /// Charges the load's budget for copied texts with every text of the stored events that a queue made of `storage`
    /// keeps: it keeps them as the file has them, and copies them out as it sends them.
    static void ChargeKeptEvents(const SaveGame::SaveObject& storage);

private:
    static constexpr float FirstBackOffSeconds = 2;
    static constexpr float MaxBackOffSeconds = 300;

    void LoadPendingEvents();
    void WarnOfDropping();
    void DropOldestBeyondTheBound();
    void ApplyConsent();
    void TrySendEvents();
    void StartSendDataRoutine();
    Routine WaitRoutine();
    Routine SendDataRoutine();

    SaveGame::SaveObject _storage;
    RoutineRunner& _runner;
    const EventQueueHandlerProperties& _settings;
    const UserProperties& _userProperties;
    std::deque<StoredEvent> _pendingEvents;
    /// How many events at the front are being posted.
    std::ptrdiff_t _batchSize = 0;
    double _lastSendTime = 0;
    Routine _waitRoutine;
    bool _isSendingData = false;
    /// Whether the dropping has been reported since the queue last had room.
    bool _hasWarnedOfDropping = false;
    float _backOffSeconds = FirstBackOffSeconds;
};

} // namespace Mevo::MurexAnalyticsPackage
