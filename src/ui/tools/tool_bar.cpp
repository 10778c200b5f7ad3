#include "ui/tools/tool_bar.h"

namespace Mevo::Theme {

namespace {

constexpr float Spacing = 14;
constexpr Insets Padding{22, 12, 20, 18};
/// What the bar leaves free at either side of the screen before it would rather stand in two lines.
constexpr float SideRoom = 16;

/// Turns the bar into two lines, hint over buttons, while the room is narrower than the bar's one line.
class ToolBarFit final : public UIComponent {
public:
    ToolBarFit(LinearLayoutGroup& bar, RectTransform& head, RectTransform& tools)
        : _bar(bar), _head(head), _tools(tools) {}

private:
    void OnLateFrame() override {
        const RectTransform* const room = Frame().ParentRect();
        if (!room || room->Size() == _fittedTo) return;
        _fittedTo = room->Size();
        const float oneLine = Padding.left + Layout::Measure(_head, Axis::Horizontal).preferred + Spacing +
                              Layout::Measure(_tools, Axis::Horizontal).preferred + Padding.right;
        _bar.SetDirection(oneLine + 2 * SideRoom <= _fittedTo.x ? Axis::Horizontal : Axis::Vertical);
    }

    LinearLayoutGroup& _bar;
    RectTransform& _head;
    RectTransform& _tools;
    Vec2 _fittedTo{-1};
};

} // namespace

SceneObject& ToolBar(Parent parent, std::string_view icon, ILocalizedString hint) {
    const CardSpec spec{"Bar", "panel_small", Axis::Horizontal, Spacing, Padding};
    SceneObject& bar = Card(parent, spec, {.anchor = Bottom, .offset = {0, 8}}).Object();
    SceneObject& head = Arrange(Box(bar, "Head"), Axis::Horizontal, {.spacing = Spacing});
    Icon(head, {.sprite = icon}, {.size = {60, 60}});
    Label(head, {.name = "Hint", .text = std::move(hint), .font = Body.Sized(20)}, {.size = {250, 76}});
    SceneObject& tools = Arrange(Box(bar, "Tools"), Axis::Horizontal, {.spacing = Spacing});
    bar.Add<ToolBarFit>(*bar.Get<LinearLayoutGroup>(), RectTransform::Of(head), RectTransform::Of(tools));
    return tools;
}

ThemedButton& ToolButton(Parent tools, const Hue& hue, ButtonSpec spec) {
    return SquareButton(tools, hue, std::move(spec), {.size = {108, 86}});
}

} // namespace Mevo::Theme
