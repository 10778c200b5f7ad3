// The engine log. Levels matter: errors become crash reports, and an exception entry quits the game.
#pragma once

#include "engine/events/event.h"
#include "engine/scoped_value.h"

#include <fmt/core.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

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

/// While one lives on a thread, the entries that the thread writes with a repeated writer are gathered, and told as it
/// ends: of each kind the first, with a count of the rest ("... So are 41 more of the town."). A damaged file may hold
/// one fault a hundred thousand times, and each error is also a report. One made while another lives leaves it all to
/// that one.
class Repeats {
public:
    /// `whole` names what the entries belong to: "the town".
    explicit Repeats(std::string whole);
    ~Repeats();

    /// Where none lives, the entry is written at once.
    static void Note(LogLevel level, std::string_view kind, std::string text);

private:
    struct Kind {
        std::string name;
        LogLevel level;
        std::string first;
        std::size_t more = 0;
    };

    void Tell() const;

    std::string _whole;
    /// The one that gathers on this thread: an outer one, or else this.
    ScopedValue<Repeats*> _gathering;
    std::vector<Kind> _kinds;
};

/// As Write, but told once for its kind while a Repeats lives.
template <LogLevel Level>
struct RepeatedWriter {
    template <class... Args>
    void operator()(std::string_view kind, fmt::format_string<const Args&...> format, const Args&... args) const {
        Repeats::Note(Level, kind, fmt::vformat(format, fmt::make_format_args(args...)));
    }
};

inline constexpr RepeatedWriter<LogLevel::Warning> RepeatedWarning;
inline constexpr RepeatedWriter<LogLevel::Error> RepeatedError;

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
