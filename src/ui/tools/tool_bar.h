// The strip along the bottom of the screen that the build, road and demolish tools share.
#pragma once

#include "widgets/theme/theme.h"

namespace Mevo::Theme {

/// A row that starts with a picture and a hint; the tool's buttons follow.
SceneObject& ToolBar(Parent parent, std::string_view icon, ILocalizedString hint);
ThemedButton& ToolButton(Parent bar, const Hue& hue, ButtonSpec spec);

} // namespace Mevo::Theme
