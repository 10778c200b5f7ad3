// The buffer and the component that a debug console builds on.
#pragma once

#include "engine/engine.h"
#include "engine/log/log.h"
#include "engine/scene/component.h"

#include <vector>

namespace Mevo {

class LogListener {
public:
    using LogLine = LogEntry;

    static LogListener& Instance() { return Engine::State<LogListener>(); }

    void StartListening() { _isListening = true; }
    void StopListening() { _isListening = false; }
    bool IsListening() const { return _isListening; }

    std::vector<LogLine> LogLines;

private:
    bool _isListening = false;
};

class ConsoleBase : public Component {};
class PLOVConsole final : public ConsoleBase {};

} // namespace Mevo
