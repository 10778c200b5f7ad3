// A package's logger: it puts the package's name in front of every message.
#pragma once

#include "engine/log/log.h"

#include <string>
#include <string_view>
#include <utility>

namespace Mevo::DebugTools {

class DebugUtility {
public:
    explicit DebugUtility(std::string packageName) : _packageName(std::move(packageName)) {}

    /// The message as it stands: what it holds from outside is the caller's to escape.
    void Log(std::string_view message) const { Mevo::Log::Info(Line(message)); }
    void LogWarning(std::string_view message) const { Mevo::Log::Warning(Line(message)); }
    void LogError(std::string_view message) const { Mevo::Log::Error(Line(message)); }

    /// As the engine log's formats: the texts among the arguments are escaped, and a format written more than a few
    /// times in a frame is told once more with a count, so that a long list from a server writes a few lines.
    template <class First, class... Rest>
    void LogWarning(fmt::format_string<const First&, const Rest&...> format, const First& first,
                    const Rest&... rest) const {
        Mevo::Log::Repeats::NoteOfFormat(LogLevel::Warning, Mevo::Log::FormatText<First, Rest...>(format),
                                         Line(Mevo::Log::Format<First, Rest...>(format, first, rest...)));
    }

private:
    std::string Line(std::string_view message) const { return "[" + _packageName + "] " + std::string(message); }

    std::string _packageName;
};

} // namespace Mevo::DebugTools
