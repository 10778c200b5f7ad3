/*
 * Cuts entries to length and hands them to the channel, which prints them if asked to and raises
 * the event on the thread that built it. Entries of other threads wait in a queue until
 * DeliverFromOtherThreads runs. Repeats stands in front of this: through the thread-local
 * `gathering` it counts entries of one kind and writes the rest as it is destroyed. Without a
 * channel, entries go to stderr alone.
 */
#include "engine/log/log.h"

#include "engine/debug/stack_trace.h"
#include "engine/handed.h"
#include "engine/log/log_channel.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace Mevo {

namespace {

void Print(LogLevel level, std::string_view text) {
    const std::string line = fmt::format("{}: {}\n", ToString(level), text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

/// The code point of the character of two or three bytes at `text[at]` that breaks a line or steers the text's
/// direction, or 0.
char32_t ControlAt(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t offset) {
        // Past the end it gives 0, which continues no character, so a sequence cut short is read
        // within bounds and matches nothing.
        return at + offset < text.size() ? static_cast<unsigned char>(text[at + offset]) : 0u;
    };
    // U+0080 to U+009F: C2 80 to C2 9F.
    if (byte(0) == 0xC2 && byte(1) >= 0x80 && byte(1) <= 0x9F) return byte(1);
    if (byte(0) != 0xE2 || (byte(1) & 0xC0) != 0x80 || (byte(2) & 0xC0) != 0x80) return 0;
    // E2 80 A8 gives 0x2000 | 0 | 0x28, which is U+2028.
    const char32_t point = 0x2000 | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    const bool breaks = point == 0x2028 || point == 0x2029;
    const bool steers = (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
    return breaks || steers ? point : 0;
}

// The Repeats that gathers on this thread, or null. Each thread has its own, so it needs no lock.
thread_local Log::Repeats* gathering = nullptr;

} // namespace

std::string_view ToString(LogLevel level) {
    // Indexed by LogLevel, so the order must match the enum.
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
        // Only the swap is under the lock, so other threads can go on writing while the listeners
        // run.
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

std::string Log::Escaped(std::string_view text) {
    const auto isPlain = [&](std::size_t at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        // C2 and E2 also begin ordinary characters, which must pass whole: C2 A3 is a pound sign
        // and stays as it is.
        return byte >= 0x20 && byte != 0x7F && ((byte != 0xC2 && byte != 0xE2) || ControlAt(text, at) == 0);
    };
    std::size_t at = 0;
    while (at < text.size() && isPlain(at)) ++at;
    if (at == text.size()) return std::string(text);

    std::string escaped(text.substr(0, at));
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (isPlain(at)) {
            escaped += c;
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (const char32_t point = ControlAt(text, at); point != 0) {
            escaped += fmt::format("\\u{:04x}", static_cast<std::uint32_t>(point));
            // The loop steps over one byte itself; this skips the others, one for U+0085 (C2 85),
            // two for U+2028 (E2 80 A8).
            at += point < 0x100 ? 1 : 2;
        } else {
            escaped += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        }
    }
    return escaped;
}

std::string Log::Shortened(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // Room for the note, so that what was cut once passes a second cut as it is.
    constexpr std::size_t NoteBytes = 40;
    std::size_t kept = limit > NoteBytes ? limit - NoteBytes : 0;
    // Back to the first byte of a character: the bytes that continue one are 10xxxxxx.
    while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80) --kept;
    // At a limit of 4096, a text of 5000 single-byte characters keeps 4056 and notes 944 more.
    return fmt::format("{}... ({} more bytes)", text.substr(0, kept), text.size() - kept);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::string shortened = Shortened(text);
    LogChannel* const channel = Handed<LogChannel>::Find();
    if (!channel) return Print(level, shortened);
    // The stack is taken here, on the writing thread, since the listeners may run later on
    // another.
    channel->Write({level, std::move(shortened), level >= LogLevel::Error ? CaptureStackTrace() : ""});
}

Event<const LogEntry&>& Log::MessageEvent() {
    return Handed<LogChannel>::Get().MessageEvent;
}

// Members are initialized in the order of their declaration, and `_defers` relies on it: it
// compares `gathering` after `_gathering` has set it. An outer one that does not yield stays in
// charge.
Log::Repeats::Repeats(std::string whole, bool yields)
    : _whole(std::move(whole)),
      _yields(yields),
      _gathering(gathering, gathering && !gathering->_yields ? gathering : this),
      _defers(gathering != this) {}

Log::Repeats::~Repeats() {
    // One that defers has gathered nothing, as the notes go to `gathering`.
    if (_defers) return;
    // What the telling writes is written at once.
    gathering = nullptr;
    // Also on the way out of a load that failed: what it found may be why.
    try {
        // Destructors are noexcept, so an exception that got out of here would end the program.
        Tell();
    } catch (...) {
        Print(LogLevel::Exception, "The repeated entries could not be told.");
    }
}

Log::Repeats::Kind* Log::Repeats::Find(std::string_view name, bool ofFormat) {
    // A load meets only a few kinds.
    const auto known =
        std::ranges::find_if(_kinds, [&](const Kind& kind) { return kind.ofFormat == ofFormat && kind.name == name; });
    // Points into the vector, so it holds only until the next kind is added.
    return known != _kinds.end() ? &*known : nullptr;
}

void Log::Repeats::Note(LogLevel level, std::string_view kind, std::string text) {
    Repeats* const repeats = gathering;
    if (!repeats) return Write(level, text);
    if (Kind* const known = repeats->Find(kind, false)) {
        ++known->more;
    } else {
        // Room for the count.
        repeats->_kinds.push_back({std::string(kind), level, Shortened(text, MaxTextBytes - 100)});
    }
}

void Log::Repeats::NoteOfFormat(LogLevel level, std::string_view format, std::string text) {
    Repeats* const repeats = gathering;
    Kind* const known = repeats ? repeats->Find(format, true) : nullptr;
    if (!known) {
        // The 1 counts this entry, which is written just below.
        if (repeats) repeats->_kinds.push_back({std::string(format), level, {}, 0, true, 1});
        return Write(level, text);
    }
    // Of 50 entries of one format, 1 to 8 are written, the 9th is kept as `first`, and the other
    // 41 are counted in `more`.
    if (known->written < WrittenOfAFormat) {
        ++known->written;
        return Write(level, text);
    }
    if (known->first.empty())
        known->first = Shortened(text, MaxTextBytes - 100);
    else
        ++known->more;
}

void Log::Repeats::Tell() const {
    for (const Kind& kind : _kinds) {
        // Empty for a format that stayed within its limit: its entries are all written already.
        if (kind.first.empty()) continue;
        if (kind.more == 0) {
            Write(kind.level, kind.first);
        } else {
            const bool ended = kind.first.ends_with('.');
            const std::string whole = kind.ofFormat || _whole.empty() ? "like it" : "of " + _whole;
            // "A tile is missing" with 3 more, of "the town", becomes "A tile is missing. So are 3
            // more of the town."
            Write(kind.level, fmt::format("{}{} So are {} more {}.", kind.first, ended ? "" : ".", kind.more, whole));
        }
    }
}

void Log::Exception(const std::exception& exception) {
    // Write takes text as it stands, so what() is escaped here. typeid on the reference names the
    // derived type that was thrown.
    Write(LogLevel::Exception, fmt::format("{}: {}", Demangle(typeid(exception).name()), Escaped(exception.what())));
}

void Log::Exception(const std::exception_ptr& exception) {
    try {
        // Rethrown to learn its type; the pointer must not be null.
        std::rethrow_exception(exception);
    } catch (const std::exception& known) {
        Exception(known);
    } catch (...) {
        Write(LogLevel::Exception, "An exception of unknown type.");
    }
}

} // namespace Mevo
