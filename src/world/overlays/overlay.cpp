/*
 * Shows, hides and removes overlays, and keeps a container in step with those it holds. The
 * container learns through RemovedEvent that an overlay went, and removes itself once none is
 * left. It also measures its icons for the layout and tells the manager when something moved. Both
 * the list of icons and their area are kept until a flag or a placement version shows them to be
 * stale.
 */
#include "world/overlays/overlay.h"

#include "engine/log/log.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "world/overlays/overlay_icon.h"
#include "world/overlays/overlay_manager.h"
#include "world/overlays/overlay_templates.h"

#include <algorithm>
#include <utility>

namespace Mevo {

void Overlay::Hide() {
    Object().SetActive(false);
}

void Overlay::Show() {
    Object().SetActive(true);
}

void Overlay::Remove() {
    // Raised before the object is destroyed, so that listeners still receive a whole overlay.
    FireRemovedEvent();
    Object().Destroy();
}

bool NearlyEqual(const Rect& one, const Rect& other) {
    // In world units.
    constexpr float Hair = 1e-3f;
    // Both corners must agree on both axes: a shift of 0.0005 passes, one of 0.002 does not.
    return glm::all(glm::lessThanEqual(glm::abs(one.min - other.min), Vec2(Hair))) &&
           glm::all(glm::lessThanEqual(glm::abs(one.max - other.max), Vec2(Hair)));
}

OverlayParent::OverlayParent()
    : _rectTransform(RectTransform::Of(Object())), _canvasGroup(Object().Add<CanvasGroup>()) {
    _rectTransform.Watch(this);
}

void OverlayParent::OnDestroyed() {
    _rectTransform.Watch(nullptr);
}

void OverlayParent::OnPlacementChanged() {
    // Tells the manager once until TakeMoved clears the flag, however many moves follow. Without a
    // manager the flag stays down, so a later move is still told.
    if (_moved || !OverlayManager::HasInstance()) return;
    _moved = true;
    OverlayManager::Instance()->ContainerMoved(*this);
}

bool OverlayParent::Standing::IsLike(const Standing& other) const {
    // The has_value comparison must come before the areas: it ensures that other.icons holds a
    // value when icons does.
    return in == other.in && balloon == other.balloon && icons.has_value() == other.icons.has_value() &&
           (!icons || NearlyEqual(*icons, *other.icons));
}

OverlayParent::Standing OverlayParent::StandingNow() const {
    if (!Object().IsActiveInHierarchy()) return {};
    // A balloon rides on a car and would make every icon that it passes jump.
    if (HoldsBalloon()) return {.balloon = true};
    return {.in = true, .icons = IconsArea()};
}

void OverlayParent::Hide() {
    ForEachOverlay(&Overlay::Hide);
    _canvasGroup.SetInteractable(false);
    _canvasGroup.SetBlocksRaycasts(false);
}

void OverlayParent::Show() {
    ForEachOverlay(&Overlay::Show);
    _canvasGroup.SetInteractable(true);
    _canvasGroup.SetBlocksRaycasts(true);
}

void OverlayParent::Remove() {
    ForEachOverlay(&Overlay::Remove);
    // Inactive, it could never wait for the end of the frame.
    if (!Object().IsActiveInHierarchy()) Overlay::Remove();
}

void OverlayParent::UpdateBounds(const Rect& bounds) {
    UpdateSize(bounds);
    UpdatePosition(bounds);
}

void OverlayParent::UpdatePosition(const Rect& bounds) {
    // The centre is kept without the nudge, so that a new nudge replaces the old one instead of
    // adding to it. From centre (4, 2), nudge (0, 1) gives (4, 3), and a zero nudge leads back to
    // (4, 2).
    _centre = bounds.Centre();
    Object().SetPosition(_centre + _nudge);
}

void OverlayParent::SetNudge(Vec2 nudge) {
    if (nudge == _nudge) return;
    _nudge = nudge;
    Object().SetPosition(_centre + _nudge);
    // Read where the icons went, so that the next move of any of them is told, and raises the placement again.
    for (const auto& [icon, rect] : Icons()) icon->Object().LocalToWorld();
}

const std::vector<std::pair<const OverlayIcon*, const RectTransform*>>& OverlayParent::Icons() const {
    if (!std::exchange(_iconsKnown, true)) {
        // New icons make the old area worthless even if the placement has not changed since it was
        // measured.
        _iconsAreaVersion = ~std::uint64_t(0);
        _icons.clear();
        for (OverlayIcon* icon : Object().GetAllInChildren<OverlayIcon>())
            _icons.emplace_back(icon, &RectTransform::Of(icon->Object()));
        // Found by its name: an object called anything else does not count as a balloon.
        _holdsBalloon = Object().Find("RoadAgentBalloon") != nullptr;
    }
    return _icons;
}

bool OverlayParent::HoldsBalloon() const {
    // Called for its effect, as it brings _holdsBalloon up to date.
    Icons();
    return _holdsBalloon;
}

std::optional<Rect> OverlayParent::IconsArea() const {
    // Must run before the version is compared, since it resets that version when the icons have
    // changed.
    const std::vector<std::pair<const OverlayIcon*, const RectTransform*>>& icons = Icons();
    if (_rectTransform.PlacementVersion() == _iconsAreaVersion) return _iconsArea;
    std::optional<Rect> area;
    for (const auto& [icon, rect] : icons) {
        // Measured at the size it pops up to, about the point it pops from.
        const Rect local = rect->LocalRect();
        // With the nudge taken off, an icon at x = 10 under a nudge of 2 is measured about 8, and
        // the layout's own shifts do not feed back into its input.
        const Vec2 at = Vec2(icon->Object().Position()) - _nudge;
        const Rect full{at + local.min * OverlayScale, at + local.max * OverlayScale};
        area = area ? area->Union(full) : full;
    }
    _iconsArea = area;
    _iconsAreaVersion = _rectTransform.PlacementVersion();
    return area;
}

void OverlayParent::UpdateSize(const Rect& bounds) {
    _rectTransform.SetSize(bounds.Size());
}

void OverlayParent::UpdateSorting(int sorting) {
    const SceneObject::List& siblings = Object().Parent()->Children();
    // Leaves the order alone if this object already stands at that index.
    if (sorting >= std::ssize(siblings) || siblings[sorting].get() != &Object()) Object().SetSiblingIndex(sorting);
}

void OverlayParent::UpdateAlpha(float alpha) {
    _canvasGroup.SetAlpha(alpha);
}

float OverlayParent::CalcLongestAnimationTime() const {
    float longest = 0;
    // The overlays animate side by side, so the longest time counts, not the sum. Lost handles are
    // skipped, and an empty container gives 0.
    for (const auto& overlay : _overlays)
        if (overlay) longest = std::max(longest, overlay->AnimationTime());
    return longest;
}

void OverlayParent::Adopt(Overlay& overlay) {
    overlay.RemovedEvent.Subscribe(this, &OverlayParent::OnOverlayRemoved);
    _overlays.emplace_back(overlay);
}

void OverlayParent::ForEachOverlay(void (Overlay::*operation)()) {
    // Goes through a copy, because Remove can come back through OnOverlayRemoved and erase from
    // _overlays during the loop.
    for (const auto& overlay : std::vector(_overlays))
        if (overlay) (*overlay.*operation)();
}

void OverlayParent::OnOverlayRemoved(Overlay& overlay) {
    // Empty handles belong to overlays that were destroyed without raising the event. They are
    // cleared here, with one warning each, or the container would never count as empty.
    for (auto lost = std::erase(_overlays, Handle<Overlay>()); lost > 0; --lost)
        Log::Warning("An overlay has been removed from '{}' without firing ClosedEvent! ", Object().Name());

    overlay.RemovedEvent.UnsubscribeAll(this);
    const bool wasHeld = std::erase(_overlays, &overlay) > 0;
    // Only the loss of an overlay that was held can start the removal, and the wait needs an
    // active object to run on.
    if (wasHeld && _overlays.empty() && IsActiveAndEnabled()) StartRoutine(RemoveIfStillEmpty());
}

Routine OverlayParent::RemoveIfStillEmpty() {
    co_await EndOfFrame();
    // Checked again after the wait: an overlay created in the same frame keeps the container
    // alive.
    if (_overlays.empty()) Overlay::Remove();
}

} // namespace Mevo
