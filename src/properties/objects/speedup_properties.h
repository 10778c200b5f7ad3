// The price of finishing early a timer whose duration lies in a band of seconds.
#pragma once

#include "properties/base_properties.h"

namespace Mevo {

// Describes one band of remaining time and its price. Properties sorts the bands and takes the
// first whose InRange accepts the time.
class SpeedupProperties : public BaseProperties {
public:
    static constexpr std::string_view CostKey = "cost";
    static constexpr std::string_view MinTimeRemainingSecondsKey = "minTimeRemainingSeconds";
    static constexpr std::string_view MaxTimeRemainingSecondsKey = "maxTimeRemainingSeconds";

    using BaseProperties::BaseProperties;

    const Currency& Cost() const { return _cost; }
    float MinTimeRemainingSeconds() const { return _minTimeRemainingSeconds; }
    float MaxTimeRemainingSeconds() const { return _maxTimeRemainingSeconds; }

    // The lower bound belongs to the band and the upper does not, so bands of 0 to 60 and 60 to
    // 120 meet without overlapping: 60 falls into the second only.
    bool InRange(double seconds) const {
        return _minTimeRemainingSeconds <= seconds && seconds < _maxTimeRemainingSeconds;
    }

private:
    Currency _cost = GetCurrency(CostKey);
    float _minTimeRemainingSeconds = GetProperty<float>(MinTimeRemainingSecondsKey, 0);
    // If both bounds are missing, the band runs from 0 to 0 and accepts no time.
    float _maxTimeRemainingSeconds = GetProperty<float>(MaxTimeRemainingSecondsKey, 0);
};

} // namespace Mevo
