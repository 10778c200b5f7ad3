#include "ui/tools/tool_bar.h"

#include <algorithm>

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

/// Widens a button, and what holds it, where its label would otherwise shrink below its size: in some languages
/// a word is longer than the button.
class FitsItsLabel final : public UIComponent {
public:
    FitsItsLabel(ThemedButton& button, SceneObject& holder)
        : _button(button), _holder(holder), _usualWidth(WidthOf(button.Object())), _usualHolderWidth(WidthOf(holder)) {}

private:
    /// The label's room is the button less this.
    static constexpr float LabelPadding = 16;

    static float WidthOf(SceneObject& object) { return RectTransform::Of(object).Size().x; }

    static void SetWidth(SceneObject& object, float width) {
        RectTransform::Of(object).SetSize(Axis::Horizontal, width);
        if (auto* element = object.Get<LayoutElement>()) {
            element->SetMin(Axis::Horizontal, width);
            element->SetPreferred(Axis::Horizontal, width);
        }
    }

    void OnLateFrame() override {
        const float needed = _button.Label().TextField().PreferredSize(Axis::Horizontal) + LabelPadding;
        const float extra = std::max(0.0f, needed - _usualWidth);
        if (extra == _extra) return;
        _extra = extra;
        SetWidth(_button.Object(), _usualWidth + extra);
        if (&_holder != &_button.Object()) SetWidth(_holder, _usualHolderWidth + extra);
    }

    ThemedButton& _button;
    SceneObject& _holder;
    float _usualWidth;
    float _usualHolderWidth;
    float _extra = 0;
};

ThemedButton& Fitted(ThemedButton& button, SceneObject& holder) {
    holder.Add<FitsItsLabel>(button, holder);
    return button;
}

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
    ThemedButton& button = SquareButton(tools, hue, std::move(spec), {.size = {108, 86}});
    return Fitted(button, button.Object());
}

ThemedButton& ChoiceButton(Parent tools, const Hue& hue, ButtonSpec spec) {
    SceneObject& holder = Box(tools, "Choice", {.size = {96, 86}});
    return Fitted(SquareButton(holder, hue, std::move(spec), {.size = {88, 76}}), holder);
}

} // namespace Mevo::Theme
