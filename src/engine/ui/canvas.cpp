#include "engine/ui/canvas.h"

#include "engine/engine.h"
#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/input/event_system.h"
#include "engine/math/same_bits.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <ranges>

namespace Mevo {

namespace {

const RectTransform::AttachedParts NoParts;

bool IsNear(const RectTransform* rect, const Rect& area) {
    return !rect || rect->WorldRect().Grown(Canvas::CullMargin).Overlaps(area);
}

bool IsNear(const SceneObject& object, const Rect& area) {
    return IsNear(object.Get<RectTransform>(), area);
}

/// What of the visible area a tree's drawing hangs on: every rectangle it held up to it lies within `area`.
struct Reach {
    Rect area{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
    bool bounded = true;

    void Add(const Rect& rect) {
        area.min = glm::min(area.min, glm::min(rect.min, rect.max));
        area.max = glm::max(area.max, glm::max(rect.min, rect.max));
    }
    void Add(const Reach& other) {
        bounded = bounded && other.bounded;
        area.min = glm::min(area.min, other.area.min);
        area.max = glm::max(area.max, other.area.max);
    }
    /// Whether every rectangle within overlaps `visible`, which then decides nothing.
    bool StrictlyWithin(const Rect& visible) const {
        return bounded && area.min.x > visible.min.x && area.min.y > visible.min.y && area.max.x < visible.max.x &&
               area.max.y < visible.max.y;
    }
    /// Whether none of them does.
    bool Misses(const Rect& visible) const { return bounded && !area.Overlaps(visible); }
};

/// Whether what was drawn under `drawn.visible` is drawn alike under `visible`: the same, or a pan that leaves every
/// rectangle that the tree held up to it in sight, or out of it, as it was.
bool SeenAlike(const RectTransform::DrawnTree& drawn, const Rect& visible) {
    if (SameBits(drawn.visible, visible)) return true;
    const Reach reach{drawn.reach, drawn.bounded};
    return (reach.StrictlyWithin(visible) && reach.StrictlyWithin(drawn.visible)) ||
           (reach.Misses(visible) && reach.Misses(drawn.visible));
}

/// `rect` is the object's own. Returns whether what it drew may stand for the object and all beneath it in later
/// frames, for as long as nothing there is marked changed. A tree that was drawn alike two frames running is recorded
/// with its rectangle, and from then on handed out as it stands. `reach` takes in where what it drew hangs on the
/// visible area.
bool DrawTree(const SceneObject& object, const RectTransform* rect, DrawList& list, GraphicLook look, bool cullChildren,
              std::uint64_t glyphPages, Reach& reach) {
    const Rect visible = list.VisibleArea();
    const float opacity = list.Opacity();
    RectTransform::DrawnTree* const drawn = rect ? rect->Drawn.get() : nullptr;
    const bool changed = rect && rect->TakeDrawingChanged();
    // As in the last frame that drew it, short of what the list itself checks.
    const bool alike = drawn && SameBits(drawn->shade, look.shade) && SameBits(drawn->borderScale, look.borderScale) &&
                       drawn->grey == look.grey && SeenAlike(*drawn, visible) && SameBits(drawn->opacity, opacity) &&
                       drawn->glyphPages == glyphPages;
    if (alike && !changed && list.reuse.trees && list.AddRecorded(drawn->drawn)) {
        reach.Add(Reach{drawn->reach, drawn->bounded});
        return true;
    }
    const GraphicLook given = look;

    const RectTransform::AttachedParts& parts = rect ? rect->Parts : NoParts;
    const DrawList::Mark from = list.BeginRecording();
    bool recordable = rect != nullptr;
    // Within a mask, or where children are culled, what is drawn hangs on more than the graphics' rectangles.
    Reach own{.bounded = !cullChildren && !parts.mask};
    if (parts.group) {
        if (parts.group->Alpha() <= 0) return recordable;
        list.SetOpacity(opacity * parts.group->Alpha());
    }
    if (parts.control) {
        if (parts.control->IsPressed()) look.shade *= parts.control->PressedShade;
        if (!parts.control->Interactable()) look.grey = true;
    }
    if (parts.mask) list.PushClip(rect->WorldRect());

    const Rect inside = list.VisibleArea();
    if (parts.graphic) {
        own.Add(parts.graphic->DrawnRect());
        if (parts.graphic->DrawnRect().Overlaps(inside)) {
            parts.graphic->Draw(list, look);
            recordable = recordable && parts.graphic->DrawsAlike();
        }
    } else if (auto* const renderer = object.Get<Renderer>()) {
        if (renderer->IsActiveAndEnabled() && !renderer->DrawsDescendants()) {
            renderer->Draw(list);
            recordable = false;
        }
    }
    for (const auto& child : object.Children()) {
        if (!child->IsActiveSelf()) continue;
        const auto* const childRect = child->Get<RectTransform>();
        if (!cullChildren || IsNear(childRect, inside)) {
            recordable = DrawTree(*child, childRect, list, look, false, glyphPages, own) && recordable;
        }
    }

    if (parts.mask) list.PopClip();
    list.SetOpacity(opacity);
    reach.Add(own);

    if (!rect) return false;
    recordable = recordable && !rect->DrawingChanged();
    if (!rect->Drawn) rect->Drawn = std::make_unique<RectTransform::DrawnTree>();
    RectTransform::DrawnTree& now = *rect->Drawn;
    // What changes from frame to frame is never recorded, so that it costs no more than it did.
    if (recordable && alike && !changed) {
        list.EndRecording(from, now.drawn);
    } else {
        now.drawn.Clear();
    }
    now.shade = given.shade;
    now.borderScale = given.borderScale;
    now.grey = given.grey;
    now.visible = visible;
    now.reach = own.area;
    now.bounded = own.bounded;
    now.opacity = opacity;
    now.glyphPages = glyphPages;
    return recordable;
}

/// Where the tree under the object could catch or cover a point, worked out again only once it or a text changed.
const RectTransform::HitReach& HitReachOf(const SceneObject& object, const RectTransform& rect) {
    RectTransform::HitReach& kept = rect.Hits;
    const std::uint64_t lines = Text::LinesChanges();
    if (kept.known && kept.version == rect.PlacementVersion() && kept.lines == lines) return kept;
    Reach reach;
    if (rect.Parts.graphic) {
        if (const std::optional<Rect> area = rect.Parts.graphic->HitArea()) {
            reach.Add(*area);
        } else {
            reach.bounded = false;
        }
    }
    for (const auto& child : object.Children()) {
        if (!child->IsActiveSelf()) continue;
        if (const auto* const childRect = child->Get<RectTransform>()) {
            const RectTransform::HitReach& below = HitReachOf(*child, *childRect);
            reach.Add(Reach{below.area, below.bounded});
        } else {
            reach.bounded = false;
        }
    }
    kept = {.version = rect.PlacementVersion(),
            .lines = lines,
            .area = reach.area,
            .bounded = reach.bounded,
            .known = true};
    return kept;
}

/// Whether nothing of the tree could catch or cover the point, as Rect::Contains tells.
bool OutOfReach(const RectTransform::HitReach& reach, Vec2 point) {
    return reach.bounded && (point.x < reach.area.min.x || point.x >= reach.area.max.x || point.y < reach.area.min.y ||
                             point.y >= reach.area.max.y);
}

/// The first target at the point, children before their object and the last drawn first. Until one is found,
/// `covering`, if given, takes the first in that order that draws at the point, target or not. A tree whose graphics
/// all lie away from the point is passed over as a whole.
SceneObject* HitTree(SceneObject& object, Vec2 point, bool cullChildren, SceneObject** covering) {
    const auto* const rect = object.Get<RectTransform>();
    // Where children are culled, their own rectangles decide which are asked.
    if (rect && !cullChildren && OutOfReach(HitReachOf(object, *rect), point)) return nullptr;
    const RectTransform::AttachedParts& parts = rect ? rect->Parts : NoParts;
    if (parts.group && !parts.group->BlocksRaycasts()) return nullptr;
    if (parts.mask && !rect->WorldRect().Contains(point)) return nullptr;
    for (const auto& child : object.Children() | std::views::reverse) {
        if (!child->IsActiveSelf() || (cullChildren && !IsNear(*child, Rect{point, point}))) continue;
        if (SceneObject* const hit = HitTree(*child, point, false, covering)) return hit;
    }
    if (!parts.graphic) return nullptr;
    if (parts.graphic->Catches(point)) return &object;
    if (covering != nullptr && *covering == nullptr && parts.graphic->Covers(point)) *covering = &object;
    return nullptr;
}

} // namespace

Canvas::Canvas(RenderSpace space, int sortingOrder) {
    SetSpace(space);
    SetSortingOrder(sortingOrder);
}

Canvas* Canvas::RootOf(const SceneObject& object) {
    Canvas* root = nullptr;
    for (const SceneObject* above = &object; above; above = above->Parent())
        if (auto* const canvas = above->Get<Canvas>()) root = canvas;
    return root;
}

void Canvas::SetScaleFactor(float factor) {
    _scaleFactor = factor;
    _coveredScreen = {};
    CoverScreen();
}

void Canvas::CoverScreen() {
    if (Space() != RenderSpace::Screen || _coveredScreen == Screen::Size() || !IsRootCanvas()) return;
    _coveredScreen = Screen::Size();
    RectTransform& rect = RectTransform::Of(Object());
    Object().SetLocalScale(Vec2(_scaleFactor));
    rect.SetSize(_coveredScreen / _scaleFactor);
    Object().SetPosition(_coveredScreen * rect.Pivot());
    Layout::Flush();
}

Affine Canvas::LocalToScreen(const SceneObject& object) {
    const Canvas* const canvas = RootOf(object);
    const Camera* const camera = canvas && canvas->Space() == RenderSpace::Screen ? nullptr : Camera::Main();
    return camera ? camera->WorldToScreen() * object.LocalToWorld() : object.LocalToWorld();
}

Vec2 Canvas::ScreenToLocal(const SceneObject& object, Vec2 screenPoint) {
    return LocalToScreen(object).Inverse().Apply(screenPoint);
}

SceneObject* Canvas::HitTest(Vec2 point) const {
    const bool inWorld = Space() == RenderSpace::World;
    // Nothing that the interface draws lets a tap through to the world or to a canvas beneath; the target
    // behind an icon or a label still comes first.
    SceneObject* covering = nullptr;
    if (SceneObject* const target = HitTree(Object(), point, inWorld, inWorld ? nullptr : &covering)) return target;
    return covering;
}

Rect Canvas::Bounds() const {
    // The children of a world canvas may be anywhere; it culls them itself.
    return Rect{Vec2(-1e9f), Vec2(1e9f)};
}

void Canvas::Draw(DrawList& list) {
    CoverScreen();
    Layout::Flush();
    Reach reach;
    DrawTree(Object(), Object().Get<RectTransform>(), list, {.borderScale = _referencePixelsPerUnit / 100},
             Space() == RenderSpace::World, Engine::State<GlyphAtlas>().Generation(), reach);
}

void Canvas::OnEnabled() {
    Renderer::OnEnabled();
    RectTransform::Of(Object());
    EventSystem::Current().Add(*this);
    Engine::Current().LayoutPhaseEvent.Subscribe(this, &Canvas::CoverScreen);
    CoverScreen();
}

void Canvas::OnDisabled() {
    Engine::Current().LayoutPhaseEvent.Unsubscribe(this, &Canvas::CoverScreen);
    EventSystem::Current().Remove(*this);
    Renderer::OnDisabled();
}

} // namespace Mevo
