#include "world/overlays/overlay_manager.h"

#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/routines/action_invoker.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "world/overlays/overlay_link.h"
#include "world/overlays/overlay_templates.h"

#include <algorithm>
#include <array>

namespace Mevo {

namespace {

// A little apart, in world units.
constexpr float Gap = 4;
constexpr int MostMoves = 8;

/// The step that takes an area out from under what covers the window by the shortest way, going on in that
/// direction past whatever `obstacle` says it would end on; none for an area that nothing covers.
template <class Obstacle>
Vec2 WayOut(const Rect& area, const std::vector<Rect>& covered, const Rect& window, const Obstacle& obstacle) {
    const auto under = std::ranges::find_if(covered, [&](const Rect& other) { return other.Overlaps(area); });
    if (under == covered.end()) return {0, 0};
    const auto moved = [&](Vec2 step) { return Rect{area.min + step, area.max + step}; };
    std::array<Vec2, 4> ways{};
    for (int side = 0; side < 4; ++side) {
        const Rect* in = &*under;
        for (int move = 0; in && move < MostMoves; ++move) {
            Vec2& step = ways[side];
            switch (side) {
            case 0: step.x = in->max.x + Gap - area.min.x; break;
            case 1: step.x = in->min.x - Gap - area.max.x; break;
            case 2: step.y = in->max.y + Gap - area.min.y; break;
            default: step.y = in->min.y - Gap - area.max.y; break;
            }
            in = obstacle(moved(step));
        }
    }
    // Rather into the window than out of it.
    return *std::ranges::min_element(ways, {}, [&](Vec2 step) {
        const Rect at = moved(step);
        const bool inside = window.Contains(at.min) && window.Contains(at.max);
        return glm::length(step) + (inside || !window.Overlaps(area) ? 0 : 1e6f);
    });
}

} // namespace

OverlayManager& OverlayManager::Create(SceneObject& parent, int sortingLayer) {
    SceneObject& object = parent.CreateChild("Overlays");
    object.Add<Canvas>(RenderSpace::World).SetSortingLayer(sortingLayer);
    object.Add<OverlayIconAssetCollection>();
    object.Add<OverlayPlingAssetCollection>();
    object.Add<LevelSpriteAssetCollection>();
    return object.Add<OverlayManager>();
}

void OverlayManager::UpdateOverlay(const SceneObject& linkTo) {
    OverlayLink* const link = GetOverlayLink(linkTo);
    if (link && std::ranges::count(_overlayLinksRequiringUpdate, link) == 0)
        _overlayLinksRequiringUpdate.push_back(link);
}

void OverlayManager::KeepClearOf(const RectTransform& interface, ScreenAreas areas) {
    _interface = interface;
    _keepClearOf = std::move(areas);
    _coveredKnown = false;
}

void OverlayManager::RemoveOverlay(const SceneObject& linkTo) {
    OverlayLink* const link = GetOverlayLink(linkTo);
    if (!link) return;
    _overlayLinksByObject.erase(&linkTo);
    std::erase(_overlayLinks, link);
    _linksChanged = true;
    std::erase(_overlayLinksRequiringUpdate, link);
    link->Deinit();
    link->DestroyComponent();
}

void OverlayManager::DisableInteractionRequest(const void* source) {
    // In this order the icons stay active for as long as they take to shrink away.
    if (!InteractionsDisabled()) DisableInteractions();
    _disableInteractionRequestSources.push_back(source);
}

void OverlayManager::EnableInteractionRequest(const void* source) {
    auto& sources = _disableInteractionRequestSources;
    if (const auto found = std::ranges::find(sources, source); found != sources.end()) sources.erase(found);
    if (sources.empty()) EnableInteractions();
}

void OverlayManager::OnLateFrame() {
    LayOutIcons();
    bool reordered = false;
    // A balloon asks for this every frame, and seldom changes the order.
    for (OverlayLink* link : std::exchange(_overlayLinksRequiringUpdate, {}))
        reordered = link->UpdateOverlayPosition() || reordered;
    if (reordered || _linksChanged) {
        if (!std::ranges::is_sorted(_overlayLinks, {}, &OverlayLink::FollowedSortingOrder))
            std::ranges::stable_sort(_overlayLinks, {}, &OverlayLink::FollowedSortingOrder);
        int sorting = 0;
        for (OverlayLink* link : _overlayLinks) link->UpdateOverlaySorting(sorting++);
        // Laid out again in the next frame, from the front as they now stand.
        _iconLayout.reset();
        _linksChanged = false;
    }
    KeepBalloonsClear();
}

void OverlayManager::KeepBalloonsClear() {
    if (!_iconLayout) return;
    const IconLayout& layout = *_iconLayout;
    // Where the other icons are drawn now: a balloon does not come out onto one of them.
    std::optional<std::vector<Rect>> shown;
    const auto obstacle = [&](const Rect& at) -> const Rect* {
        const auto cover = std::ranges::find_if(layout.covered, [&](const Rect& other) { return other.Overlaps(at); });
        if (cover != layout.covered.end()) return &*cover;
        if (!shown) {
            shown.emplace();
            for (const auto& [parent, area] : layout.placed)
                shown->push_back({area.min + parent->Nudge(), area.max + parent->Nudge()});
        }
        const auto icon = std::ranges::find_if(*shown, [&](const Rect& other) { return other.Overlaps(at); });
        return icon == shown->end() ? nullptr : &*icon;
    };
    for (OverlayLink* link : _overlayLinks) {
        OverlayParent* const parent = link->OverlayParent();
        if (!parent || !parent->HoldsBalloon() || !parent->Object().IsActiveInHierarchy()) continue;
        const std::optional<Rect> icons = parent->IconsArea();
        parent->SetNudge(icons ? WayOut(*icons, layout.covered, layout.window, obstacle) : Vec2(0, 0));
    }
}

bool OverlayManager::IconLayout::IsLike(const IconLayout& other) const {
    // In world units.
    constexpr float Hair = 1e-3f;
    const auto near = [](const Rect& one, const Rect& other) {
        return glm::all(glm::lessThanEqual(glm::abs(one.min - other.min), Vec2(Hair))) &&
               glm::all(glm::lessThanEqual(glm::abs(one.max - other.max), Vec2(Hair)));
    };
    return bare == other.bare && near(window, other.window) &&
           std::ranges::equal(placed, other.placed,
                              [&](const Icons& one, const Icons& another) {
                                  return one.parent == another.parent && near(one.area, another.area);
                              }) &&
           std::ranges::equal(covered, other.covered, near);
}

void OverlayManager::MeasureWindow(IconLayout& layout) {
    const Camera* const camera = Camera::Main();
    const RectTransform* const interface = _interface.Get();
    // An interface that has gone covers nothing.
    if (!interface) _keepClearOf = nullptr;
    if (!camera || !_keepClearOf) return;
    const View view{camera, camera->Object().Position(), camera->OrthographicSize(), Screen::Size()};
    const bool interfaceMoved = !_coveredKnown || interface->PlacementVersion() != _interfacePlacement;
    if (_iconLayout && view == _measuredView && !interfaceMoved) {
        layout.window = _iconLayout->window;
        layout.covered = _iconLayout->covered;
        return;
    }
    if (interfaceMoved) {
        // Measuring reads where every part is, so that a part that moves from there raises the version again.
        _coveredOnScreen = _keepClearOf();
        _interfacePlacement = interface->PlacementVersion();
        _coveredKnown = true;
    }
    _measuredView = view;
    const auto toWorld = [camera](const Rect& screen) {
        const Vec2 one = camera->ScreenToWorldPoint(screen.min), other = camera->ScreenToWorldPoint(screen.max);
        return Rect{glm::min(one, other), glm::max(one, other)};
    };
    layout.window = toWorld({{0, 0}, Vec2(camera->PixelWidth(), camera->PixelHeight())});
    for (const Rect& screen : _coveredOnScreen) layout.covered.push_back(toWorld(screen));
}

void OverlayManager::LayOutIcons() {
    IconLayout layout;
    layout.placed.reserve(_overlayLinks.size());
    // From the front: what is drawn in front keeps its place, and what is behind it climbs above it. Each container
    // measures its icons again only after one of them moved.
    for (auto link = _overlayLinks.rbegin(); link != _overlayLinks.rend(); ++link) {
        OverlayParent* const parent = (*link)->OverlayParent();
        // A balloon rides on a car and would make every icon that it passes jump.
        if (!parent || !parent->Object().IsActiveInHierarchy() || parent->HoldsBalloon()) continue;
        if (const std::optional<Rect> icons = parent->IconsArea())
            layout.placed.push_back({parent, *icons});
        else
            layout.bare.push_back(parent);
    }
    MeasureWindow(layout);
    // Where nothing that it depends on moved, the icons stay where they were put.
    if (_iconLayout && _iconLayout->IsLike(layout)) return;

    for (OverlayParent* parent : layout.bare) parent->SetNudge({0, 0});
    std::vector<Rect> areas;
    areas.reserve(layout.placed.size());
    for (const auto& [parent, icons] : layout.placed) {
        Rect area = icons;
        for (int move = 0; move < MostMoves; ++move) {
            const auto over = std::ranges::find_if(areas, [&](const Rect& other) { return other.Overlaps(area); });
            if (over == areas.end()) break;
            const float rise = over->max.y + Gap - area.min.y;
            area.min.y += rise;
            area.max.y += rise;
        }
        areas.push_back(area);
    }
    const Rect& window = layout.window;
    const std::vector<Rect>& covered = layout.covered;
    for (std::size_t each = 0; each < areas.size(); ++each) {
        Rect& area = areas[each];
        // What a way out from under the interface must not end on: the interface, and the other icons.
        const auto obstacle = [&](const Rect& at) -> const Rect* {
            const auto cover = std::ranges::find_if(covered, [&](const Rect& other) { return other.Overlaps(at); });
            if (cover != covered.end()) return &*cover;
            for (std::size_t other = 0; other < areas.size(); ++other)
                if (other != each && areas[other].Overlaps(at)) return &areas[other];
            return nullptr;
        };
        const Vec2 way = WayOut(area, covered, window, obstacle);
        area = Rect{area.min + way, area.max + way};
        layout.placed[each].parent->SetNudge(area.min - layout.placed[each].area.min);
    }
    _iconLayout = std::move(layout);
}

void OverlayManager::OnDestroyed() {
    _overlayLinks.clear();
    _overlayLinksByObject.clear();
    _overlayLinksRequiringUpdate.clear();
    _iconLayout.reset();
    _keepClearOf = nullptr;
    SingletonComponent::OnDestroyed();
}

OverlayParent& OverlayManager::ContainerOf(SceneObject& linkTo) {
    if (const OverlayLink* link = GetOverlayLink(linkTo)) return *link->OverlayParent();

    auto& link = linkTo.Add<OverlayLink>();
    _overlayLinks.push_back(&link);
    _linksChanged = true;
    _overlayLinksByObject[&linkTo] = &link;
    _overlayLinksRequiringUpdate.push_back(&link);

    auto& container = Object().CreateChild("Overlay(" + linkTo.Name() + ")").Add<OverlayParent>();
    if (InteractionsDisabled()) container.UpdateAlpha(0);
    link.Init(container);
    return container;
}

OverlayLink* OverlayManager::GetOverlayLink(const SceneObject& linkTo) const {
    const auto found = _overlayLinksByObject.find(&linkTo);
    return found == _overlayLinksByObject.end() ? nullptr : found->second;
}

void OverlayManager::DisableInteractions() {
    float longest = 0;
    for (const OverlayLink* link : _overlayLinks) {
        link->OverlayParent()->Hide();
        longest = std::max(longest, link->OverlayParent()->CalcLongestAnimationTime());
    }
    const Action updateAlpha{this, &OverlayManager::UpdateInteractionsAlpha};
    ActionInvoker::CancelInvoke(*this, updateAlpha);
    ActionInvoker::Invoke(*this, updateAlpha, longest, false);
    InteractionEnabledChangedEvent.Raise(false);
}

void OverlayManager::EnableInteractions() {
    for (const OverlayLink* link : _overlayLinks) link->OverlayParent()->Show();
    ActionInvoker::CancelInvoke(*this, {this, &OverlayManager::UpdateInteractionsAlpha});
    UpdateInteractionsAlpha();
    InteractionEnabledChangedEvent.Raise(true);
}

void OverlayManager::UpdateInteractionsAlpha() {
    for (const OverlayLink* link : _overlayLinks) link->OverlayParent()->UpdateAlpha(InteractionsDisabled() ? 0 : 1);
}

} // namespace Mevo
