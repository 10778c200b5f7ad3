#include "values/constants.h"

namespace Mevo::Constants {

// Both come from the project's own definition of the version.
const char* const BuildNumber = TARNHOLM_BUILD;
const char* const DisplayedVersion = TARNHOLM_VERSION "(" TARNHOLM_BUILD ")";

} // namespace Mevo::Constants
