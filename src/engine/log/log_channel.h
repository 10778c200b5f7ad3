// The engine's end of the log: prints entries and hands them to the listeners on the main thread.
#pragma once

#include "engine/log/log.h"

#include <mutex>
#include <thread>
#include <vector>

namespace Mevo {

class LogChannel {
public:
    explicit LogChannel(bool printsToStderr) : _printsToStderr(printsToStderr) {}

    void Write(LogEntry entry);
    void DeliverFromOtherThreads();

    Event<const LogEntry&> MessageEvent;

private:
    void Deliver(const LogEntry& entry) const;

    const bool _printsToStderr;
    const std::thread::id _mainThread = std::this_thread::get_id();
    std::mutex _mutex;
    std::vector<LogEntry> _fromOtherThreads;
};

} // namespace Mevo
