// The rectangle of an interface object, anchored to its parent's rectangle. Anchors and pivot are fractions from
// the bottom left; the object's own position is the pivot's, so moving the object moves the rectangle.
#pragma once

#include "engine/graphics/list/recorded_quads.h"
#include "engine/math/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/placement_watcher.h"

#include <cstdint>
#include <memory>
#include <utility>

namespace Mevo {

class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class RectMask;
class Selectable;

enum class Axis { Horizontal, Vertical };

constexpr int Index(Axis axis) {
    return static_cast<int>(axis);
}

/// Distances inwards from the four edges of a rectangle.
struct Insets {
    constexpr Insets(float all = 0) : Insets(all, all) {}
    constexpr Insets(float horizontal, float vertical) : Insets(horizontal, vertical, horizontal, vertical) {}
    constexpr Insets(float left, float top, float right, float bottom)
        : left(left), top(top), right(right), bottom(bottom) {}

    /// The left or the top inset.
    constexpr float Leading(Axis axis) const { return axis == Axis::Horizontal ? left : top; }
    constexpr float Total(Axis axis) const { return axis == Axis::Horizontal ? left + right : top + bottom; }

    float left, top, right, bottom;
};

class RectTransform final : public Component {
public:
    /// The enabled toolkit components of the object, kept here so that drawing, hit-testing and layout need not
    /// search for them. Each enters itself; an object has at most one of a kind.
    struct AttachedParts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        Selectable* control = nullptr;
        LayoutGroup* layout = nullptr;
        LayoutElement* element = nullptr;
        ContentSizeFitter* fitter = nullptr;
    };

    /// The object's rectangle, added (100 by 100, centred) when it has none.
    static RectTransform& Of(SceneObject& object) { return object.GetOrAdd<RectTransform>(); }

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    /// The size beyond the distance between the anchors: the size itself when they coincide.
    Vec2 SizeDelta() const { return _sizeDelta; }
    /// The pivot's distance from the anchors.
    Vec2 AnchoredPosition() const;

    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchors(Vec2 both) { SetAnchors(both, both); }
    void SetPivot(Vec2 pivot);
    void SetSizeDelta(Vec2 sizeDelta);
    void SetAnchoredPosition(Vec2 position);

    /// The lower-left corner's distance from the minimum anchor, and the upper-right corner's from the maximum.
    Vec2 OffsetMin() const { return AnchoredPosition() - _sizeDelta * _pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + _sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    /// Fills the parent, less the insets.
    void Stretch(Insets insets = {});

    Vec2 Size() const { return _size; }
    /// Keeps the anchors.
    void SetSize(Vec2 size);
    void SetSize(Axis axis, float size);

    /// In the object's own space, whose origin is the pivot.
    Rect LocalRect() const;
    /// The bounds in the world, which for a screen canvas are screen pixels.
    Rect WorldRect() const;

    RectTransform* ParentRect() const;
    /// Asks for the layout that this rectangle is part of to be redone before the frame is drawn.
    void MarkLayoutDirty();

    /// What a canvas drew of the object and everything beneath it, and what of the canvas decided it.
    struct DrawnTree {
        RecordedQuads drawn;
        float shade = 1;
        float borderScale = 1;
        bool grey = false;
        Rect visible;
        /// Where every rectangle that it held up to what could be seen lies: any visible area that holds it strictly,
        /// as `visible` did, sees it drawn alike. Unbounded where what it drew hung on what could be seen otherwise.
        Rect reach;
        bool bounded = false;
        float opacity = 1;
        std::uint64_t glyphPages = 0;
    };

    /// Tells the canvas that what it drew of this object, and so of everything above it, may have changed.
    void MarkDrawingChanged();
    /// Whether it was marked since the canvas last asked.
    bool TakeDrawingChanged() const { return std::exchange(_drawingChanged, false); }
    bool DrawingChanged() const { return _drawingChanged; }

    /// Goes up whenever this rectangle or one beneath it moves, changes its size, shows or hides, gains or loses
    /// a child, a control or a graphic (a text or a picture), or has its text emptied or filled: what is laid out
    /// from these rectangles need be laid out again only after it went up.
    /// A rectangle whose world placement has not been read since it last moved is not told of a further move, so a
    /// reader must have read the placements that it depends on, as measuring them does.
    std::uint64_t PlacementVersion() const { return _placementVersion; }
    /// Raises the version of this rectangle and of every one above it.
    void MarkPlacementChanged();
    /// One at most, which must stop before it goes; null stops it.
    void Watch(PlacementWatcher* watcher) { _watcher = watcher; }

    /// Where the graphics of the object and of everything beneath it could catch or cover a point, as the canvas
    /// last worked it out for its hit tests: it holds while neither this placement version nor any text's lines
    /// change.
    struct HitReach {
        std::uint64_t version = 0;
        std::uint64_t lines = 0;
        Rect area;
        /// False where something beneath could hit a point anywhere, as far as is known without laying it out.
        bool bounded = false;
        bool known = false;
    };

    AttachedParts Parts;
    /// The canvas's own, from the first time it draws the object.
    mutable std::unique_ptr<DrawnTree> Drawn;
    /// The canvas's own, from the first time it hit-tests the object.
    mutable HitReach Hits;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;
    void OnTransformChanged() override;

private:
    friend class Layout;

    Vec2 ParentSize() const;
    /// Recomputes the size and the object's position, then those of the children if they are affected.
    void Place(Vec2 anchoredPosition);

    Vec2 _anchorMin{0.5f};
    Vec2 _anchorMax{0.5f};
    Vec2 _pivot{0.5f};
    Vec2 _sizeDelta{100};
    Vec2 _anchoredPosition{0};

    Vec2 _size{100};
    Vec2 _lowerLeft{-50};
    /// What the object's local position was last set to from here; any other value was set on the object.
    Vec2 _placedPosition{0};
    std::uint64_t _placementVersion = 0;
    PlacementWatcher* _watcher = nullptr;
    bool _layoutQueued = false;
    mutable bool _drawingChanged = true;
};

/// A component of an object with a rectangle.
class UIComponent : public Component {
public:
    RectTransform& Frame() const { return _frame; }

private:
    RectTransform& _frame = RectTransform::Of(Object());
};

} // namespace Mevo
