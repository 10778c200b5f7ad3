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

    void Log(std::string_view message) const { Mevo::Log::Info("[{}] {}", _packageName, message); }
    void LogWarning(std::string_view message) const { Mevo::Log::Warning("[{}] {}", _packageName, message); }
    void LogError(std::string_view message) const { Mevo::Log::Error("[{}] {}", _packageName, message); }

private:
    std::string _packageName;
};

} // namespace Mevo::DebugTools
