// The sorting orders of the screen's canvases, from the bottom up.
#pragma once

namespace Mevo::CanvasOrder {

inline constexpr int Hud = 0;
inline constexpr int Popups = 10;
/// Below the tutorials, so that coins pass behind the advisor's balloon rather than across what she says.
inline constexpr int FlyingCurrencies = 20;
inline constexpr int Tutorials = 30;
inline constexpr int Loader = 100;
inline constexpr int LoadingFailure = 110;
inline constexpr int SystemDialog = 200;

} // namespace Mevo::CanvasOrder
