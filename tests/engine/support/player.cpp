/*
 * Plays the engine as a person would: it finds objects by name, path or shown text, works out
 * where on the screen a tap would reach them, queues input there and steps the engine so that the
 * input takes effect. Searches walk the active scene anew each time, because a step may create,
 * move or destroy objects. Most taps go through Reach, which waits for the target to stand still
 * and scrolls through lists if it has to. Whatever cannot be done ends in Fail, which throws along
 * with the texts on the screen.
 */
#include "engine/support/player.h"

#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/renderer.h"
#include "engine/graphics/scene/screen.h"
#include "engine/input/collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/input/standard_input_module.h"
#include "engine/scene/scenes.h"
#include "engine/support/engine_test.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>

namespace Mevo {

using ExecuteEvents::FindHandler;

namespace {

using Objects = std::vector<SceneObject*>;

// How long Reach waits for a target to appear and come to rest before it turns to the scroll
// lists.
constexpr float PatienceSeconds = 2;

// Goes depth first with parents before children, and this order decides which of several matches
// comes first. An inactive object hides its whole subtree.
void CollectActive(SceneObject& object, Objects& objects) {
    if (!object.IsActiveInHierarchy()) return;
    objects.push_back(&object);
    for (const auto& child : object.Children()) CollectActive(*child, objects);
}

Objects ActiveObjects() {
    // Settles pending layout first, so that the bounds measured afterwards are current.
    Layout::Flush();
    Objects objects;
    for (SceneObject* root : Scenes::AllRoots()) CollectActive(*root, objects);
    return objects;
}

/// Without its colour tags; empty when the object shows none.
std::string TextOn(const SceneObject& object) {
    const auto* const text = object.Get<Text>();
    if (!text || !text->IsActiveAndEnabled() || text->Color().a <= 0) return {};
    std::string shown = text->GetText();
    // The position stays put after each erase, because the text behind the tag moves up to it.
    // "<color=red>Go</color>" loses 11 characters at 0 and then 8 at 2, which leaves "Go". A tag
    // without a closing bracket takes the rest of the text with it.
    for (const std::string_view tag : {"<color=", "</color"})
        for (size_t at = shown.find(tag); at != std::string::npos; at = shown.find(tag, at))
            shown.erase(at, std::min(shown.find('>', at), shown.size()) - at + 1);
    return shown;
}

// Tries the whole target first, so a name or text that itself contains a slash still matches.
// Otherwise the part after the last slash has to match the object and the rest any ancestor, by
// the same rule. "Shop/Row/Buy" thus finds Buy somewhere below a Row that is somewhere below Shop,
// whatever lies between.
bool Matches(const SceneObject& object, std::string_view target) {
    if (object.Name() == target || TextOn(object) == target) return true;
    const size_t slash = target.rfind('/');
    if (slash == std::string_view::npos || !Matches(object, target.substr(slash + 1))) return false;
    for (const SceneObject* above = object.Parent(); above; above = above->Parent())
        if (Matches(*above, target.substr(0, slash))) return true;
    return false;
}

Objects Matching(std::string_view target) {
    Objects objects = ActiveObjects();
    std::erase_if(objects, [&](const SceneObject* object) { return !Matches(*object, target); });
    return objects;
}

Rect ScreenBounds(const SceneObject& object) {
    const Affine toScreen = Canvas::LocalToScreen(object);
    if (const auto* const rect = object.Get<RectTransform>()) return toScreen.Apply(rect->LocalRect());
    // Without a main camera, world units are taken as pixels.
    const Affine worldToScreen = Camera::Main() ? Camera::Main()->WorldToScreen() : Affine();
    if (const auto* const collider = object.Get<Collider2D>()) return worldToScreen.Apply(collider->Bounds());
    if (const auto* const renderer = object.Get<Renderer>()) return worldToScreen.Apply(renderer->Bounds());
    // An object with nothing to measure gets a square of 2 by 2 of its own units around its
    // origin, so that it still has an area to aim at.
    return toScreen.Apply(Rect{Vec2(-1), Vec2(1)});
}

/// The part of the object that shows.
/// Faded out, or on its way out as a closing popup is: taking no taps and reacting to nothing.
bool IsGoing(const CanvasGroup& group) {
    // The two flags count only together: a group that merely lets taps through, or is merely
    // disabled, still shows.
    return group.Alpha() <= 0 || (!group.BlocksRaycasts() && !group.Interactable());
}

// Clips the bounds to the screen and to each mask from the object upwards, its own included.
// Bounds from 90 to 120 on a screen 100 wide leave 90 to 100. The result is empty when nothing is
// left or when a group on the way up is going.
std::optional<Rect> ShownArea(const SceneObject& object) {
    const Rect bounds = ScreenBounds(object);
    Vec2 min = glm::max(bounds.min, Vec2(0));
    Vec2 max = glm::min(bounds.max, Screen::Size());
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        const auto* const rect = above->Get<RectTransform>();
        if (!rect) continue;
        if (rect->Parts.group && IsGoing(*rect->Parts.group)) return std::nullopt;
        if (!rect->Parts.mask) continue;
        min = glm::max(min, ScreenBounds(*above).min);
        max = glm::min(max, ScreenBounds(*above).max);
    }
    if (min.x >= max.x || min.y >= max.y) return std::nullopt;
    return Rect{min, max};
}

bool IsShown(const SceneObject* object) {
    return ShownArea(*object).has_value();
}

SceneObject* HitAt(Vec2 point) {
    return EventSystem::Current().Raycast(point).Object.Get();
}

/// A label or an icon lets taps through, so it counts as hit when what carries it is.
bool CountsAsHit(SceneObject& target, SceneObject* hit) {
    if (!hit) return false;
    if (hit->IsWithin(target)) return true;
    // World objects need a direct hit; the leniency below is for the interface alone.
    if (!target.Get<RectTransform>() || !hit->Get<RectTransform>()) return false;
    // The handler must exist, or two objects that both lack one would seem to share it.
    SceneObject* const handler = FindHandler<IPointerClickHandler>(&target);
    return target.IsWithin(*hit) || (handler && handler == FindHandler<IPointerClickHandler>(hit));
}

/// The middle of the object if a tap there reaches it, else some other point that does.
std::optional<Vec2> TapPoint(SceneObject& object) {
    const std::optional<Rect> area = ShownArea(object);
    if (!area) return std::nullopt;
    // Tries the middle first and the edges last, up to 25 points with a raycast for each, so a
    // partly covered object can still be tapped.
    constexpr float Shares[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f};
    for (const float x : Shares) {
        for (const float y : Shares) {
            const Vec2 point = area->min + area->Size() * Vec2(x, y);
            if (CountsAsHit(object, HitAt(point))) return point;
        }
    }
    return std::nullopt;
}

bool IsClickable(SceneObject* object) {
    return FindHandler<IPointerClickHandler>(object) != nullptr;
}

/// Where a title and a button bear the same words, the button is meant.
SceneObject* FirstReachable(Objects objects) {
    // Clickable objects move to the front, while both groups keep their order in the scene. The
    // list is passed by value, so the caller's stays as it was.
    std::ranges::stable_partition(objects, IsClickable);
    const auto found = std::ranges::find_if(objects, [](SceneObject* object) { return TapPoint(*object).has_value(); });
    return found == objects.end() ? nullptr : *found;
}

// Goes through the causes in the order in which a search fails: nothing matches, nothing that
// matches shows, or something else takes the tap. The area on the hit line exists, since IsShown
// has just found one.
std::string WhyUnreachable(const Objects& objects) {
    if (objects.empty()) return "there is no such active object or text";
    const auto shown = std::ranges::find_if(objects, IsShown);
    if (shown == objects.end()) return objects.front()->Path() + " is faded out, has no size or is out of view";
    const SceneObject* const hit = HitAt(ShownArea(**shown)->Centre());
    return (*shown)->Path() + (hit ? " is covered by " + hit->Path() : " takes no taps");
}

} // namespace

void Player::Tap(std::string_view target) {
    TapAt(Reach(target));
}

void Player::Tap(const SceneObject& object) {
    // Reach steps the engine, which may destroy the object. The handle then reads as empty and the
    // search finds nothing, where a plain reference would dangle.
    const Handle<SceneObject> handle = const_cast<SceneObject*>(&object);
    const auto search = [&] { return handle && handle->IsActiveInHierarchy() ? Objects{handle.Get()} : Objects{}; };
    TapAt(Reach(search, object.Path()));
}

void Player::TapAt(Vec2 point) {
    // A person sees what a tap did before tapping that spot again; sooner, it would be a double click.
    const double since = FrameClock::UnscaledTime() - _lastTapTime;
    if (since < StandardInputModule::FollowUpSeconds && glm::distance(point, _lastTapPoint) < 40)
        Wait(static_cast<float>(StandardInputModule::FollowUpSeconds - since));
    Press(point);
    Release();
    // Taken after the frame of the release, so the gap to the next tap counts from the lifting of
    // the finger.
    _lastTapTime = FrameClock::UnscaledTime();
    _lastTapPoint = point;
}

void Player::LongPress(std::string_view target, float seconds) {
    LongPressAt(Reach(target), seconds);
}

void Player::LongPressAt(Vec2 point, float seconds) {
    Press(point);
    Wait(seconds);
    Release();
}

void Player::Drag(Vec2 from, Vec2 to, float seconds, int finger) {
    // Press, MoveTo and Release all act for _fingerId, so the other finger takes its place for the
    // length of the drag.
    const int previous = std::exchange(_fingerId, finger);
    Press(from);
    MoveTo(to, seconds);
    // The finger rests before it lifts, so the drag ends without speed. Fling leaves this out.
    Wait(0.5f);
    Release();
    _fingerId = previous;
}

void Player::Fling(Vec2 from, Vec2 to, float seconds) {
    Press(from);
    MoveTo(to, seconds);
    Release();
}

void Player::QuickDrag(Vec2 from, Vec2 to, int steps) {
    Input::QueueTouchDown(Input::MouseFingerId, from);
    // Everything is queued with no frame in between, as when a drag is faster than the frames.
    // With 4 steps the moves lie at a quarter, a half, three quarters and the end.
    for (int step = 1; step <= steps; ++step)
        Input::QueueTouchMove(Input::MouseFingerId, glm::mix(from, to, float(step) / float(steps)));
    Input::QueueTouchUp(Input::MouseFingerId, to);
    _finger = to;
    Step(3);
}

void Player::Pinch(Vec2 center, float fromDistance, float toDistance, float seconds) {
    // Queues both fingers before the step, so they change together. A distance of 100 puts them 50
    // to the left and right of the centre.
    const auto both = [&](void (*queue)(int, Vec2), float distance) {
        queue(0, center - Vec2(distance / 2, 0));
        queue(1, center + Vec2(distance / 2, 0));
        Step();
    };
    both(Input::QueueTouchDown, fromDistance);
    const int frames = Frames(seconds);
    for (int frame = 1; frame <= frames; ++frame)
        both(Input::QueueTouchMove,
             std::lerp(fromDistance, toDistance, static_cast<float>(frame) / static_cast<float>(frames)));
    both(Input::QueueTouchUp, toDistance);
}

void Player::Wheel(Vec2 point, float notches) {
    Input::QueueWheel(point, notches);
    // Gives the scrolling time to settle, as Browse compares positions right after this.
    Wait(0.5f);
}

void Player::Press(Vec2 point) {
    _finger = point;
    Input::QueueTouchDown(_fingerId, point);
    Step();
}

void Player::MoveTo(Vec2 point, float seconds) {
    // _finger takes the end point at once, and Release lifts the finger there. The last share is
    // exactly 1, so the moves end there too: at 50 frames a second, 0.1 s gives shares of 0.2,
    // 0.4, 0.6, 0.8 and 1.
    const Vec2 from = std::exchange(_finger, point);
    const int frames = Frames(seconds);
    for (int frame = 1; frame <= frames; ++frame) {
        const float share = static_cast<float>(frame) / static_cast<float>(frames);
        Input::QueueTouchMove(_fingerId, glm::mix(from, point, share));
        Step();
    }
}

void Player::Release() {
    Input::QueueTouchUp(_fingerId, _finger);
    Step();
}

void Player::PressKey(KeyCode key) {
    Input::QueueKey(key);
    Input::QueueKeyUp(key);
    Step();
}

void Player::HoldKeys(const std::vector<KeyCode>& keys, float seconds) {
    for (const KeyCode key : keys) Input::QueueKey(key);
    Wait(seconds);
    for (const KeyCode key : keys) Input::QueueKeyUp(key);
    Step();
}

void Player::Type(std::string text) {
    // Fails loudly here, since text without a selected field would have nowhere to go.
    if (!EventSystem::Current().Selected()) Fail("Cannot type: no field has the keyboard");
    Input::QueueText(std::move(text));
    Step();
}

bool Player::Sees(std::string_view target) const {
    return std::ranges::any_of(Matching(target), IsShown);
}

// Judges the present frame, without waiting or scrolling as Reach does. If the object belongs to a
// Selectable, that control's state decides; otherwise whatever a tap would hit has to handle
// clicks.
bool Player::CanTap(std::string_view target) const {
    SceneObject* const object = FirstReachable(Matching(target));
    const SceneObject* const control = FindHandler<Selectable>(object);
    if (control) return control->Get<Selectable>()->IsInteractable();
    return object && IsClickable(HitAt(*TapPoint(*object)));
}

// Being shown is enough here, even if something covers the object.
SceneObject& Player::Find(std::string_view target) const {
    const Objects objects = Matching(target);
    const auto shown = std::ranges::find_if(objects, IsShown);
    if (shown == objects.end()) Fail(fmt::format("Cannot see \"{}\": {}", target, WhyUnreachable(objects)));
    return **shown;
}

Vec2 Player::Reach(std::string_view target) {
    return Reach([&] { return Matching(target); }, target);
}

// Steps at least one frame, then stops as soon as two looks in a row find points less than a pixel
// apart, so that a sliding popup is not tapped on its way. The search runs again for each look. A
// target still moving when patience runs out is taken where it was last seen.
Vec2 Player::Reach(const Search& search, std::string_view description) {
    const auto look = [&]() -> std::optional<Vec2> {
        SceneObject* const object = FirstReachable(search());
        return object ? TapPoint(*object) : std::nullopt;
    };
    std::optional<Vec2> point = look();
    for (int frame = 0; frame < Frames(PatienceSeconds); ++frame) {
        Step();
        const std::optional<Vec2> before = std::exchange(point, look());
        if (point && before && glm::distance(*point, *before) < 1) break;
    }
    // Scrolling comes last, as it changes what the screen shows. The point is looked up again
    // because the lists have moved since the last look.
    if (!point && Browse([&] { return look().has_value(); })) point = look();
    if (!point) Fail(fmt::format("Cannot tap \"{}\": {}", description, WhyUnreachable(search())));
    return *point;
}

bool Player::Browse(const std::function<bool()>& found) {
    // Held by handle, since the frames that scrolling takes may destroy a list; the loop below
    // then ends for it.
    std::vector<Handle<ScrollRect>> lists;
    for (const SceneObject* object : ActiveObjects())
        if (auto* const list = object->Get<ScrollRect>()) lists.emplace_back(list);

    for (const Handle<ScrollRect>& list : lists) {
        // Scrolls to one end and then back to the other, so every part of the list passes by
        // wherever it stood at first.
        for (const float notches : {-1.0f, 1.0f}) {
            while (list) {
                const std::optional<Vec2> point = TapPoint(list->Object());
                if (!point) break;
                const Vec2 before = list->Content().AnchoredPosition();
                Wheel(*point, notches);
                if (found()) return true;
                // A wheel notch that moves the content by less than a pixel means that this end is
                // reached.
                if (!list || glm::distance(list->Content().AnchoredPosition(), before) < 1) break;
            }
        }
    }
    return false;
}

std::vector<std::string> Player::Texts(std::string_view target) const {
    Objects objects;
    // An empty target reads the whole scene without going through Find, which throws when it sees
    // no match.
    if (target.empty())
        objects = ActiveObjects();
    else
        CollectActive(Find(target), objects);
    std::vector<std::string> texts;
    for (const SceneObject* object : objects)
        if (std::string text = TextOn(*object); !text.empty() && IsShown(object)) texts.push_back(std::move(text));
    return texts;
}

std::string Player::Read(std::string_view target) const {
    const std::vector<std::string> texts = Texts(target);
    return texts.empty() ? std::string() : texts.front();
}

std::vector<std::string> Player::SpillingTexts() const {
    std::vector<std::string> texts;
    for (const SceneObject* object : ActiveObjects()) {
        std::string text = TextOn(*object);
        if (text.empty() || !IsShown(object) || object->GetInParents<InputField>()) continue;
        // The text was not empty, so the object surely has a Text component.
        if (!object->Get<Text>()->Lines().Fits()) texts.push_back(std::move(text));
    }
    return texts;
}

void Player::Step(int frames) {
    _engine.Step(frames);
}

int Player::Frames(float seconds) const {
    // At least one frame, because MoveTo and Pinch divide by this number. Half a second at 50
    // frames a second gives 25.
    return std::max(1, static_cast<int>(std::lround(seconds / _engine.frameSeconds)));
}

void Player::Wait(float seconds) {
    Step(Frames(seconds));
}

void Player::WaitUntil(const std::function<bool()>& condition, float timeoutSeconds) {
    // The condition is checked before the first step and once more after the last. A timeout of 1
    // s at 50 frames a second allows 50 steps and 51 checks.
    for (int frame = 0; !condition(); ++frame) {
        if (frame == Frames(timeoutSeconds)) Fail(fmt::format("Waited {} s in vain", timeoutSeconds));
        Step();
    }
}

void Player::WaitFor(std::string_view target, float timeoutSeconds) {
    // Looking costs far more than a frame does.
    constexpr int FramesBetweenLooks = 6;
    // Time is counted in blocks of frames, so the wait may run a little over: 50 frames allowed
    // means a last look after 54.
    for (int frame = 0; !Sees(target); frame += FramesBetweenLooks) {
        if (frame >= Frames(timeoutSeconds))
            Fail(fmt::format("Waited {} s for \"{}\": {}", timeoutSeconds, target, WhyUnreachable(Matching(target))));
        Step(FramesBetweenLooks);
    }
}

void Player::Resize(int width, int height) {
    Screen::SetSize(width, height);
    Step(2);
}

void Player::Screenshot(std::string_view name) {
    const char* const folder = std::getenv("TARNHOLM_SCREENSHOTS");
    // Does nothing unless the environment names a folder, so tests can call it freely.
    if (!folder) return;
    std::filesystem::create_directories(folder);
    Screen::SaveScreenshot(fmt::format("{}/{}.png", folder, name));
}

void Player::Fail(std::string_view problem) const {
    throw std::runtime_error(fmt::format("{}.\nThe screen reads: {}", problem, Texts()));
}

} // namespace Mevo
