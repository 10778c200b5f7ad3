// The tuning of the analytics queue: the defaults, under what the analytics host last answered.
#pragma once

#include <string>
#include <string_view>

namespace Mevo::MurexAnalyticsPackage {

/// An override of 0 is none.
template <class T>
class OverridableProperty {
public:
    explicit OverridableProperty(T defaultValue) : _defaultValue(defaultValue) {}

    T GetValue() const { return _overrideValue == T{} ? _defaultValue : _overrideValue; }
    void ApplyOverride(T value) { _overrideValue = value; }

private:
    T _defaultValue;
    T _overrideValue{};
};

struct EventQueueHandlerProperties {
    /// Reads the settings resource. Throws std::runtime_error when it is missing or names no table prefix.
    EventQueueHandlerProperties();

    /// Takes the host's JSON; what cannot be read changes nothing.
    bool TryApplyOverrides(std::string_view response);

    std::string TablePrefix;
    OverridableProperty<float> SendIntervalSeconds{10};
    OverridableProperty<int> MaxQueueLength{1000};
    OverridableProperty<int> ChunkSize{100};
};

} // namespace Mevo::MurexAnalyticsPackage
