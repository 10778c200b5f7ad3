// The engine log. Levels matter: errors become crash reports, and an exception entry quits the game.
#pragma once

#include "engine/events/event.h"

#include <fmt/core.h>

#include <exception>
#include <string>
#include <string_view>

namespace Mevo {

enum class LogLevel { Info, Warning, Error, Assertion, Exception };

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
    /// Empty below Error.
    std::string stackTrace;
};

std::string_view ToString(LogLevel level);

/// Any thread may write. A single argument is the text as it stands; with more, the first is a format.
namespace Log {

/// Longer texts are cut to this many bytes, so that no single entry fills the memory, the disk or a report.
inline constexpr std::size_t MaxTextBytes = 4096;

/// The text, or as much of its beginning as leaves room, within `limit` bytes, for a note of how much was left out.
/// Never part of a character.
std::string Shortened(std::string_view text, std::size_t limit = MaxTextBytes);

void Write(LogLevel level, std::string_view text);

/// Raised on the main thread: at once for its own entries, in the next frame for those of other threads.
Event<const LogEntry&>& MessageEvent();

template <LogLevel Level>
struct Writer {
    void operator()(std::string_view text) const { Write(Level, text); }

    template <class First, class... Rest>
    void operator()(fmt::format_string<const First&, const Rest&...> format, const First& first,
                    const Rest&... rest) const {
        Write(Level, fmt::vformat(format, fmt::make_format_args(first, rest...)));
    }
};

inline constexpr Writer<LogLevel::Info> Info;
inline constexpr Writer<LogLevel::Warning> Warning;
inline constexpr Writer<LogLevel::Error> Error;
inline constexpr Writer<LogLevel::Assertion> Assertion;

void Exception(const std::exception& exception);
void Exception(const std::exception_ptr& exception);

/// Runs `work`; whatever it throws ends there, as an exception entry. Returns whether it ran to its end.
template <class Work>
bool Guarded(Work&& work) {
    try {
        work();
        return true;
    } catch (...) {
        Exception(std::current_exception());
        return false;
    }
}

} // namespace Log

} // namespace Mevo
