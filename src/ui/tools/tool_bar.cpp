#include "ui/tools/tool_bar.h"

#include <algorithm>

namespace Mevo::Theme {

namespace {

constexpr float Spacing = 14;
constexpr Insets Padding{22, 12, 20, 18};
/// What the bar leaves free at either side of the screen before it would rather stand in two lines.
constexpr float SideRoom = 16;
constexpr float IconWidth = 60, HintWidth = 250, CompactHintWidth = 190;

/// Where the room is narrower than the bar's one line, it first drops its icon and narrows its hint, which then takes
/// more lines of its own, and only then stands in two lines, hint over buttons: a bar of two lines would hide much of
/// a small window.
class ToolBarFit final : public UIComponent {
public:
    ToolBarFit(LinearLayoutGroup& bar, RectTransform& tools, SceneObject& icon, LayoutElement& hint)
        : _bar(bar), _tools(tools), _icon(icon), _hint(hint) {}

private:
    void OnLateFrame() override {
        const RectTransform* const room = Frame().ParentRect();
        if (!room || room->Size() == _fittedTo) return;
        _fittedTo = room->Size();
        const float tools = Layout::Measure(_tools, Axis::Horizontal).preferred;
        const float around = Padding.left + Spacing + Padding.right + 2 * SideRoom;
        const float full = HintWidth + (IconWidth + Spacing);
        const bool oneLine = around + full + tools <= _fittedTo.x;
        const bool compact = !oneLine && around + CompactHintWidth + tools <= _fittedTo.x;
        _icon.SetActive(!compact);
        _hint.SetMin(Axis::Horizontal, compact ? CompactHintWidth : HintWidth);
        _hint.SetPreferred(Axis::Horizontal, compact ? CompactHintWidth : HintWidth);
        _bar.SetDirection(oneLine || compact ? Axis::Horizontal : Axis::Vertical);
    }

    LinearLayoutGroup& _bar;
    RectTransform& _tools;
    SceneObject& _icon;
    LayoutElement& _hint;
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
    SceneObject& picture = Icon(head, {.sprite = icon}, {.size = {IconWidth, 60}}).Object();
    SceneObject& words =
        Label(head, {.name = "Hint", .text = std::move(hint), .font = Body.Sized(20)}, {.size = {HintWidth, 76}})
            .Object();
    SceneObject& tools = Arrange(Box(bar, "Tools"), Axis::Horizontal, {.spacing = Spacing});
    bar.Add<ToolBarFit>(*bar.Get<LinearLayoutGroup>(), RectTransform::Of(tools), picture, *words.Get<LayoutElement>());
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
