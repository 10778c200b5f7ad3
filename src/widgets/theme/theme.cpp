/*
 * Builds the interface's ready-made pieces, from a single label to a whole dialog. A typical
 * builder makes a Box with its usual size, adds the picture behind it, arranges it if its pieces
 * follow one another, and fills it through smaller builders such as Label and Icon. The order
 * matters: Box looks at its parent's layout group when it is made, so a row is arranged before its
 * pieces go in. Specs come by value so that their names and texts can be moved on; the caller gets
 * references to parts that stay in the scene.
 */
#include "widgets/theme/theme.h"

#include "engine/graphics/pictures/sprite.h"
#include "localization/components/display_text.h"
#include "widgets/animation/ui_animator.h"
#include "widgets/controls/scrollbar_tweener.h"
#include "widgets/layout/mevo_canvas_scaler.h"
#include "widgets/text/shared_lettering.h"

#include <fmt/format.h>

#include <algorithm>

namespace Mevo::Theme {

namespace {

constexpr float SmallestTextSize = 9;
/// The share of its height that a picture in a dialog keeps in the lowest room.
constexpr float LowestPicture = 0.5f;

// An empty name is not looked up and gives no sprite, as for the background that a hued button
// starts with.
const Sprite* SpriteNamed(std::string_view name) {
    return name.empty() ? nullptr : &Sprites::Get(name);
}

std::string NameOr(std::string name, std::string_view fallback) {
    return name.empty() ? std::string(fallback) : std::move(name);
}

Image& AddImage(SceneObject& object, std::string_view sprite, ImageType type = ImageType::Sliced, Color color = White) {
    auto& image = object.Add<Image>(SpriteNamed(sprite), type);
    image.SetColor(color);
    return image;
}

Text& AddText(SceneObject& object, const Lettering& font, TextAnchor align) {
    const TextFormat format{.size = font.size, .anchor = align, .shrinkToFit = true, .minSize = SmallestTextSize};
    auto& text = object.Add<Text>(std::string(), format);
    text.SetColor(font.color);
    if (font.outline.a > 0) {
        // An eleventh of the letter size, within limits: 22 gives 2, while 12 would give 1.09 and
        // is raised to 1.5. The negative y puts it below the letters.
        const float width = std::clamp(font.size / 11, 1.5f, 4.0f);
        object.Add<Outline>(font.outline, Vec2(width, -width));
    }
    return text;
}

/// A row that is read like a sentence starts on the side where the language does.
void FollowReadingOrder(SceneObject& row) {
    if (!RunsRightToLeft()) return;
    // Moving the last child to each place in turn reverses the row: icon, label, value becomes
    // value, icon, label and then value, label, icon. It has to run after the last piece is added.
    for (int index = 0; index < std::ssize(row.Children()); ++index) row.Children().back()->SetSiblingIndex(index);
}

/// Pressing scales a button about its pivot, so that goes to the middle, while the button stays where it is.
void CentrePivot(SceneObject& object) {
    RectTransform& rect = RectTransform::Of(object);
    // The edges are noted before the pivot changes and put back after it, since the position is
    // measured to the pivot and would otherwise mean another place.
    const Vec2 min = rect.OffsetMin();
    const Vec2 max = rect.OffsetMax();
    rect.SetPivot(Centre);
    rect.SetOffsets(min, max);
}

ThemedButton& AddButton(SceneObject& object, Image& background, std::string family) {
    CentrePivot(object);
    // CardButton and SpriteButton pass an empty family: they bring a sprite of their own and set
    // no hue.
    auto& button = object.Add<ThemedButton>(background, std::move(family));
    button.PressedShade = 0.94f;
    UIAnimatorClickTrigger::AddBounce(object);
    return button;
}

Image& AddTrack(SceneObject& object, const BarSpec& spec) {
    return AddImage(object, spec.dark ? "bar_track" : "bar_track_light");
}

Scrollbar& AddScrollbar(SceneObject& list, Axis direction) {
    // The bar is wider to the finger than to the eye.
    const bool upright = direction == Axis::Vertical;
    const Vec2 size = upright ? Vec2(22, Fill) : Vec2(Fill, 22);
    SceneObject& bar = Box(list, "Scrollbar", {.size = size, .anchor = upright ? Right : Bottom, .margin = 12});
    // Gives the whole strip of 22 something to hit, while the track, 6 in from both sides, shows
    // 10 of it.
    bar.Add<Graphic>();
    Image& track =
        Panel(bar, {.name = "Track", .sprite = "scroll_track"}, Cover(upright ? Insets(6, 0) : Insets(0, 6)));
    Image& handle = Panel(track, {.name = "Handle", .sprite = "scroll_thumb"});
    return bar.Add<Scrollbar>(handle.Frame(),
                              upright ? Scrollbar::Direction::BottomToTop : Scrollbar::Direction::LeftToRight);
}

} // namespace

Canvas& ScreenCanvas(SceneObject& parent, std::string name, int sortingOrder, bool legible) {
    auto& canvas = parent.CreateChild(std::move(name)).Add<Canvas>(RenderSpace::Screen, sortingOrder);
    // At this scale the smallest text is 16 pixels high and the smallest button 44 pixels across.
    const MevoCanvasScaler::Settings scaling{.UIScaleMode = MevoCanvasScaler::ScaleMode::ScaleWithScreenSize,
                                             .KeepReferenceInSight = true,
                                             .LegibleScale = legible ? 0.97f : 0};
    canvas.Object().Add<MevoCanvasScaler>(canvas, scaling);
    return canvas;
}

LocalizedText& Label(Parent parent, LabelSpec spec, Place place) {
    // In a column a label takes the column's width; elsewhere it is as wide as its text.
    SceneObject& object = Box(parent, std::move(spec.name), place, {AcrossColumn(parent), Auto});
    AddText(object, spec.font, spec.align);
    auto& label = object.Add<LocalizedText>();
    // Without a text, as in Bar and Badge, the label stays empty until the caller fills it.
    if (spec.text) label.SetLocalizedString(std::move(spec.text));
    return label;
}

Image& Icon(Parent parent, ImageSpec spec, Place place) {
    SceneObject& object = Box(parent, NameOr(std::move(spec.name), "Icon"), place);
    Image& image = AddImage(object, spec.sprite, ImageType::Fitted, spec.color);
    // Lets a press through to the button or row that the icon lies on. SliderBar turns this on
    // again for its knob.
    image.SetRaycastTarget(false);
    return image;
}

Image& Panel(Parent parent, ImageSpec spec, Place place) {
    SceneObject& object = Box(parent, NameOr(std::move(spec.name), "Panel"), place, {Fill, Fill});
    return AddImage(object, spec.sprite, ImageType::Sliced, spec.color);
}

Image& PictureWell(Parent parent, ImageSpec spec, Place place) {
    // The well is 200 high unless the place says otherwise, and in a dialog such a well may go
    // down to 100 before the content scrolls.
    Image& well = AddImage(Box(parent, "PictureWell", place, {Fill, 200}), "picture_well");
    // A dialog in a low room shows its picture smaller rather than scroll.
    if (auto* const dialog = parent.Object().GetInParents<DialogFrame>())
        dialog->AllowLower(well.Object(), Layout::Measure(well.Frame(), Axis::Vertical).preferred * LowestPicture);
    spec.name = NameOr(std::move(spec.name), "Picture");
    // Returns the picture, not the well. Stretched to 10 from the well's edges, it shrinks along
    // when the dialog lowers the well.
    return Icon(well, std::move(spec), Cover(10));
}

Image& Divider(Parent parent) {
    return Panel(parent, {.name = "Divider", .sprite = "divider"}, {.size = {Fill, 4}});
}

// The panel holds a body that scrolls, in it a viewport that clips, and in that the content
// column. The title bar and the close button are children of the panel itself, so the viewport's
// mask does not cut them off where they stick out.
DialogFrame& Dialog(Parent parent, DialogSpec spec, Place place) {
    // As high as its content, which the frame measures, up to the room there is.
    SceneObject& panel = Box(parent, std::move(spec.name), place, {560, 100});
    AddImage(panel, "panel");

    SceneObject& body = Box(panel, "Body", Cover());
    body.Add<Graphic>(); // a drag anywhere on the panel scrolls it
    SceneObject& viewport = Box(body, "Viewport", Cover());
    auto& mask = viewport.Add<RectMask>();
    // Off until DialogFrame finds the content too high, and switched together with the viewport's
    // insets.
    mask.SetEnabled(false);
    SceneObject& content = viewport.CreateChild("Content");
    RectTransform& rect = RectTransform::Of(content);
    // Spans the viewport's width and hangs from its top edge, so that the height set by the fitter
    // grows downwards.
    rect.SetAnchors(TopLeft, TopRight);
    rect.SetPivot(Top);
    rect.SetSizeDelta({});
    Arrange(content, Axis::Vertical, {.spacing = spec.spacing, .padding = DialogFrame::ContentPadding});
    content.Add<ContentSizeFitter>(false, true);
    auto& scrolling = body.Add<ScrollRect>(rect, Axis::Vertical);
    Scrollbar& scrollbar = AddScrollbar(body, Axis::Vertical);
    scrolling.SetScrollbar(scrollbar);
    ScrollbarTweener::AddTo(scrollbar, scrolling);

    // The blue bar's sprite has no colour in its name; green, for one, gives "title_bar_green".
    const std::string barSprite = spec.hue.name == Blue.name ? "title_bar" : fmt::format("title_bar_{}", spec.hue.name);
    // A panel of 560 gets a bar of 358.4, one of 300 gets 240 rather than 192. This is worked out
    // once, from the width at building, and does not follow a later SetWidth.
    const float barWidth = std::clamp(RectTransform::Of(panel).Size().x * 0.64f, 240.0f, 480.0f);
    // Raised by 24, the bar of 64 reaches 40 down into the panel, which ends it just above the 46
    // where scrolling content is clipped.
    Image& bar = Panel(panel, {.name = "TitleBar", .sprite = barSprite},
                       {.size = {barWidth, 64}, .anchor = Top, .offset = {0, 24}});
    auto& title = Label(bar, {.name = "Title", .text = std::move(spec.title), .font = Heading.Sized(31).On(spec.hue)},
                        Cover({22, 4, 22, 10}));
    auto& close =
        SpriteButton(panel, {.name = "Close", .sprite = "button_close"}, {.anchor = TopRight, .offset = {10, 20}});
    // Built even when the dialog is not closable, because DialogFrame holds a reference to it;
    // hiding it is enough.
    close.Object().SetActive(spec.closable);
    // Added last, since its parts are references to components that must exist by then.
    return panel.Add<DialogFrame>(DialogFrame::Parts{title, close, scrolling, mask});
}

Image& Card(Parent parent, CardSpec spec, Place place) {
    // In a column a card spans the width and is as high as its pieces; elsewhere it closes around
    // them on both axes.
    SceneObject& card = Box(parent, std::move(spec.name), place, {AcrossColumn(parent), Auto});
    Arrange(card, spec.direction, {.spacing = spec.spacing, .padding = spec.padding});
    return AddImage(card, spec.sprite);
}

Button& CardButton(Parent parent, CardSpec spec, Place place) {
    Image& card = Card(parent, std::move(spec), place);
    return AddButton(card.Object(), card, {});
}

ScrollRect& ScrollList(Parent parent, ListSpec spec, Place place) {
    SceneObject& list = Box(parent, std::move(spec.name), place, {Fill, 300});
    AddImage(list, "inset");

    const bool upright = spec.direction == Axis::Vertical;
    // Leaves the width of the scrollbar free beside the viewport, or a plain rim of 10 without
    // one.
    const float barSide = spec.scrollbar ? 22 : 10;
    const Insets margin = upright ? Insets(10, 4, barSide, 3) : Insets(3, 10, 3, barSide);
    SceneObject& viewport = Box(list, "Viewport", Cover(margin));
    viewport.Add<RectMask>();

    SceneObject& content = viewport.CreateChild("Content");
    RectTransform& rect = RectTransform::Of(content);
    // A vertical list hangs from the top edge and grows down; a horizontal one stands along the
    // left edge at full height and grows to the right. The pivot at the top left suits both.
    rect.SetAnchors(upright ? TopLeft : BottomLeft, upright ? TopRight : TopLeft);
    rect.SetPivot(TopLeft);
    rect.SetSizeDelta({});
    // Content that is not stacked gets neither group nor fitter, so whoever fills it must also
    // size it, as RecyclerGridLayoutGroup does.
    if (spec.stacked) {
        const Insets padding = upright ? Insets(0, 8) : Insets(8, 0);
        Arrange(content, spec.direction, {.spacing = spec.spacing, .padding = padding});
        // Fits the content along the scrolling direction alone; across it, the anchors keep it as
        // wide or high as the viewport.
        content.Add<ContentSizeFitter>(!upright, upright);
    }

    auto& scrollRect = list.Add<ScrollRect>(rect, spec.direction);
    if (spec.scrollbar) {
        // A child of the list rather than of the viewport, whose mask would clip it.
        Scrollbar& bar = AddScrollbar(list, spec.direction);
        scrollRect.SetScrollbar(bar); // which takes the bar away altogether while the content fits
        ScrollbarTweener::AddTo(bar, scrollRect);
    }
    return scrollRect;
}

ThemedButton& TextButton(Parent parent, const Hue& hue, ButtonSpec spec, Place place) {
    SceneObject& object = Box(parent, std::move(spec.name), place, {220, 62});
    // Begins with no sprite; the hue is set at the end, once the icon and label parts are known to
    // the button.
    ThemedButton& button = AddButton(object, AddImage(object, {}), "button");
    Arrange(object, Axis::Horizontal, {.spacing = 6, .padding = {14, 4, 14, 10}});
    if (!spec.icon.empty()) button.SetIconPart(Icon(object, {.sprite = spec.icon}, {.size = {36, 36}}));
    button.SetLabelPart(Label(object, {.text = std::move(spec.label), .font = Outlined.Sized(26)}));
    button.SetHue(hue);
    return button;
}

ThemedButton& GreenButton(Parent parent, ButtonSpec spec, Place place) {
    return TextButton(parent, Green, std::move(spec), place);
}

ThemedButton& RedButton(Parent parent, ButtonSpec spec, Place place) {
    return TextButton(parent, Red, std::move(spec), place);
}

ThemedButton& BlueButton(Parent parent, ButtonSpec spec, Place place) {
    return TextButton(parent, Blue, std::move(spec), place);
}

ThemedButton& OrangeButton(Parent parent, ButtonSpec spec, Place place) {
    return TextButton(parent, Orange, std::move(spec), place);
}

ThemedButton& SquareButton(Parent parent, const Hue& hue, ButtonSpec spec, Place place) {
    SceneObject& object = Box(parent, std::move(spec.name), place, {84, 88});
    ThemedButton& button = AddButton(object, AddImage(object, {}), "button_square");
    // In the usual 84 by 88, an icon alone gets 62 by 62. With a label it gets 68 by 48: 88 less
    // 18 of padding and 24 of label, plus the 2 by which the negative spacing lets them overlap.
    const Insets padding = spec.label ? Insets(8, 7, 8, 11) : Insets(11, 10, 11, 16);
    Arrange(object, Axis::Vertical, {.spacing = -2, .padding = padding});
    button.SetIconPart(Icon(object, {.sprite = spec.icon}, {.size = {Fill, Fill}}));
    if (spec.label) {
        const LabelSpec label{.text = std::move(spec.label), .font = Outlined.Sized(18)};
        button.SetLabelPart(Label(object, label, {.size = {Fill, 24}}));
    }
    button.SetHue(hue);
    return button;
}

ThemedButton& RoundButton(Parent parent, const Hue& hue, ButtonSpec spec, Place place) {
    SceneObject& object = Box(parent, std::move(spec.name), place, {60, 64});
    ThemedButton& button = AddButton(object, AddImage(object, {}, ImageType::Fitted), "button_round");
    // Taken from the size that the box has now, so a button made larger by its place gets a wider
    // rim. The usual 60 gives 10 at the sides and top and 15 at the bottom.
    const float inset = RectTransform::Of(object).Size().x / 6;
    Arrange(object, Axis::Vertical, {.padding = {inset, inset, inset, inset * 1.5f}});
    button.SetIconPart(Icon(object, {.sprite = spec.icon}, {.size = {Fill, Fill}}));
    button.SetHue(hue);
    return button;
}

ThemedButton& SpriteButton(Parent parent, ImageSpec spec, Place place) {
    // The usual size is the sprite's own. It is looked up directly, without the check for an empty
    // name in SpriteNamed, so the spec must name a sprite.
    SceneObject& object = Box(parent, NameOr(std::move(spec.name), "Button"), place, Sprites::Get(spec.sprite).size);
    return AddButton(object, AddImage(object, spec.sprite, ImageType::Fitted, spec.color), {});
}

FigureParts Amount(Parent parent, FigureSpec spec, Place place) {
    SceneObject& root = Arrange(Box(parent, std::move(spec.name), place), Axis::Horizontal, {.spacing = 6});
    // The icon grows with the lettering: 24 gives a square of 33.6.
    Image& icon = Icon(root, {.sprite = spec.icon}, {.size = Vec2(spec.font.size * 1.4f)});
    return {root, icon, Label(root, {.name = "Value", .text = std::move(spec.value), .font = spec.font})};
}

FigureParts StatRow(Parent parent, FigureSpec spec, Place place) {
    SceneObject& root = Box(parent, std::move(spec.name), place, {Fill, 48});
    AddImage(root, "row");
    Arrange(root, Axis::Horizontal, {.spacing = 10, .padding = {10, 2, 18, 4}});
    Image& icon = Icon(root, {.sprite = spec.icon}, {.size = {36, 36}});
    // Filling the row, the label pushes the value to the far end, where it takes just the width it
    // needs.
    auto& label = Label(root, {.text = std::move(spec.label), .align = TextAnchor::MiddleLeft}, {.size = {Fill, Fill}});
    auto& value = Label(root, {.name = "Value", .text = std::move(spec.value), .font = spec.font});
    FollowReadingOrder(root);
    return {root, icon, value, &label};
}

FigureParts Counter(Parent parent, FigureSpec spec, Place place) {
    SceneObject& root = Box(parent, std::move(spec.name), place, {170, 40});
    AddImage(root, "counter");
    // Larger than its plate of 40, the icon stands out 6 above and below and 14 to the left. It
    // ends at 38, and the value begins at 42.
    Image& icon = Icon(root, {.sprite = spec.icon}, {.size = {52, 52}, .anchor = Left, .offset = {-14, 0}});
    const LabelSpec value{.name = "Value", .text = std::move(spec.value), .font = spec.font.Colored(White)};
    return {root, icon, Label(root, value, Cover({42, 2, 14, 2}))};
}

BarParts Bar(Parent parent, BarSpec spec, Place place) {
    SceneObject& root = Box(parent, spec.name, place, {Fill, 28});
    AddTrack(root, spec);
    // Lies 2 inside the track, which shows as a rim. The image keeps its full size and is filled
    // in part, unlike the fill in SliderBar, whose rectangle goes to the Slider.
    Image& fill = AddImage(Box(root, "Fill", Cover(2)), fmt::format("bar_{}", spec.hue.name), ImageType::Filled);
    return {root, fill, Label(root, {.font = Outlined.Sized(19)}, Cover({8, 0}))};
}

BadgeParts Badge(Parent parent, ImageSpec spec, Place place) {
    SceneObject& root = Box(parent, NameOr(std::move(spec.name), "Badge"), place, {Auto, 30});
    // Keeps a badge with a single digit from being narrower than it is high. Box has just added
    // the element, so it is there to get.
    root.Get<LayoutElement>()->SetMin(Axis::Horizontal, 30);
    Arrange(root, Axis::Horizontal, {.padding = {9, 0, 9, 2}});
    Image& plate = AddImage(root, spec.sprite.empty() ? "BadgeNumber" : spec.sprite, ImageType::Sliced, spec.color);
    plate.SetRaycastTarget(false);
    return {plate, Label(root, {.font = Caption.Colored(White)})};
}

Checkbox& Toggle(Parent parent, ToggleSpec spec, Place place) {
    SceneObject& root = Box(parent, std::move(spec.name), place, {Fill, 56});
    AddImage(root, "row");
    Arrange(root, Axis::Horizontal, {.spacing = 10, .padding = {12, 2, 10, 4}});
    if (!spec.icon.empty()) Icon(root, {.sprite = spec.icon}, {.size = {38, 38}});
    Label(root, {.text = std::move(spec.label), .align = TextAnchor::MiddleLeft}, {.size = {Fill, Fill}});
    // Gives null for a state without a text, so that the row holds no empty label and Checkbox is
    // told there is none.
    const auto stateText = [&](std::string name, const ILocalizedString& text) {
        return text ? &Label(root, {.name = std::move(name), .text = text, .font = Caption}).Object() : nullptr;
    };
    SceneObject* const onText = stateText("On", spec.onText);
    SceneObject* const offText = stateText("Off", spec.offText);
    // Made without a sprite, since Checkbox receives the sprites for both states.
    Image& mark = Icon(root, {.name = "Switch"});
    FollowReadingOrder(root);
    return root.Add<Checkbox>(Checkbox::Parts{mark, SpriteNamed(spec.box ? "checkbox_on" : "toggle_on"),
                                              SpriteNamed(spec.box ? "checkbox_off" : "toggle_off"), onText, offText});
}

TabView& Tabs(Parent parent, std::vector<ButtonSpec> tabs, Place place) {
    SceneObject& strip = Arrange(Box(parent, "Tabs", place, {Fill, 52}), Axis::Horizontal, {.spacing = 6});
    std::vector<TabButtonView*> views;
    // A tab whose name is long takes its neighbours down to its size, rather than stand smaller among them.
    auto& lettering = strip.Add<SharedLettering>();
    for (ButtonSpec& spec : tabs) {
        // The strip already has its group, so tabs that fill it prefer no width of their own and
        // come out equally wide.
        SceneObject& tab = Box(strip, std::move(spec.name), {.size = {Fill, Fill}});
        Image& background = AddImage(tab, "tab_inactive");
        Arrange(tab, Axis::Horizontal, {.spacing = 6, .padding = {12, 4, 12, 2}});
        if (!spec.icon.empty()) Icon(tab, {.sprite = spec.icon}, {.size = {32, 32}});
        // Its box is the tab's rest rather than its words' size, so that the size it shrinks to comes from the tab.
        lettering.Add(*Label(tab, {.text = std::move(spec.label), .font = Outlined.Sized(24)}, {.size = {Fill, Fill}})
                           .Object()
                           .Get<Text>());
        tab.Add<Button>();
        // The sprite that the background has now, the inactive one, is handed over beside the
        // active one. The list holds plain pointers, as the views belong to their tabs.
        views.push_back(&tab.Add<TabButtonView>(background, SpriteNamed("tab_active"), background.Sprite()));
    }
    return strip.Add<TabView>(std::move(views));
}

Slider& SliderBar(Parent parent, BarSpec spec, Place place, bool knob) {
    SceneObject& root = Box(parent, spec.name, place, {Fill, 28});
    AddTrack(root, spec);
    Image& fill =
        Panel(Box(root, "FillArea", Cover(2)), {.name = "Fill", .sprite = fmt::format("bar_{}", spec.hue.name)});
    if (!knob) {
        // Without a knob the bar just shows a value, and the group keeps the player from dragging
        // it.
        root.Add<CanvasGroup>().SetInteractable(false);
        return root.Add<Slider>(fill.Frame());
    }
    // The area ends 12 short of the bar at both sides, to keep the knob from running far over the
    // ends.
    Image& handle = Icon(Box(root, "KnobArea", Cover({12, 0})), {.name = "Knob", .sprite = "slider_knob"});
    handle.SetRaycastTarget(true);
    return root.Add<Slider>(fill.Frame(), &handle.Frame());
}

InputField& TextField(Parent parent, FieldSpec spec, Place place) {
    SceneObject& root = Box(parent, std::move(spec.name), place, {Fill, 54});
    AddImage(root, "text_field");
    // The mask clips a text that is longer than the field, 16 in from its sides.
    SceneObject& viewport = Box(root, "Viewport", Cover({16, 4}));
    viewport.Add<RectMask>();
    const LabelSpec hint{.name = "Placeholder",
                         .text = std::move(spec.placeholder),
                         .font = Body.Colored(LightBrown),
                         .align = TextAnchor::MiddleLeft};
    SceneObject& placeholder = Label(viewport, hint, Cover()).Object();
    // A bare text rather than a Label, because what is typed has no translation. It covers the
    // same area as the placeholder, and InputField receives both.
    Text& text = AddText(Box(viewport, "Text", Cover()), Figure, TextAnchor::MiddleLeft);
    // A child of the text, so it is placed in the text's own space; its height of 24 is the size
    // of the Figure lettering.
    Image& caret = Panel(text, {.name = "Caret", .color = Brown}, {.size = {2, 24}});
    return root.Add<InputField>(text, caret, &placeholder);
}

} // namespace Mevo::Theme
