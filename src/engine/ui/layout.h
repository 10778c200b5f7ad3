// Automatic layout: objects say what size they would like, and groups share out their room. Widths are settled
// first, then heights, so that a text's height can follow from its width. Only what changed is redone, once a
// frame before drawing.
#pragma once

#include "engine/text/text_layout.h"
#include "engine/ui/rect_transform.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Mevo {

/// An object's wishes along one axis.
struct LayoutSizes {
    float min = 0;
    float preferred = 0;
    /// Its weight when room beyond the preferred sizes is shared out.
    float flexible = 0;
};

class Layout {
public:
    /// From the object's group, else its graphic; a `LayoutElement` overrides either.
    static LayoutSizes Measure(const RectTransform& rect, Axis axis);
    static bool IsPlacedByParent(const RectTransform& rect);
    /// Does the pending layout now, for code that needs the resulting sizes.
    static void Flush();
    /// Counts the times that a layout anywhere was marked for redoing: what is measured of one stays as it was
    /// while this stays the same.
    static std::uint64_t Changes();

private:
    friend class RectTransform;
    static void Queue(RectTransform& root);
};

/// Overrides what its object asks of a layout group.
class LayoutElement final : public UIComponent {
public:
    std::optional<float> PreferredWidth() const { return _wishes[0].preferred; }
    std::optional<float> PreferredHeight() const { return _wishes[1].preferred; }
    void SetPreferredWidth(std::optional<float> width) { SetPreferred(Axis::Horizontal, width); }
    void SetPreferredHeight(std::optional<float> height) { SetPreferred(Axis::Vertical, height); }

    void SetMin(Axis axis, std::optional<float> size);
    void SetPreferred(Axis axis, std::optional<float> size);
    void SetFlexible(Axis axis, std::optional<float> weight);

    /// An ignored object keeps its own anchors inside a group.
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore);

    LayoutSizes Override(LayoutSizes sizes, Axis axis) const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    struct Wishes {
        std::optional<float> min, preferred, flexible;
    };

    Wishes _wishes[2];
    bool _ignoreLayout = false;
};

/// Gives its object the size it prefers, along either axis or both, unless a group places the object.
class ContentSizeFitter final : public UIComponent {
public:
    ContentSizeFitter(bool fitWidth, bool fitHeight) : _fits{fitWidth, fitHeight} {}

    bool Fits(Axis axis) const { return _fits[Index(axis)]; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    bool _fits[2];
};

/// Sets the size and place of its active children.
class LayoutGroup : public UIComponent {
public:
    const Insets& Padding() const { return _padding; }
    void SetPadding(Insets padding);
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment);

    /// What the group needs to hold its children, padding included.
    virtual LayoutSizes Measure(Axis axis) const = 0;
    virtual void Arrange(Axis axis) = 0;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

    void MarkDirty();
    /// In sibling order.
    std::vector<RectTransform*> LaidOutChildren() const;
    /// Where content of this length starts, from the left or top edge, given padding and alignment.
    float StartOffset(Axis axis, float requiredSpace) const;
    /// Anchors the child to the top left, at `offset` from the left or top edge.
    static void PlaceChild(RectTransform& child, Axis axis, float offset, float size);

private:
    Insets _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

/// A row, or a column from the top. Children get their preferred length; what is missing is taken from them down
/// to their minimum, and what is left goes to the flexible ones. Across, a flexible child fills the group.
class LinearLayoutGroup final : public LayoutGroup {
public:
    explicit LinearLayoutGroup(Axis direction, float spacing = 0) : _direction(direction), _spacing(spacing) {}

    Axis Direction() const { return _direction; }
    /// A row becomes a column, or a column a row, for a screen that changes shape.
    void SetDirection(Axis direction);
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing);

    LayoutSizes Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

private:
    Axis _direction;
    float _spacing;
};

/// Equal cells, filled row by row from the top left.
class GridLayoutGroup final : public LayoutGroup {
public:
    /// With no columns given, as many as fit.
    explicit GridLayoutGroup(Vec2 cellSize, Vec2 spacing = {}, int columns = 0)
        : _cellSize(cellSize), _spacing(spacing), _columns(columns) {}

    LayoutSizes Measure(Axis axis) const override;
    void Arrange(Axis axis) override;

private:
    int Columns(int childCount) const;
    /// The length of the cells in use, without padding.
    float RequiredSpace(Axis axis, int childCount) const;

    Vec2 _cellSize;
    Vec2 _spacing;
    int _columns;
};

} // namespace Mevo
