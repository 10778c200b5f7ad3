/*
 * Keeps the icons of one object and shows at most one in each layer, the one with the highest
 * priority among those allowed. SetIcon and RemoveIcon change the records, and UpdateVisible then
 * works out afresh who is in sight. It also runs when popups enable or disable interaction and
 * when the buildings are hidden or shown. An icon that loses its place stays on record, inactive,
 * and returns when its rival goes.
 */
#include "world/overlays/overlay_icon_manager.h"

#include "engine/log/log.h"
#include "world/overlays/overlay_manager.h"
#include "world/overlays/overlay_templates.h"

#include <algorithm>
#include <array>

namespace Mevo {

namespace {

struct IconKind {
    std::string_view name;
    int priority;
};

/// In the order of OverlayIconType.
constexpr std::array<IconKind, 9> IconKinds{{
    {"Locked", OverlayIconManager::NormalPriority},
    {"TimerWithSpeedup", OverlayIconManager::HighestPriority},
    {"RoadAgentBalloon", OverlayIconManager::LowestPriority},
    {"Demolish", OverlayIconManager::HighestPriority},
    {"Upgrading", OverlayIconManager::HighestPriority},
    {"NoRoad", OverlayIconManager::HighPriority},
    {"NoEmployees", OverlayIconManager::LowPriority},
    {"Profit", OverlayIconManager::HighPriority},
    {"Level", OverlayIconManager::VisionPriority},
}};

const IconKind& KindOf(OverlayIconType type) {
    // The type's number is the index, so the table must keep the enum's order; a type beyond its
    // end throws.
    return IconKinds.at(static_cast<std::size_t>(type));
}

} // namespace

std::string_view ToString(OverlayIconType type) {
    return KindOf(type).name;
}

OverlayIcon* OverlayIconManager::SetIcon(OverlayIconType type, Action clickAction, int iconLayer) {
    // One icon per type: a second request gets the first icon back, and its own action and layer
    // are dropped.
    if (OverlayIcon* const existing = GetIcon(type)) {
        Log::Warning("Found multiple icon of type {}, this will probably be an issue.", ToString(type));
        UpdateVisible();
        return existing;
    }
    const auto iconTemplate = OverlayIconAssetCollection::Instance()->GetAsset(ToString(type));
    if (!iconTemplate) {
        Log::Warning("There is no template for the OverlayIcon of the type '{}'", ToString(type));
        // Callers have to expect null here, as no icon is made without a template.
        return nullptr;
    }

    OverlayManager& overlays = *OverlayManager::Instance();
    // Most buildings never get an icon, and need not hear of every popup.
    if (!std::exchange(_followsInteraction, true))
        overlays.InteractionEnabledChangedEvent.Subscribe(this, &OverlayIconManager::UpdateVisible);

    OverlayIcon& icon = overlays.CreateOverlay(Object(), iconTemplate);
    icon.Init(std::move(clickAction), !CanShowIcon(&icon));
    // Starts inactive, so that UpdateVisible finds a change to make if the icon wins its layer,
    // and plays its entrance.
    icon.Object().SetActive(false);
    icon.RemovedEvent.Subscribe(this, &OverlayIconManager::Forget);
    _icons.push_back({type, KindOf(type).priority, icon, iconLayer});
    UpdateVisible();
    return &icon;
}

OverlayIcon* OverlayIconManager::GetIcon(OverlayIconType type) const {
    const auto record = std::ranges::find(_icons, type, &OverlayIconMetaData::Type);
    return record == _icons.end() ? nullptr : record->Icon.Get();
}

void OverlayIconManager::RemoveIcon(OverlayIconType type) {
    OverlayIcon* const icon = GetIcon(type);
    if (!icon) return Log::Warning("There is no OverlayIcon of the type '{}'", ToString(type));
    // Forgotten before it is removed, so that the next icon in line can appear while this one
    // still shrinks, and a new icon of the same type can be set at once. The RemovedEvent that
    // follows finds no record left to erase.
    Forget(*icon);
    icon->Remove();
    UpdateVisible();
}

void OverlayIconManager::RemoveIconIfShown(OverlayIconType type) {
    if (IsShowingIcon(type)) RemoveIcon(type);
}

void OverlayIconManager::UpdateBuildingSpritesHidden(bool buildingSpritesHidden) {
    _buildingSpritesHidden = buildingSpritesHidden;
    UpdateVisible();
}

bool OverlayIconManager::CanShowIcon(const OverlayIcon* icon) const {
    // While interaction is disabled no icon may show, not even those that stay when the buildings
    // are hidden.
    if (!icon || OverlayManager::Instance()->InteractionsDisabled()) return false;
    return icon->ShowWhileTilesHidden() || !_buildingSpritesHidden;
}

const OverlayIconManager::OverlayIconMetaData* OverlayIconManager::FindHighestPriority(int iconLayer) const {
    const OverlayIconMetaData* highest = nullptr;
    for (const OverlayIconMetaData& record : _icons) {
        if (record.IconLayer != iconLayer || !CanShowIcon(record.Icon.Get())) continue;
        // Only a strictly higher priority takes over, so in a tie the icon set first stays. NoRoad
        // and Profit share a priority: in one layer, whichever came first is shown.
        if (!highest || record.Priority > highest->Priority) highest = &record;
    }
    return highest;
}

void OverlayIconManager::UpdateVisible() {
    for (const OverlayIconMetaData& record : _icons) {
        // Compares addresses within _icons, so the list must not change during this loop.
        const bool isVisible = FindHighestPriority(record.IconLayer) == &record;
        // Icons already in the right state are left alone; otherwise each update would start their
        // animation again.
        if (!record.Icon || record.Icon->Object().IsActiveSelf() == isVisible) continue;
        record.Icon->Object().SetActive(isVisible);
        if (isVisible) record.Icon->Show(); // it may have been made, or left, in its hidden pose
    }
}

void OverlayIconManager::Forget(Overlay& icon) {
    std::erase_if(_icons, [&](const OverlayIconMetaData& record) { return record.Icon.Get() == &icon; });
}

} // namespace Mevo
