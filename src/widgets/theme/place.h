// Where the theme's pieces go and how large they are, and the invisible boxes that arrange them. Lengths are
// points of a 1280 by 720 layout, with y up.
#pragma once

#include "engine/ui/layout.h"

#include <optional>
#include <string>

namespace Mevo {
class DialogFrame;
class ScrollRect;
} // namespace Mevo

namespace Mevo::Theme {

/// As a width or height: the piece's usual size, which for texts and boxes is what their content needs.
inline constexpr float Auto = 0;
/// As a width or height: all the room there is, shared equally in a row.
inline constexpr float Fill = -1;

inline constexpr Vec2 TopLeft{0, 1}, Top{0.5f, 1}, TopRight{1, 1};
inline constexpr Vec2 Left{0, 0.5f}, Centre{0.5f, 0.5f}, Right{1, 0.5f};
inline constexpr Vec2 BottomLeft{0, 0}, Bottom{0.5f, 0}, BottomRight{1, 0};

/// In a row, column or grid a piece follows the one before it, unless it has an anchor. Anywhere else it is
/// centred, unless it has an anchor.
struct Place {
    Vec2 size{Auto, Auto};
    /// This point of the piece lies on the same point of its parent.
    std::optional<Vec2> anchor{};
    /// Moves an anchored piece.
    Vec2 offset{};
    /// Keeps an anchored piece away from the edges that it fills up to.
    Insets margin{};
};

/// Covers the parent, also in a row or column.
constexpr Place Cover(Insets margin = {}) {
    return {.size = {Fill, Fill}, .anchor = Centre, .margin = margin};
}

/// What a piece is put into: an object, any component of it, or a scroll list or dialog, which stands for its
/// content.
class Parent {
public:
    Parent(SceneObject& object) : _object(object) {}
    Parent(Component& component) : _object(component.Object()) {}
    Parent(ScrollRect& list);
    Parent(DialogFrame& dialog);

    SceneObject& Object() const { return _object; }

private:
    SceneObject& _object;
};

struct Stack {
    std::string name{};
    float spacing = 12;
    Insets padding{};
    TextAnchor align = TextAnchor::MiddleCenter;
};

struct Cells {
    std::string name = "Grid";
    Vec2 cell{100, 100};
    /// Zero for as many as fit.
    int columns = 0;
    float spacing = 12;
    Insets padding{};
};

/// An empty rectangle. `usualSize` stands in wherever the place says `Auto`.
SceneObject& Box(Parent parent, std::string name, Place place = {}, Vec2 usualSize = {Auto, Auto});
/// In a column, a row fills the width.
SceneObject& Row(Parent parent, Stack stack = {}, Place place = {});
/// In a row or column, a column fills the width.
SceneObject& Column(Parent parent, Stack stack = {}, Place place = {});
SceneObject& Grid(Parent parent, Cells cells, Place place = {});
/// A gap in a row or column; with `Fill`, it pushes its neighbours apart.
SceneObject& Spacer(Parent parent, float length = Fill);

/// Gives a piece another size, for a layout that changes with its room; `Auto` leaves that side as it is.
void Resize(SceneObject& piece, Vec2 size);

/// Makes any piece arrange what is put into it.
SceneObject& Arrange(Parent piece, Axis direction, const Stack& stack = {});
/// `Fill` in a column and `Auto` elsewhere: the usual width of what spans a dialog.
float AcrossColumn(Parent parent);

} // namespace Mevo::Theme
