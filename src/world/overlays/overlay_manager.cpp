#include "world/overlays/overlay_manager.h"

#include "engine/graphics/camera.h"
#include "engine/routines/action_invoker.h"
#include "engine/ui/canvas.h"
#include "world/overlays/overlay_link.h"
#include "world/overlays/overlay_templates.h"

#include <algorithm>
#include <array>

namespace Mevo {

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

void OverlayManager::RemoveOverlay(const SceneObject& linkTo) {
    OverlayLink* const link = GetOverlayLink(linkTo);
    if (!link) return;
    _overlayLinksByObject.erase(&linkTo);
    std::erase(_overlayLinks, link);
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
    if (_overlayLinksRequiringUpdate.empty()) return;
    for (OverlayLink* link : std::exchange(_overlayLinksRequiringUpdate, {})) link->UpdateOverlayPosition();

    // A balloon asks for this every frame, and seldom changes the order.
    if (!std::ranges::is_sorted(_overlayLinks, {}, &OverlayLink::SortingOrder))
        std::ranges::stable_sort(_overlayLinks, {}, &OverlayLink::SortingOrder);
    int sorting = 0;
    for (OverlayLink* link : _overlayLinks) link->UpdateOverlaySorting(sorting++);
}

void OverlayManager::LayOutIcons() {
    // A little apart, in world units.
    constexpr float Gap = 4;
    constexpr int MostMoves = 8;
    struct Placed {
        OverlayParent* parent;
        Rect area;
    };
    std::vector<Placed> placed;
    placed.reserve(_overlayLinks.size());
    // From the front: what is drawn in front keeps its place, and what is behind it climbs above it.
    for (auto link = _overlayLinks.rbegin(); link != _overlayLinks.rend(); ++link) {
        OverlayParent* const parent = (*link)->OverlayParent();
        // A balloon rides on a car and would make every icon that it passes jump.
        if (!parent || !parent->Object().IsActiveInHierarchy() || parent->Object().Find("RoadAgentBalloon")) continue;
        const std::optional<Rect> icons = parent->IconsArea();
        if (!icons) {
            parent->SetNudge({0, 0});
            continue;
        }
        Rect area = *icons;
        for (int move = 0; move < MostMoves; ++move) {
            const auto over =
                std::ranges::find_if(placed, [&](const Placed& other) { return other.area.Overlaps(area); });
            if (over == placed.end()) break;
            const float rise = over->area.max.y + Gap - area.min.y;
            area.min.y += rise;
            area.max.y += rise;
        }
        placed.push_back({parent, area});
    }

    std::vector<Rect> covered;
    Rect window{Vec2(-1e9f), Vec2(1e9f)};
    if (const Camera* const camera = Camera::Main(); camera && _keepClearOf) {
        const auto toWorld = [camera](const Rect& screen) {
            const Vec2 one = camera->ScreenToWorldPoint(screen.min), other = camera->ScreenToWorldPoint(screen.max);
            return Rect{glm::min(one, other), glm::max(one, other)};
        };
        window = toWorld({{0, 0}, Vec2(camera->PixelWidth(), camera->PixelHeight())});
        for (const Rect& screen : _keepClearOf()) covered.push_back(toWorld(screen));
    }
    for (Placed& each : placed) {
        // What a way out from under the interface must not end on: the interface, and the other icons.
        const auto obstacle = [&](const Rect& area) -> const Rect* {
            const auto cover = std::ranges::find_if(covered, [&](const Rect& other) { return other.Overlaps(area); });
            if (cover != covered.end()) return &*cover;
            const auto icon = std::ranges::find_if(
                placed, [&](const Placed& other) { return &other != &each && other.area.Overlaps(area); });
            return icon == placed.end() ? nullptr : &icon->area;
        };
        const auto moved = [&](Vec2 step) { return Rect{each.area.min + step, each.area.max + step}; };
        // Out by the shortest way, going on in that direction past whatever it would end on.
        const auto under = std::ranges::find_if(covered, [&](const Rect& area) { return area.Overlaps(each.area); });
        if (under != covered.end()) {
            std::array<Vec2, 4> ways{};
            for (int side = 0; side < 4; ++side) {
                const Rect* in = &*under;
                for (int move = 0; in && move < MostMoves; ++move) {
                    const Rect& from = each.area;
                    Vec2& step = ways[side];
                    switch (side) {
                    case 0: step.x = in->max.x + Gap - from.min.x; break;
                    case 1: step.x = in->min.x - Gap - from.max.x; break;
                    case 2: step.y = in->max.y + Gap - from.min.y; break;
                    default: step.y = in->min.y - Gap - from.max.y; break;
                    }
                    in = obstacle(moved(step));
                }
            }
            // Rather into the window than out of it.
            const Vec2 way = *std::ranges::min_element(ways, {}, [&](Vec2 step) {
                const Rect area = moved(step);
                const bool inside = window.Contains(area.min) && window.Contains(area.max);
                return glm::length(step) + (inside || !window.Overlaps(each.area) ? 0 : 1e6f);
            });
            each.area = moved(way);
        }
        const std::optional<Rect> icons = each.parent->IconsArea();
        each.parent->SetNudge(each.area.min - icons->min);
    }
}

void OverlayManager::OnDestroyed() {
    _overlayLinks.clear();
    _overlayLinksByObject.clear();
    _overlayLinksRequiringUpdate.clear();
    SingletonComponent::OnDestroyed();
}

OverlayParent& OverlayManager::ContainerOf(SceneObject& linkTo) {
    if (const OverlayLink* link = GetOverlayLink(linkTo)) return *link->OverlayParent();

    auto& link = linkTo.Add<OverlayLink>();
    _overlayLinks.push_back(&link);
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
