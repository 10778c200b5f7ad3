// The strip along the bottom of the screen that the build, road and demolish tools share.
#pragma once

#include "widgets/theme/theme.h"

namespace Mevo::Theme {

/// A picture and a hint, then the tool's buttons, in a row; in a room too narrow for that row, the hint stands
/// above the buttons. Returns where the buttons go.
SceneObject& ToolBar(Parent parent, std::string_view icon, ILocalizedString hint);
ThemedButton& ToolButton(Parent tools, const Hue& hue, ButtonSpec spec);
/// One of a few choices, a little smaller than a tool button, in a holder that leaves it room to stand out when
/// it is chosen.
ThemedButton& ChoiceButton(Parent tools, const Hue& hue, ButtonSpec spec);

} // namespace Mevo::Theme
