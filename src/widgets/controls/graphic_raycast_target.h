// An invisible rectangle that only catches taps, which is what a plain graphic is.
#pragma once

#include "engine/ui/graphic.h"

namespace Mevo {

using GraphicRaycastTarget = Graphic;

} // namespace Mevo
