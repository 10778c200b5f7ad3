#include "engine/log/log.h"

#include "engine/engine.h"
#include "engine/log/log_channel.h"
#include "engine/log/stack_trace.h"

#include <cstdio>

namespace Mevo {

namespace {

void Print(LogLevel level, std::string_view text) {
    std::fputs(fmt::format("{}: {}\n", ToString(level), text).c_str(), stderr);
}

} // namespace

std::string_view ToString(LogLevel level) {
    constexpr std::string_view Names[] = {"info", "warning", "error", "assertion", "exception"};
    return Names[static_cast<int>(level)];
}

void LogChannel::Write(LogEntry entry) {
    if (_printsToStderr) Print(entry.level, entry.text);
    if (std::this_thread::get_id() == _mainThread) {
        Deliver(entry);
    } else {
        const std::scoped_lock lock(_mutex);
        _fromOtherThreads.push_back(std::move(entry));
    }
}

void LogChannel::DeliverFromOtherThreads() {
    std::vector<LogEntry> entries;
    {
        const std::scoped_lock lock(_mutex);
        entries.swap(_fromOtherThreads);
    }
    for (const LogEntry& entry : entries) Deliver(entry);
}

void LogChannel::Deliver(const LogEntry& entry) const {
    // Logging must not throw, and a listener's failure must not come back to the listener.
    try {
        MessageEvent.Raise(entry);
    } catch (const std::exception& exception) {
        Print(LogLevel::Exception, exception.what());
    }
}

std::string Log::Shortened(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // Room for the note, so that what was cut once passes a second cut as it is.
    constexpr std::size_t NoteBytes = 40;
    std::size_t kept = limit > NoteBytes ? limit - NoteBytes : 0;
    // Back to the first byte of a character: the bytes that continue one are 10xxxxxx.
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    return fmt::format("{}... ({} more bytes)", text.substr(0, kept), text.size() - kept);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::string shortened = Shortened(text);
    if (!Engine::IsRunning()) return Print(level, shortened);
    Engine::Current().Log().Write({level, std::move(shortened), level >= LogLevel::Error ? CaptureStackTrace() : ""});
}

Event<const LogEntry&>& Log::MessageEvent() {
    return Engine::Current().Log().MessageEvent;
}

void Log::Exception(const std::exception& exception) {
    Write(LogLevel::Exception, fmt::format("{}: {}", Demangle(typeid(exception).name()), exception.what()));
}

void Log::Exception(const std::exception_ptr& exception) {
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& known) {
        Exception(known);
    } catch (...) {
        Write(LogLevel::Exception, "An exception of unknown type.");
    }
}

} // namespace Mevo
