// Starts the attribution SDK and keeps it informed.
#pragma once

#include <cstdint>
#include <string>

namespace Mevo {

namespace AttributionController {

/// Later calls do nothing.
void Initialize();
void HandleApplicationPause(bool paused);
/// The value is in millionths of the currency's unit.
void VideoAdRevenue(std::int64_t value, const std::string& currencyCode);

} // namespace AttributionController

/// The operating system's own install attribution, which this platform does not have.
class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    static AdNetwork& Instance();

    virtual void RegisterForAttribution() {}
    virtual void UpdateConversionValue(int /*conversionValue*/) {}
};

} // namespace Mevo
