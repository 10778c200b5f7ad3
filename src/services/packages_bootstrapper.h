// The one-time start of the maker's packages.
#pragma once

namespace Mevo::PackagesBootstrapper {

/// Does nothing once it has run to its end.
void Initialize();

} // namespace Mevo::PackagesBootstrapper
