// What the kinds of localized string in this folder share.
#pragma once

#include "localization/localization.h"

#include <stdexcept>

namespace Mevo::inline Translation {

template <std::derived_from<ILocalizedString::Source> Kind, class... Args>
ILocalizedString MakeString(Args&&... args) {
    return ILocalizedString(std::make_shared<const Kind>(std::forward<Args>(args)...));
}

inline const CultureInfo& CurrentCultureInfo() {
    const Culture* culture = Localization::CurrentCulture();
    if (!culture) throw std::logic_error("KORVA Localization: No culture is current yet");
    return culture->Info();
}

} // namespace Mevo::inline Translation
