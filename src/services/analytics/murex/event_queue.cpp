/*
 * Keeps analytics events in order, oldest first, and posts them from the front in batches. A new
 * event goes to the back, the bound is applied, and then TrySendEvents either starts a post at
 * once, when the queue is long enough, or starts a single timed wait. One post runs at a time;
 * when it ends, well or badly, it calls TrySendEvents again, which keeps the cycle going. Consent
 * is checked when an event is logged, when it changes and before a post begins.
 */
#include "services/analytics/murex/event_queue.h"

#include "engine/log/log.h"
#include "engine/time/frame_clock.h"
#include "persistence/format/copied_texts.h"
#include "platform/service_settings.h"
#include "services/consent/consent_manager.h"

#include <algorithm>
#include <span>

namespace Mevo::MurexAnalyticsPackage {

namespace {

constexpr std::string_view PendingEventsKey = "PendingEvents";

// Stricter than HasDeclined: while the player has not answered, events are queued but this is
// still false.
bool MaySend() {
    return ConsentManager::ConsentRequester().Choice() == ConsentChoice::Accepted;
}

bool IsEvent(const StoredValue& entry) {
    return entry.As<DictionaryPtr>() != nullptr;
}

// Gives a null pointer when nothing is stored under the key, which callers must test.
ListPtr PendingEvents(const SaveGame::SaveObject& storage) {
    ListPtr stored;
    storage.TryGet(PendingEventsKey, stored);
    return stored;
}

/// The newest entries that hold as many events as the queue keeps, or all of them. Older ones are dropped unread: a
/// file may hold many more, each naming the same long text.
std::span<const StoredValue> KeptEntries(const StoredList& stored) {
    std::size_t events = 0;
    std::size_t start = stored.size();
    while (start > 0 && events < EventQueue::MaxKeptEvents) events += IsEvent(stored[--start]) ? 1 : 0;
    // The result views the stored list, so that list must stay alive while the span is used.
    return std::span(stored).subspan(start);
}

/// A line for each entry, as far as the log keeps of it.
std::string Listing(std::span<const StoredValue> entries) {
    std::string lines;
    for (const StoredValue& entry : entries) {
        // Checked before a line is added, so the text may pass the limit by one entry.
        if (lines.size() > Log::MaxTextBytes) break;
        const auto* event = entry.As<DictionaryPtr>();
        lines += "\n\t" + (event ? Log::Escaped(StoredEvent(SaveGame::SaveObject(*event)).EventName()) : "null");
    }
    return lines;
}

} // namespace

EventQueue::EventQueue(SaveGame::SaveObject storage, RoutineRunner& runner, const EventQueueHandlerProperties& settings,
                       const UserProperties& userProperties)
    : _storage(storage), _runner(runner), _settings(settings), _userProperties(userProperties) {
    // Loaded before consent is applied, so that a refusal also clears the events from the file and
    // an acceptance can send them.
    LoadPendingEvents();
    ConsentManager::ConsentRequester().ConsentChangedEvent.Subscribe(this, &EventQueue::ApplyConsent);
    ApplyConsent();
}

void EventQueue::ChargeKeptEvents(const SaveGame::SaveObject& storage) {
    if (const ListPtr stored = PendingEvents(storage)) {
        for (const StoredValue& entry : KeptEntries(*stored)) CopiedTexts::ChargeAll(entry);
    }
}

void EventQueue::LoadPendingEvents() {
    const ListPtr stored = PendingEvents(_storage);
    if (!stored) return;
    const std::span<const StoredValue> kept = KeptEntries(*stored);
    for (const StoredValue& entry : kept) {
        if (const auto* event = entry.As<DictionaryPtr>()) _pendingEvents.emplace_back(SaveGame::SaveObject(*event));
    }
    // Entries that are not dictionaries were skipped above, so a smaller count shows that there
    // were some.
    if (_pendingEvents.size() < kept.size())
        Log::Error("[MurexAnalytics] Pending events contains null:" + Listing(kept));
    if (std::any_of(stored->begin(), stored->end() - std::ssize(kept), IsEvent)) WarnOfDropping();
}

void EventQueue::WarnOfDropping() {
    if (!std::exchange(_hasWarnedOfDropping, true))
        Log::Warning("[MurexAnalytics] The queue holds more than {} events; dropping the oldest.", MaxKeptEvents);
}

void EventQueue::DropOldestBeyondTheBound() {
    if (_pendingEvents.size() <= MaxKeptEvents) {
        // Exactly at the bound the flag stays set: a full queue that gains and loses one event at
        // a time warns once, not for each event.
        if (_pendingEvents.size() < MaxKeptEvents) _hasWarnedOfDropping = false;
        return;
    }
    const std::size_t excess = _pendingEvents.size() - MaxKeptEvents;
    WarnOfDropping();
    // With 5,001 events and a batch of 101 under way, one event goes and the batch size becomes
    // 100, so success removes the 100 left of that batch and no newer ones.
    _pendingEvents.erase(_pendingEvents.begin(), _pendingEvents.begin() + static_cast<std::ptrdiff_t>(excess));
    // Those of the batch under way that are gone need not be taken out when it has been sent.
    _batchSize = std::max<std::ptrdiff_t>(0, _batchSize - static_cast<std::ptrdiff_t>(excess));
}

SaveGame::SaveObject EventQueue::Serialize() {
    _storage.Set(PendingEventsKey, _pendingEvents);
    return _storage;
}

void EventQueue::LogEvent(const std::string& eventName, const AnalyticsParameters& eventParams) {
    if (ConsentManager::HasDeclined()) return;
    _pendingEvents.emplace_back(eventName, eventParams, _userProperties);
    DropOldestBeyondTheBound();
    TrySendEvents();
}

void EventQueue::ApplyConsent() {
    if (ConsentManager::HasDeclined()) {
        _pendingEvents.clear();
        // A post may still be running; with a size of 0, its success erases nothing from the
        // emptied queue.
        _batchSize = 0;
    }
    TrySendEvents();
}

void EventQueue::TrySendEvents() {
    if (_pendingEvents.empty() || !MaySend()) return;
    if (std::ssize(_pendingEvents) >= _settings.MaxQueueLength.GetValue()) {
        // The wait is no longer needed once the queue is long enough, and the handle is emptied so
        // that a later call can start a new one.
        if (_waitRoutine) _runner.StopRoutine(std::exchange(_waitRoutine, {}));
        StartSendDataRoutine();
    } else if (!_waitRoutine) {
        _waitRoutine = WaitRoutine(); // first, since its first step may already clear it
        _runner.StartRoutine(_waitRoutine);
    }
}

Routine EventQueue::WaitRoutine() {
    // The interval runs from the start of the last post: with 10 seconds set and 4 gone, it waits
    // 6; after 10 or more it goes on at once.
    const double rest = _settings.SendIntervalSeconds.GetValue() - (FrameClock::RealtimeSinceStartup() - _lastSendTime);
    if (rest > 0) co_await RealSeconds(rest);
    _waitRoutine = {};
    StartSendDataRoutine();
}

void EventQueue::StartSendDataRoutine() {
    // Everything is tested again here, since consent, the queue or a running post may have changed
    // during the wait.
    if (!_isSendingData && !_pendingEvents.empty() && MaySend()) _runner.StartRoutine(SendDataRoutine());
}

Routine EventQueue::SendDataRoutine() {
    _isSendingData = true;
    _lastSendTime = FrameClock::RealtimeSinceStartup();

    // A batch is full once it holds more than a chunk.
    _batchSize = std::clamp<std::ptrdiff_t>(_settings.ChunkSize.GetValue() + 1, 1, std::ssize(_pendingEvents));
    // A copy, because the queue can grow, shrink or be cleared while the request is awaited.
    const std::vector batch(_pendingEvents.begin(), _pendingEvents.begin() + _batchSize);
    const auto request =
        WebRequest::Send(HttpRequest::Post(ServiceSettings::Current().analyticsUrl + "/events",
                                           EncodeBatch(batch, _settings.TablePrefix), "application/octet-stream"));
    co_await request;

    if (request->Succeeded()) {
        _pendingEvents.erase(_pendingEvents.begin(), _pendingEvents.begin() + _batchSize);
        _backOffSeconds = FirstBackOffSeconds;
    } else {
        Log::Warning("[MurexAnalytics] POST request failed with status code {}.", request->Status());
        // The sending flag stays set during this pause, so no other post can start. Failures in a
        // row wait 2, 4, 8 and so on up to 256, then 300 seconds.
        co_await Seconds(_backOffSeconds);
        _backOffSeconds = std::min(_backOffSeconds * 2, MaxBackOffSeconds);
    }
    _isSendingData = false;
    TrySendEvents();
}

} // namespace Mevo::MurexAnalyticsPackage
