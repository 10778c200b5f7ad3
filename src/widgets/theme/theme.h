// The pieces that screens are made of. Each is a function of a parent, what the piece shows, and its place, and
// returns the component that the screen's code talks to:
//
//     auto& dialog = Dialog(root, {.title = Localization::Key("gifts.title")});
//     Label(dialog, {.text = Localization::Key("gifts.body")});
//     auto& buttons = Row(dialog);
//     auto& redeem = GreenButton(buttons, {.name = "Redeem", .label = Localization::Key("gifts.redeem")},
//                                {.size = {260, Auto}});
#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "localization/components/localized_text.h"
#include "localization/localization.h"
#include "widgets/controls/checkbox.h"
#include "widgets/controls/tab_view.h"
#include "widgets/theme/dialog_frame.h"
#include "widgets/theme/palette.h"
#include "widgets/theme/place.h"
#include "widgets/theme/themed_button.h"

#include <string>
#include <string_view>
#include <vector>

namespace Mevo::Theme {

/// A screen canvas on a new child of `parent`. In a window of any shape it is at least 1280 wide and 720 high; or,
/// when `legible`, as large as keeps texts and buttons readable and tappable, whose layouts then make room.
Canvas& ScreenCanvas(SceneObject& parent, std::string name, int sortingOrder = 0, bool legible = false);

// Texts and pictures

struct LabelSpec {
    std::string name = "Label";
    ILocalizedString text{};
    Lettering font = Body;
    TextAnchor align = TextAnchor::MiddleCenter;
};

/// Wraps, and shrinks when its box is too small. In a column it fills the width.
LocalizedText& Label(Parent parent, LabelSpec spec, Place place = {});

struct ImageSpec {
    std::string name{};
    /// Empty for one that is set later.
    std::string_view sprite{};
    Color color = White;
};

/// A picture that keeps its shape and lets taps through; usually as large as its sprite.
Image& Icon(Parent parent, ImageSpec spec, Place place = {});
/// A nine-slice sprite, or plain colour, that stops taps; usually fills its parent.
Image& Panel(Parent parent, ImageSpec spec, Place place = {});
/// A picture in front of a patch of sky, usually 200 high, and half that in a dialog in a low room; returns the
/// picture.
Image& PictureWell(Parent parent, ImageSpec spec = {}, Place place = {});
Image& Divider(Parent parent);

// Containers

struct DialogSpec {
    std::string name = "Dialog";
    /// A dialog whose title is set later still has its title bar.
    ILocalizedString title{};
    Hue hue = Blue;
    bool closable = true;
    float spacing = 14;
};

/// A cream panel with a title bar and a button named "Close" that stacks its content in a column. Usually 560
/// wide and as high as its content; in a room too small for it, it narrows and its content scrolls.
DialogFrame& Dialog(Parent parent, DialogSpec spec, Place place = {});

struct CardSpec {
    std::string name = "Card";
    /// Also "card_gold", "card_locked", "card_selected", "row", "inset", "panel_small" or "panel_dark".
    std::string_view sprite = "card";
    Axis direction = Axis::Vertical;
    float spacing = 8;
    Insets padding{14, 12, 14, 18};
};

/// A small panel that stacks its content. In a column it fills the width.
Image& Card(Parent parent, CardSpec spec = {}, Place place = {});
/// A card that is tapped as a whole.
Button& CardButton(Parent parent, CardSpec spec = {}, Place place = {});

struct ListSpec {
    std::string name = "List";
    Axis direction = Axis::Vertical;
    float spacing = 10;
    /// False leaves `Content()` without a layout group, for one of the caller's own.
    bool stacked = true;
    bool scrollbar = true;
};

/// A sunken, clipping list; what is put into it goes into its content. Usually fills the width and is 300 high.
ScrollRect& ScrollList(Parent parent, ListSpec spec = {}, Place place = {});

// Buttons

struct ButtonSpec {
    std::string name = "Button";
    ILocalizedString label{};
    std::string_view icon{};
};

/// Usually 220 by 62. Its icon, its label and whatever else is put into it stand in a row.
ThemedButton& TextButton(Parent parent, const Hue& hue, ButtonSpec spec, Place place = {});
/// Confirms.
ThemedButton& GreenButton(Parent parent, ButtonSpec spec, Place place = {});
/// Cancels or destroys.
ThemedButton& RedButton(Parent parent, ButtonSpec spec, Place place = {});
ThemedButton& BlueButton(Parent parent, ButtonSpec spec, Place place = {});
/// Leads on.
ThemedButton& OrangeButton(Parent parent, ButtonSpec spec, Place place = {});
/// An icon above an optional label, usually 84 by 88.
ThemedButton& SquareButton(Parent parent, const Hue& hue, ButtonSpec spec, Place place = {});
/// An icon only, usually 60 by 64.
ThemedButton& RoundButton(Parent parent, const Hue& hue, ButtonSpec spec, Place place = {});
/// A button that is one sprite, such as "button_back", "button_info" or "button_plus"; usually the sprite's size.
ThemedButton& SpriteButton(Parent parent, ImageSpec spec, Place place = {});

// Figures

struct FigureSpec {
    std::string name = "Figure";
    std::string_view icon{};
    /// What the figure is; only a stat row shows it.
    ILocalizedString label{};
    ILocalizedString value{};
    Lettering font = Figure;
};

/// The parts of a piece that pairs a picture with a number. The number's object is named "Value".
struct FigureParts {
    SceneObject& root;
    Image& icon;
    LocalizedText& value;
    /// Only in a stat row.
    LocalizedText* label = nullptr;
};

/// A picture and a number side by side, as in a price.
FigureParts Amount(Parent parent, FigureSpec spec, Place place = {});
/// A strip across a dialog: picture and label on the left, number on the right.
FigureParts StatRow(Parent parent, FigureSpec spec, Place place = {});
/// A white number on a navy pill with its picture over the left end; usually 170 by 40.
FigureParts Counter(Parent parent, FigureSpec spec, Place place = {});

struct BarSpec {
    std::string name = "Bar";
    Hue hue = Green;
    /// A navy track; false for a light one.
    bool dark = true;
};

struct BarParts {
    SceneObject& root;
    /// Takes `SetFillAmount`.
    Image& fill;
    LocalizedText& label;
};

/// A progress bar with a text on it. Usually fills the width and is 28 high.
BarParts Bar(Parent parent, BarSpec spec = {}, Place place = {});

struct BadgeParts {
    Image& plate;
    LocalizedText& label;
};

/// A small count, usually on its parent's top right corner, that widens with its text.
BadgeParts Badge(Parent parent, ImageSpec spec = {}, Place place = {.anchor = TopRight, .offset = {8, 8}});

// Controls

struct ToggleSpec {
    std::string name = "Toggle";
    std::string_view icon{};
    ILocalizedString label{};
    /// A word beside the switch for each state.
    ILocalizedString onText{};
    ILocalizedString offText{};
    /// A box to tick in place of the switch.
    bool box = false;
};

/// A strip across a dialog with a switch at its end; a tap anywhere on it toggles.
Checkbox& Toggle(Parent parent, ToggleSpec spec, Place place = {});
/// One tab for each spec, sharing the width. Usually fills the width and is 52 high.
TabView& Tabs(Parent parent, std::vector<ButtonSpec> tabs, Place place = {});

/// Without a knob it only shows a value. Usually fills the width and is 28 high.
Slider& SliderBar(Parent parent, BarSpec spec = {}, Place place = {}, bool knob = true);

struct FieldSpec {
    std::string name = "Field";
    ILocalizedString placeholder{};
};

/// Usually fills the width and is 54 high.
InputField& TextField(Parent parent, FieldSpec spec = {}, Place place = {});

} // namespace Mevo::Theme
