// The last screen of a game that could not be loaded.
#pragma once

namespace Mevo {

/// Covers everything with a message whose only button quits.
void ShowLoadingFailure();

} // namespace Mevo
