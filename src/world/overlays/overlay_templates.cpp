/*
 * Builds the scene objects of icons and plings in code and registers the builders under the names
 * of their types. A builder starts with Popping, which makes the root and its scaling tweener,
 * then adds the pictures, and ends with the component that is handed references to those parts.
 * HeadTapArea and SightingTrail decide which taps a round icon takes. The level sprites are
 * collected by counting up their names.
 */
#include "world/overlays/overlay_templates.h"

#include "core/tweening/tracks.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/canvas.h"
#include "widgets/currency/currency_view.h"
#include "widgets/theme/theme.h"
#include "world/overlays/overlay_icon_manager.h"
#include "world/overlays/overlay_pling.h"
#include "world/overlays/overlay_reward_icons.h"
#include "world/overlays/overlay_timer_with_speedup.h"

namespace Mevo {

namespace {

using namespace Theme;

constexpr float Scale = OverlayScale;

// Places on the bounds of the object beneath. A timer stays low, where a construction site is.
constexpr Vec2 OnRoof{0.5f, 0.68f};
constexpr Vec2 AtFoot{0.5f, 0.14f};
constexpr Vec2 Overhead{0.5f, 0.9f};

// In points: at a Scale of 0.85 a bubble measures 51 by 61.2 world units.
constexpr Vec2 BubbleSize{60, 72};

/// A rectangle that stands on that place of its container, and grows from there when the tweener plays.
Tweener& Popping(SceneObject& container, std::string_view name, Vec2 place, Vec2 size) {
    SceneObject& object = container.CreateChild(std::string(name));
    RectTransform& frame = RectTransform::Of(object);
    frame.SetAnchors(place);
    // Scaling works around the pivot, so the foot stays on its place while the rest grows upward.
    frame.SetPivot(Bottom);
    frame.SetSizeDelta(size);
    // The track ends at Scale and not at 1, so it also sets the lasting size of the icon.
    return object.Add<Tweener>().AddTrack<TransformScaleTweenerTrack>(
        object, {.from = Vec3(0), .to = Vec3(Scale), .duration = 0.25f, .curve = Curve::Overshoot()});
}

/// Lies over the picture instead of holding it, which would turn an icon without an action grey. A round icon
/// takes taps where its head is drawn, as a building takes them within its outline, so that what shows through its
/// corners takes its own.
Button* TapArea(Parent icon, bool round = true, bool moves = false) {
    SceneObject& area = Box(icon, "TapArea", Cover());
    // The trail is added to the same object as the head area that points at it, so the two share
    // one lifetime. For an area that is not round, moves has no effect.
    if (!round)
        area.Add<Graphic>();
    else
        area.Add<HeadTapArea>(moves ? &area.Add<SightingTrail>() : nullptr);
    return &area.Add<Button>();
}

Tweener& Bubble(SceneObject& container, OverlayIconType type, std::string_view sprite) {
    Tweener& root = Popping(container, ToString(type), OnRoof, BubbleSize);
    Icon(root, {.sprite = sprite}, Cover());
    return root;
}

// Fits the classes that are built from a button and a tweener alone. Icons with more parts to hand
// over have their own builders below.
template <class IconClass>
OverlayIcon& Marker(SceneObject& container, OverlayIconType type, std::string_view sprite) {
    Tweener& root = Bubble(container, type, sprite);
    return root.Object().Add<IconClass>(TapArea(root), root);
}

OverlayIcon& LockedIcon(SceneObject& container) {
    return Marker<OverlayIcon>(container, OverlayIconType::Locked, "overlay_locked");
}

OverlayIcon& DemolishIcon(SceneObject& container) {
    return Marker<OverlayInfoIcon>(container, OverlayIconType::Demolish, "overlay_demolish");
}

OverlayIcon& UpgradingIcon(SceneObject& container) {
    return Marker<OverlayInfoIcon>(container, OverlayIconType::Upgrading, "overlay_upgrading");
}

OverlayIcon& NoRoadIcon(SceneObject& container) {
    return Marker<OverlayInfoIcon>(container, OverlayIconType::NoRoad, "overlay_no_road");
}

OverlayIcon& NoEmployeesIcon(SceneObject& container) {
    return Marker<OverlayInfoIcon>(container, OverlayIconType::NoEmployees, "overlay_no_employees");
}

OverlayIcon& ProfitIcon(SceneObject& container) {
    Tweener& root = Bubble(container, OverlayIconType::Profit, "overlay_profit");
    // Has no sprite yet: OverlayProfitIcon::Init sets it from the name of the currency.
    Image& currency = Icon(root, {.name = "Currency"}, {.size = {40, 40}, .anchor = Bottom, .offset = {0, 22}});
    auto& source =
        currency.Object().Add<CurrencyAnimationSource>(CurrencyAnimType::Any, CurrencyAnimPositionType::WorldPosition);
    return root.Object().Add<OverlayProfitIcon>(TapArea(root), root, currency, source);
}

OverlayIcon& LevelIcon(SceneObject& container) {
    Tweener& root = Popping(container, ToString(OverlayIconType::Level), OnRoof, {48, 58});
    Image& badge = Icon(root, {}, Cover());
    // The shield is blank: its number is written in the language's own digits.
    LocalizedText& number = Label(badge, {.name = "Number", .font = Outlined.Sized(28)}, Cover({8, 14, 8, 10}));
    return root.Object().Add<OverlayLevelIcon>(TapArea(root), root, badge, number);
}

OverlayIcon& TimerIcon(SceneObject& container) {
    Tweener& root = Popping(container, ToString(OverlayIconType::TimerWithSpeedup), AtFoot, {152, 44});
    Image& plate = Panel(root, {.sprite = "overlay_timer"}, Cover({0, 0, 14, 0}));
    // Leaves the taps to the one area that TapArea lays over the whole root.
    plate.SetRaycastTarget(false);
    const BarParts bar = Bar(plate, {}, Cover({8, 8, 30, 10}));
    Icon(root, {.name = "Speedup", .sprite = "overlay_speedup"}, {.size = {45, 48}, .anchor = Right});
    // Not round, so the full rectangle of the timer takes taps, its corners included.
    return root.Object().Add<OverlayTimerWithSpeedup>(TapArea(root, false), root, bar.label, bar.fill);
}

OverlayIcon& BalloonIcon(SceneObject& container) {
    Tweener& root = Popping(container, ToString(OverlayIconType::RoadAgentBalloon), Overhead, {64, 84});
    Icon(root, {.sprite = "overlay_road_agent_balloon"}, Cover());
    auto& reward = CurrencyView::Create(root, {.fontSize = 16, .iconSize = 28, .direction = Axis::Vertical},
                                        {.anchor = Centre, .offset = {0, 11}});
    // The only icon built with a trail: a tap where its head was up to about 0.2 seconds ago can
    // still count.
    return root.Object().Add<OverlayRoadAgentIcon>(TapArea(root, true, true), root, reward);
}

OverlayPling& Pling(SceneObject& container, OverlayPlingType type, std::string_view sprite) {
    Tweener& intro = Popping(container, ToString(type), OnRoof, {200, 44});
    const FigureParts amount = Amount(intro, {.icon = sprite, .font = Outlined.Sized(28)}, {.anchor = Centre});
    // A second tweener on the same object, so that rising and scaling run apart. The rise lasts 1
    // second and the scaling 0.25, so OverlayPling shows the amount at full size for most of the
    // way and shrinks it only at the top.
    auto& move = intro.Object().Add<Tweener>().AddTrack<AnchoredPositionYTweenerTrack>(
        RectTransform::Of(intro.Object()), {.from = 0, .to = 70, .duration = 1, .curve = Curve::EaseOut()});
    return intro.Object().Add<OverlayPling>(amount.value, intro, move);
}

OverlayPling& CashPling(SceneObject& container) {
    return Pling(container, OverlayPlingType::CashPling, "pling_cash");
}

OverlayPling& GoldPling(SceneObject& container) {
    return Pling(container, OverlayPlingType::GoldPling, "pling_gold");
}

OverlayPling& XpPling(SceneObject& container) {
    return Pling(container, OverlayPlingType::XpPling, "pling_xp");
}

OverlayPling& LowCashPling(SceneObject& container) {
    return Pling(container, OverlayPlingType::LowCashPling, "pling_low_cash");
}

std::string LevelSpriteName(int level) {
    return "icon_level" + std::to_string(level);
}

// Counts from 0 and stops at the first name that is not found. With sprites for 0, 1, 2 and 4 the
// list holds three, and level 4 is left out.
std::vector<const Sprite*> LevelSprites() {
    std::vector<const Sprite*> sprites;
    while (const Sprite* sprite = Sprites::Find(LevelSpriteName(int(sprites.size())))) sprites.push_back(sprite);
    return sprites;
}

} // namespace

// Tests the point against the shape as drawn now, and then, with a trail, against the same shape
// moved back along its way. In a rectangle of 64 by 84 the head has a radius of 32 and its centre
// lies 52 above the foot, while the tail reaches 11.2 to either side.
bool HeadTapArea::Catches(Vec2 point) const {
    // While the icons drawn at a point are asked, a trail catches nothing.
    static bool askingWhatIsDrawn = false;
    if (!RaycastTarget()) return false;
    const Rect rect = Frame().LocalRect();
    const float radius = rect.Size().x / 2;
    const Vec2 head{rect.Centre().x, rect.max.y - radius};
    const Affine toLocal = Object().WorldToLocal();
    const auto shows = [&](Vec2 seen) {
        // The tail under the head, down to the point on which it stands.
        const bool onTail = std::abs(seen.x - head.x) <= radius * TailShare && seen.y >= rect.min.y && seen.y <= head.y;
        return onTail || glm::distance(seen, head) <= radius;
    };
    const Vec2 local = toLocal.Apply(point);
    if (shows(local)) return true;
    if (!_trail || askingWhatIsDrawn) return false;
    // Way is a distance and not a place, so the image of the zero point is taken off to remove the
    // shift of the transform.
    const Vec2 way = toLocal.Apply(_trail->Way()) - toLocal.Apply(Vec2(0));
    // The square of the length, which is what the projection below divides by.
    const float length = glm::dot(way, way);
    // The share of the way at which the head came nearest to the point, held between 0 and 1. With
    // a way of 40 to the left and a tap 50 to the left of the head, 2000 / 1600 = 1.25 becomes 1.
    // The tap then lies 10 from the centre of the old head and counts. Without a way the share is
    // 0, and the next test fails just as the first one did.
    const float along = length > 0 ? std::clamp(glm::dot(local - head, way) / length, 0.0f, 1.0f) : 0.0f;
    if (!shows(local - way * along)) return false;
    // Where it was a moment ago it gives way to any icon drawn there now, in front of it or behind.
    const Canvas* const canvas = Canvas::RootOf(Object());
    if (!canvas) return true;
    // HitTest can come back to this method. The flag keeps that call from starting a hit test of
    // its own, and so on without end. It is one flag for all areas, so it must be cleared right
    // after the call, or no trail would catch anything again.
    askingWhatIsDrawn = true;
    const SceneObject* const drawn = canvas->HitTest(point);
    askingWhatIsDrawn = false;
    return !drawn;
}

// Points backwards, from the newest sighting to the oldest. The limit is twice SeenSeconds because
// the oldest one keeps ageing between frames; it is passed only when frames have stopped coming.
Vec2 SightingTrail::Way() const {
    // What was seen before the icon last went away is long out of sight.
    if (_sightings.empty() || FrameClock::UnscaledTime() - _sightings.front().time > 2 * SeenSeconds) return {};
    // With a single sighting both ends are the same, and the way is zero.
    return _sightings.front().middle - _sightings.back().middle;
}

// Old sightings leave before the new one enters, so after a frame there is at least one, and the
// first is at most 0.2 seconds old. After a long pause the trail begins again from one sighting.
void SightingTrail::OnFrame() {
    const double now = FrameClock::UnscaledTime();
    while (!_sightings.empty() && now - _sightings.front().time > SeenSeconds) _sightings.pop_front();
    // Kept in world space, because within the icon's own space its middle would not move.
    _sightings.push_back({now, Object().LocalToWorld().Apply(Frame().LocalRect().Centre())});
}

// The keys are plain strings that the compiler does not check against OverlayIconType. A new icon
// needs both a builder and an entry here.
OverlayIconAssetCollection::OverlayIconAssetCollection()
    : DictionaryAssetCollection({{"Locked", LockedIcon},
                                 {"TimerWithSpeedup", TimerIcon},
                                 {"RoadAgentBalloon", BalloonIcon},
                                 {"Demolish", DemolishIcon},
                                 {"Upgrading", UpgradingIcon},
                                 {"NoRoad", NoRoadIcon},
                                 {"NoEmployees", NoEmployeesIcon},
                                 {"Profit", ProfitIcon},
                                 {"Level", LevelIcon}}) {}

// The keys must equal what ToString gives for OverlayPlingType, since SpawnPling looks them up by
// it. With a key that differs, no pling appears.
OverlayPlingAssetCollection::OverlayPlingAssetCollection()
    : DictionaryAssetCollection(
          {{"CashPling", CashPling}, {"GoldPling", GoldPling}, {"XpPling", XpPling}, {"LowCashPling", LowCashPling}}) {}

// The default has no number in its name, so the counting does not reach it and it is looked up on
// its own.
LevelSpriteAssetCollection::LevelSpriteAssetCollection()
    : ListAssetCollection(LevelSprites()), _defaultSprite(Sprites::Find("icon_level_default")) {}

bool LevelSpriteAssetCollection::HasShield(int level) const {
    return GetAsset(LevelSpriteName(level)) != nullptr;
}

// If the shields end at level 5, level 6 gets the default sprite. The result is null only if that
// one is missing as well.
const Sprite* LevelSpriteAssetCollection::GetLevelSprite(int level) const {
    const Sprite* const sprite = GetAsset(LevelSpriteName(level));
    return sprite ? sprite : _defaultSprite;
}

} // namespace Mevo
