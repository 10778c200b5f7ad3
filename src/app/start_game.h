// Starts the game in the running engine: the one entry for the program and for the tests that play it.
#pragma once

namespace Mevo {

class Configuration;

/// The boot scene loads in the next frame.
void StartGame(const Configuration& configuration);

} // namespace Mevo
