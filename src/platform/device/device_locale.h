// The language and country that the device is set to.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Mevo {

class IDeviceLocale {
public:
    virtual ~IDeviceLocale() = default;

    /// Reads LC_ALL, LC_MESSAGES, LANG and LANGUAGE, as desktop programs do.
    static std::shared_ptr<IDeviceLocale> CreateDesktop();

    /// Such as "de"; empty when unknown.
    virtual std::string Language() const = 0;
    /// Such as "AT"; empty when unknown.
    virtual std::string Country() const = 0;
};

/// A locale given by a name such as "de_AT.UTF-8@euro". "C" and "POSIX" name no language.
class NamedLocale final : public IDeviceLocale {
public:
    explicit NamedLocale(std::string_view name);

    std::string Language() const override { return _language; }
    std::string Country() const override { return _country; }

private:
    std::string _language;
    std::string _country;
};

} // namespace Mevo
