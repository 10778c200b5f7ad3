#include "engine/log/log.h"

#include "engine/engine.h"
#include "engine/log/log_channel.h"
#include "engine/log/stack_trace.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Mevo {

namespace {

void Print(LogLevel level, std::string_view text) {
    std::fputs(fmt::format("{}: {}\n", ToString(level), text).c_str(), stderr);
}

thread_local Log::Repeats* gathering = nullptr;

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

Log::Repeats::Repeats(std::string whole)
    : _whole(std::move(whole)), _gathering(gathering, gathering ? gathering : this) {}

Log::Repeats::~Repeats() {
    if (_gathering.Outer()) return;
    // What the telling writes is written at once.
    gathering = nullptr;
    // Also on the way out of a load that failed: what it found may be why.
    try {
        Tell();
    } catch (...) {
        Print(LogLevel::Exception, "The repeated entries could not be told.");
    }
}

void Log::Repeats::Note(LogLevel level, std::string_view kind, std::string text) {
    Repeats* const repeats = gathering;
    if (!repeats) return Write(level, text);
    // A load meets only a few kinds.
    const auto known = std::ranges::find(repeats->_kinds, kind, &Kind::name);
    if (known != repeats->_kinds.end()) {
        ++known->more;
    } else {
        // Room for the count.
        repeats->_kinds.push_back({std::string(kind), level, Shortened(text, MaxTextBytes - 100)});
    }
}

void Log::Repeats::Tell() const {
    for (const Kind& kind : _kinds) {
        if (kind.more == 0) {
            Write(kind.level, kind.first);
        } else {
            const bool ended = kind.first.ends_with('.');
            Write(kind.level,
                  fmt::format("{}{} So are {} more of {}.", kind.first, ended ? "" : ".", kind.more, _whole));
        }
    }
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
