// Random identifiers.
#pragma once

#include <string>

namespace Mevo {

/// In the 36-character hyphenated lower-case form. It does not draw from the game's random generator.
std::string NewGuid();

} // namespace Mevo
