// The parameters of an analytics event.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace Mevo {

using AnalyticsValue = std::variant<std::monostate, std::string, int, std::int64_t, double, bool>;
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;

} // namespace Mevo
