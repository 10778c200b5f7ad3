// The engine log. Levels matter: errors become crash reports, and an exception entry quits the game.
#pragma once

#include "engine/events/event.h"
#include "engine/scoped_value.h"

#include <fmt/core.h>

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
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

/// Any thread may write. A single argument is the text as it stands, the writer's own; with more, the first is a
/// format, and the texts among the others come out with their control characters and line breaks escaped ("\n",
/// "\x1b", "\u2028"), so that what a server or a file says can never start a line of its own or cut one.
namespace Log {

/// Longer texts are cut to this many bytes, so that no single entry fills the memory, the disk or a report.
inline constexpr std::size_t MaxTextBytes = 4096;

/// The text, or as much of its beginning as leaves room, within `limit` bytes, for a note of how much was left out.
/// Never part of a character.
std::string Shortened(std::string_view text, std::size_t limit = MaxTextBytes);

/// The text with each control character and line break written as an escape.
std::string Escaped(std::string_view text);

/// A text argument of a format, written escaped.
struct EscapedArgument {
    std::string_view text;
};

template <class T>
decltype(auto) Argument(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return EscapedArgument{std::string_view(value)};
    } else {
        return (value);
    }
}

template <class... Args>
std::string_view FormatText(fmt::format_string<const Args&...> format) {
    const fmt::string_view text = format;
    return {text.data(), text.size()};
}

template <class... Args>
std::string Format(fmt::format_string<const Args&...> format, const Args&... args) {
    return fmt::format(fmt::runtime(FormatText<Args...>(format)), Argument(args)...);
}

/// As it stands: the writers escape what they are given.
void Write(LogLevel level, std::string_view text);

/// Raised on the main thread: at once for its own entries, in the next frame for those of other threads.
Event<const LogEntry&>& MessageEvent();

/// While one lives on a thread, the entries that the thread writes with a repeated writer are gathered, and told as it
/// ends: of each kind the first, with a count of the rest ("... So are 41 more of the town."). A damaged file may hold
/// one fault a hundred thousand times, and each error is also a report. Entries of one format that the other writers
/// write are written at once up to a few, and the rest told as it ends, the next with a count ("... So are 41 more like
/// it."). One made while another lives leaves it all to that one, unless that one yields: the engine keeps a yielding
/// one for each frame, so that nothing a server sends in play writes more than a few lines of a kind.
class Repeats {
public:
    /// Entries of one format that are written at once before the rest are counted.
    static constexpr std::size_t WrittenOfAFormat = 8;

    /// `whole` names what the entries belong to: "the town".
    explicit Repeats(std::string whole, bool yields = false);
    ~Repeats();
    Repeats(const Repeats&) = delete;
    Repeats& operator=(const Repeats&) = delete;

    /// Where none lives, the entry is written at once.
    static void Note(LogLevel level, std::string_view kind, std::string text);
    static void NoteOfFormat(LogLevel level, std::string_view format, std::string text);

private:
    struct Kind {
        std::string name;
        LogLevel level;
        std::string first;
        std::size_t more = 0;
        bool ofFormat = false;
        /// Of a format: those written at once.
        std::size_t written = 0;
    };

    Kind* Find(std::string_view name, bool ofFormat);

    void Tell() const;

    std::string _whole;
    const bool _yields;
    /// The one that gathers on this thread: an outer one, or else this.
    ScopedValue<Repeats*> _gathering;
    bool _defers;
    std::vector<Kind> _kinds;
};

template <LogLevel Level>
struct Writer {
    void operator()(std::string_view text) const { Write(Level, text); }

    /// While a Repeats lives, the entries of one format past the first few are counted, not written.
    template <class First, class... Rest>
    void operator()(fmt::format_string<const First&, const Rest&...> format, const First& first,
                    const Rest&... rest) const {
        Repeats::NoteOfFormat(Level, FormatText<First, Rest...>(format),
                              Format<First, Rest...>(format, first, rest...));
    }
};

inline constexpr Writer<LogLevel::Info> Info;
inline constexpr Writer<LogLevel::Warning> Warning;
inline constexpr Writer<LogLevel::Error> Error;
inline constexpr Writer<LogLevel::Assertion> Assertion;

/// As Write, but told once for its kind while a Repeats lives.
template <LogLevel Level>
struct RepeatedWriter {
    template <class... Args>
    void operator()(std::string_view kind, fmt::format_string<const Args&...> format, const Args&... args) const {
        Repeats::Note(Level, kind, Format<Args...>(format, args...));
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

template <>
struct fmt::formatter<Mevo::Log::EscapedArgument> : fmt::formatter<std::string_view> {
    auto format(const Mevo::Log::EscapedArgument& argument, fmt::format_context& context) const
        -> decltype(context.out()) {
        return fmt::formatter<std::string_view>::format(Mevo::Log::Escaped(argument.text), context);
    }
};
