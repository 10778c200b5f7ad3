#include "ui/tools/tool_bar.h"

namespace Mevo::Theme {

SceneObject& ToolBar(Parent parent, std::string_view icon, ILocalizedString hint) {
    const CardSpec spec{"Bar", "panel_small", Axis::Horizontal, 14, {22, 12, 20, 18}};
    SceneObject& bar = Card(parent, spec, {.anchor = Bottom, .offset = {0, 8}}).Object();
    Icon(bar, {.sprite = icon}, {.size = {60, 60}});
    Label(bar, {.name = "Hint", .text = std::move(hint), .font = Body.Sized(20)}, {.size = {250, 76}});
    return bar;
}

ThemedButton& ToolButton(Parent bar, const Hue& hue, ButtonSpec spec) {
    return SquareButton(bar, hue, std::move(spec), {.size = {108, 86}});
}

} // namespace Mevo::Theme
