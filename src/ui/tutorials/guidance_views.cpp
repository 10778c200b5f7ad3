/*
 * Shows guidance over the game: a pointing hand, a swiping hand, a mask with a hole, a text
 * balloon and an advisor who speaks. Targets are functions that return a scene object; the pointer
 * and the mask ask them again in late frames, and so follow a target that moves or goes away.
 * World rectangles are in pixels while sizes and offsets are in canvas units, so the root canvas's
 * scale factor converts between them. The advisor holds back a new speech while her balloon
 * animates, and looks for a place that covers as little as possible of what matters.
 */
#include "ui/tutorials/guidance_views.h"

#include "core/tweening/tweener.h"
#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/graphics/scene/camera.h"
#include "engine/graphics/scene/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "localization/components/localized_text.h"

#include <glm/common.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace Mevo {

namespace {

/// How far the advisor keeps from the screen's edges, in units: the top one leaves the heads-up display's top row.
constexpr float BottomMargin = 9;
constexpr float TopMargin = 80;
constexpr float SideMargin = 8;
/// The weight of the advisor's area beyond the window's edge.
constexpr float OffScreen = 100;

// A running tweener is stopped first, so that it can't play on from the pose it is reset to.
void Rewind(Tweener& tweener, bool toEnd = false) {
    if (tweener.IsPlaying()) tweener.Stop();
    tweener.Reset(toEnd);
}

void Replay(Tweener& tweener) {
    Rewind(tweener);
    tweener.Play();
}

void Put(RectTransform& frame, GuidancePlace place) {
    frame.SetAnchors(place.anchor);
    frame.SetAnchoredPosition(place.offset);
}

// Gives nothing for a null object or one that is inactive in the hierarchy. The function itself
// must be set, which callers check. The corners may come in either order, so callers that need min
// below max sort them.
std::optional<Rect> OnScreen(const GuidanceTarget& target) {
    const SceneObject* object = target();
    if (!object || !object->IsActiveInHierarchy()) return std::nullopt;
    return object->Get<RectTransform>()->WorldRect();
}

} // namespace

// Looks the root canvas up once and remembers the answer, null included; the search is repeated
// when a canvas that had been found is gone. The object must therefore be under its canvas by the
// first call, and one RootCanvas should serve one object.
const Canvas* RootCanvas::Of(const SceneObject& object) {
    if (!_known || (_found && !_canvas)) {
        const Canvas* const canvas = Canvas::RootOf(object);
        _canvas = canvas;
        _found = canvas != nullptr;
        _known = true;
    }
    return _canvas.Get();
}

// Hide clears the world position and target of the last showing, so the ways of pointing don't
// mix; callers must set their own after this call. The hand is switched on again because
// OnLateFrame may have hidden it.
void TutorialPointerView::Begin(float rotation) {
    Hide();
    Object().SetActive(true);
    Object().SetRotation(_rotation = rotation);
    _hand->SetActive(true);
    Replay(*_tweener);
}

void TutorialPointerView::Show(GuidancePlace place, float rotation) {
    Begin(rotation);
    Put(Frame(), place);
}

void TutorialPointerView::ShowInWorld(Vec2 worldPosition, float rotation) {
    Begin(rotation);
    _worldPosition = worldPosition;
    // Placed at once, so that it isn't seen at its former spot until the next late frame.
    OnLateFrame();
}

void TutorialPointerView::Show(GuidanceTarget target, float rotation, GuidanceTarget picture) {
    Begin(rotation);
    _target = std::move(target);
    _picture = std::move(picture);
    OnLateFrame();
}

void TutorialPointerView::Hide() {
    Rewind(*_tweener);
    _worldPosition.reset();
    _target = _picture = nullptr;
    Object().SetActive(false);
}

// A hand shown at a fixed place or a world point has no target and gives nothing.
std::optional<Rect> TutorialPointerView::Target() const {
    return _target && Object().IsActiveSelf() ? OnScreen(_target) : std::nullopt;
}

std::optional<Rect> TutorialPointerView::Hand() const {
    if (!_hand->IsActiveInHierarchy()) return std::nullopt;
    const Rect area = RectTransform::Of(*_hand).WorldRect();
    return Rect{glm::min(area.min, area.max), glm::max(area.min, area.max)};
}

void TutorialPointerView::OnLateFrame() {
    if (_worldPosition) PointIntoWorld();
    if (!_target) return;
    const auto bounds = OnScreen(_target);
    // Just the hand is hidden while the target is away. The view stays active, so later frames can
    // bring the hand back.
    _hand->SetActive(bounds.has_value());
    if (!bounds) return;
    const auto picture = _picture ? OnScreen(_picture) : std::nullopt;
    if (!picture) {
        // Halfway from the middle to the edge that the hand comes from, so that it lies mostly beside the target and
        // leaves its icon and label to be seen.
        const Rect area{glm::min(bounds->min, bounds->max), glm::max(bounds->min, bounds->max)};
        // Rotation 0 points up, (0, 1), and 90 points left, (-1, 0). For a target of 100 by 40 the
        // hand is put 10 below the centre at 0 degrees and 25 to the right of it at 90.
        const float turn = glm::radians(_rotation);
        const Vec2 pointing(-std::sin(turn), std::cos(turn));
        return Object().SetPosition(area.Centre() - pointing * area.Size() / 4.0f);
    }
    // As low as leaves the hand within the picture at the bottom of its tap, and never below the middle.
    const Rect area{glm::min(picture->min, picture->max), glm::max(picture->min, picture->max)};
    // Worked out in canvas units, then scaled to pixels to match the picture's area.
    const float reach = (HandSize - Fingertip.y - Tap.y) * _canvas.Of(Object())->ScaleFactor();
    // For a picture from y 100 to 200, a reach of 30 gives the middle, 150, a reach of 80 gives
    // 180, and one of 120 is held at the top, 200.
    const float y = std::min(std::max(area.min.y + reach, area.Centre().y), area.max.y);
    // Where the words stand beside the picture, the hand keeps to the side away from them.
    const bool wordsBeside = area.max.x < (bounds->min.x + bounds->max.x) / 2;
    // With a picture from x 0 to 60 in a target from 0 to 300, the picture ends left of the
    // target's middle, 150, so the hand goes to x 18 instead of 30.
    Object().SetPosition({wordsBeside ? area.min.x + area.Size().x * 0.3f : area.Centre().x, y});
}

// A point on the screen is marked where it is, with the rotation asked for. One outside is moved
// to the nearest spot on the edge and the hand turned towards it: at x 1200 on a screen 1000 wide,
// beyond is (200, 0) and the rotation -90, which points right.
void TutorialPointerView::PointIntoWorld() {
    const Camera& camera = *Camera::Main();
    const Vec2 point = camera.WorldToScreenPoint(*_worldPosition);
    const Vec2 nearest = glm::clamp(point, Vec2(0), Vec2(camera.PixelWidth(), camera.PixelHeight()));
    const Vec2 beyond = point - nearest;
    Object().SetPosition(nearest);
    Object().SetRotation(nearest == point ? _rotation : glm::degrees(std::atan2(-beyond.x, beyond.y)));
}

void TutorialSwipingPointerView::Show(GuidancePlace place, float rotation, float swipeLength) {
    Object().SetActive(true);
    Put(Frame(), place);
    Object().SetRotation(rotation);
    // A length of 200 sets the hand 200 units below its anchor.
    _hand->SetAnchoredPosition({0, -swipeLength});
    Replay(*_tweener);
}

void TutorialSwipingPointerView::Hide() {
    Rewind(*_tweener);
    Object().SetActive(false);
}

void RoundedHoleCorners::Draw(DrawList& list, const GraphicLook& look) const {
    DrawAlike();
    const Rect rect = Frame().LocalRect();
    // Held to half of either side, so that neighbouring corners don't overlap: 40 in a rectangle
    // of 60 by 50 becomes 25.
    const float radius = std::min({_radius, rect.Size().x / 2, rect.Size().y / 2});
    if (radius <= 0 || Color().a <= 0) return;
    constexpr int Steps = 8;
    // One vertex for the corner and Steps + 1 along the arc; the eight triangles share vertex 0.
    std::array<Vertex, Steps + 2> fan{};
    std::array<int, 3 * Steps> indices{};
    for (int step = 0; step < Steps; ++step)
        indices[3 * step] = 0, indices[3 * step + 1] = step + 1, indices[3 * step + 2] = step + 2;
    const Affine toWorld = Object().LocalToWorld();
    const Mevo::Color color = look.Shade(Color());
    // Each corner is a fan from the rectangle's corner over the quarter circle that rounds it.
    for (const Vec2 corner : {rect.min, Vec2(rect.max.x, rect.min.y), rect.max, Vec2(rect.min.x, rect.max.y)}) {
        // The signs mirror one arc formula into all four corners: (1, 1) at the min corner, (-1,
        // -1) at the max corner.
        const Vec2 inward = glm::sign(rect.Centre() - corner);
        const Vec2 centre = corner + inward * radius;
        fan[0].position = corner;
        for (int step = 0; step <= Steps; ++step) {
            const float angle = glm::half_pi<float>() * float(step) / Steps;
            // For a corner at (0, 0) and a radius of 10 the arc runs from (0, 10) to (10, 0), and
            // so meets both sides of the rectangle.
            fan[step + 1].position = centre - inward * Vec2(std::cos(angle), std::sin(angle)) * radius;
        }
        list.AddTriangles({}, fan, indices, toWorld, color);
    }
}

void TutorialMaskView::Show(GuidancePlace place, Vec2 size, bool clickable) {
    Object().SetActive(true);
    // Without a target OnLateFrame leaves the fixed place and size alone.
    _target = nullptr;
    _clickable = clickable;
    Put(Frame(), place);
    Frame().SetSize(size);
    _corners->SetRadius(0);
    for (Image* shade : _shades) {
        // When clickable, the shades let input through to what lies under them; otherwise they
        // take it. The group is added on the first showing and reused after that.
        shade->SetRaycastTarget(!clickable);
        shade->Object().GetOrAdd<CanvasGroup>().SetBlocksRaycasts(!clickable);
    }
}

void TutorialMaskView::Show(GuidanceTarget target, bool clickable) {
    // This overload clears the target, so the new one must be set after it. The zero size keeps
    // the hole closed until the target is seen on screen.
    Show(GuidancePlace(), {0, 0}, clickable);
    _target = std::move(target);
    OnLateFrame();
}

void TutorialMaskView::Hide() {
    Object().SetActive(false);
}

std::optional<Rect> TutorialMaskView::Hole() const {
    if (!Object().IsActiveInHierarchy()) return std::nullopt;
    return Frame().WorldRect();
}

void TutorialMaskView::OnLateFrame() {
    const auto bounds = _target ? OnScreen(_target) : std::nullopt;
    // While the target is away the hole keeps its last place, size and corners.
    if (!bounds) return;
    // From pixels to canvas units: 300 pixels at a scale factor of 1.5 become 200.
    const Vec2 size = bounds->Size() / _canvas.Of(Object())->ScaleFactor();
    Frame().SetSize(size);
    Object().SetPosition(bounds->Centre());
    // A round sprite is cut round; a sliced one as round as its corners, a little inside the slices.
    const SceneObject& target = *_target();
    const Image* const image = ImageOf(target);
    float radius = 0;
    if (image && image->Sprite() && image->Type() == ImageType::Fitted) {
        radius = std::min(size.x, size.y) / 2;
    } else if (image && image->Sprite() && image->Type() == ImageType::Sliced) {
        const SpriteBorder& border = image->Sprite()->border;
        // Brings the border from the target's own units to the hole's: with a smallest border of
        // 20, a target 100 wide and a hole 200 wide, the radius is 0.55 * 20 * 2 = 22. The floor
        // of 1 avoids dividing by a width of zero.
        const float toHole = size.x / std::max(1.0f, target.Get<RectTransform>()->Size().x);
        radius = 0.55f * std::min({border.left, border.right, border.top, border.bottom}) * toHole;
    }
    if (radius != _corners->Radius()) _corners->SetRadius(radius);
}

// Remembers the last lookup, even when no image was found, and repeats it when the object, its
// number of components or Component::Endings() has changed. The address alone wouldn't do, as a
// new object can take that of a destroyed one.
const Image* TutorialMaskView::ImageOf(const SceneObject& target) {
    TargetImage& kept = _targetImage;
    const std::size_t components = target.Components().size();
    if (kept.of != &target || kept.components != components || kept.endings != Component::Endings())
        kept = {.of = &target, .components = components, .endings = Component::Endings(), .image = target.Get<Image>()};
    return kept.image;
}

void TutorialTextBalloonView::Show(GuidancePlace place, ILocalizedString text) {
    Object().SetActive(true);
    Put(Frame(), place);
    _text->SetLocalizedString(std::move(text));
    Replay(*_tweener);
}

void TutorialTextBalloonView::Hide() {
    Rewind(*_tweener);
    Object().SetActive(false);
}

// While the balloon animates, the speech is put into _pending in place of one already there; if
// the balloon is folding away, OnBalloonFinished then says it. Otherwise she comes in first, and
// her balloon follows from OnAdvisorFinished.
void TutorialCityAdvisorView::Show(GuidancePlace place, ILocalizedString text) {
    _isShowing = true;
    if (_isAnimatingBalloon) {
        // Both flags are set together by Hide, so she is on her way out here. She is put back in
        // her end pose and stays, while the balloon goes on folding.
        if (std::exchange(_isAnimatingAdvisor, false)) Rewind(*_cityAdvisorTweener, true);
        _pending = {place, std::move(text)};
        return;
    }
    Object().SetActive(true);
    Rewind(*_balloonShowTweener);
    Say({place, std::move(text)});
    _isAnimatingAdvisor = true;
    Replay(*_cityAdvisorTweener);
}

// Does nothing when already hidden. Both tweeners are set to their end before playing backwards,
// so leaving starts from the full pose even if she was still coming in. The object stays active
// until OnAdvisorFinished.
void TutorialCityAdvisorView::Hide() {
    if (!std::exchange(_isShowing, false)) return;
    _isAnimatingAdvisor = _isAnimatingBalloon = true;
    _pending.reset();
    for (Tweener* tweener : {_balloonShowTweener, _cityAdvisorTweener}) {
        Rewind(*tweener, true);
        tweener->PlayReverse();
    }
}

// A waiting speech gets the new words, because the text in the balloon still belongs to the one
// before.
void TutorialCityAdvisorView::Reword(ILocalizedString text) {
    if (_pending)
        _pending->text = std::move(text);
    else
        _text->SetLocalizedString(std::move(text));
}

// The negative x scale mirrors the whole figure, and a second one on the text turns it back so
// that it can be read. This also applies _scale, which is why StandClear calls it with the flip
// unchanged.
void TutorialCityAdvisorView::SetFlipped(bool flipped) {
    _isFlipped = flipped;
    Object().SetLocalScale({flipped ? -_scale : _scale, _scale});
    _text->Object().SetLocalScale({flipped ? -1 : 1, 1});
}

// Where she was asked to stand at full size, not where StandClear has moved her. Anchor (0.5, 0)
// with offset (0, 100) on a screen of 1000 by 600 at a scale factor of 2 gives the centre (500,
// 200).
std::optional<Rect> TutorialCityAdvisorView::AskedArea() const {
    if (!_isShowing) return std::nullopt;
    const Canvas* const canvas = _canvas.Of(Object());
    const float unit = canvas ? canvas->ScaleFactor() : 1;
    return Rect::FromCentre(_asked.anchor * Vec2(Screen::Size()) + _asked.offset * unit, Frame().Size() * unit);
}

void TutorialCityAdvisorView::OnLateFrame() {
    StandClear();
}

// Gathers the areas to keep in sight and searches again just when an input of the last search has
// changed, since Choose may weigh over a hundred candidates. The result is then applied where it
// differs from what is shown.
void TutorialCityAdvisorView::StandClear() {
    std::vector<Sight>& sights = _sights;
    sights.clear();
    if (_clearOf) _clearOf(sights);
    const Canvas* const canvas = _canvas.Of(Object());
    const float unit = canvas ? canvas->ScaleFactor() : 1;
    const Vec2 size = Frame().Size();
    const Vec2 screen = Vec2(Screen::Size());
    // Without her portrait only her balloon stands, on the right of where she would.
    const RectTransform& balloon = *_balloon;
    // Until the first search known is false, which forces one even if the inputs equal those of an
    // empty Stand.
    if (!_stand.known || _stand.sights != sights || _stand.size != size || _stand.screen != screen ||
        _stand.unit != unit || _stand.balloonAt != balloon.AnchoredPosition() || _stand.balloonSize != balloon.Size() ||
        _stand.asked.anchor != _asked.anchor || _stand.asked.offset != _asked.offset) {
        std::vector<Sight> last = std::move(_stand.sights);
        _stand = {.sights = std::move(sights),
                  .size = size,
                  .screen = screen,
                  .unit = unit,
                  .balloonAt = balloon.AnchoredPosition(),
                  .balloonSize = balloon.Size(),
                  .asked = _asked,
                  .known = true};
        // Its room serves the next frame's.
        sights = std::move(last);
        Choose(_stand);
    }
    // Compared even when no search was made, because Say moves her to the place asked for and an
    // earlier result may have to be put back.
    if (_stand.place.anchor != _place.anchor || _stand.place.offset != _place.offset) {
        _place = _stand.place;
        Put(Frame(), _place);
    }
    if (_stand.scale != _scale) {
        _scale = _stand.scale;
        SetFlipped(_isFlipped);
    }
    if (_portrait->IsActiveSelf() != _stand.portrait) _portrait->SetActive(_stand.portrait);
}

// Gives each candidate a cost, the covered area times its weight, and writes the cheapest into the
// stand. A later candidate must be strictly cheaper to win, so the order of places and scales is
// the order of preference.
void TutorialCityAdvisorView::Choose(Stand& stand) const {
    const std::vector<Sight>& sights = stand.sights;
    const float unit = stand.unit;
    const Vec2 size = stand.size;
    const Vec2 screen = stand.screen;
    const Vec2 balloonSize = stand.balloonSize;
    // Without her portrait only her balloon stands, on the right of where she would.
    const Vec2 balloonShift = (stand.balloonAt + Vec2(balloonSize.x / 2 - size.x / 2, 0));
    const auto area = [&](GuidancePlace place, float scale, bool portrait) {
        const Vec2 centre = place.anchor * screen + place.offset * unit;
        return portrait ? Rect::FromCentre(centre, size * unit * scale)
                        : Rect::FromCentre(centre + balloonShift * unit * scale, balloonSize * unit * scale);
    };
    const auto covered = [&](GuidancePlace place, float scale, bool portrait) {
        const Rect own = area(place, scale, portrait);
        // What would be cut off by the window's edge counts as much as covering what matters.
        const Vec2 inside = own.Intersection(Rect{{0, 0}, screen}).Size();
        // A balloon of 200 by 100 with 10 pixels beyond the side costs 10 * 100 * 100 = 100000.
        // The floors at zero keep two negative sides from multiplying into a positive area when
        // nothing is inside.
        float cost = (own.Size().x * own.Size().y - std::max(0.0f, inside.x) * std::max(0.0f, inside.y)) * OffScreen;
        for (const Sight& sight : sights)
            if (const Rect both = own.Intersection(sight.area); !both.IsEmpty())
                cost += both.Size().x * both.Size().y * sight.weight;
        return cost;
    };
    // The place asked for, then the middle and the corners of the top and bottom edges, at that distance from them,
    // then, where the interface fills the edges of a narrow window, the middle of the town, and last the bottom edge
    // itself.
    const auto places = [&](float scale, bool portrait) {
        // Where what she shows of herself stands; she stands that much left of it.
        const Vec2 half = (portrait ? size : balloonSize) * scale / 2.0f;
        const float shift = portrait ? 0 : balloonShift.x * scale;
        const float fromBottom = BottomMargin + half.y, fromTop = -(TopMargin + half.y), fromSide = SideMargin + half.x;
        GuidancePlace asked = stand.asked;
        // Keeps her distance from the edge she is anchored to as she shrinks: at a height of 200
        // and a scale of 0.8 the offset drops by 20 at the bottom edge, rises by 20 at the top and
        // stays as it is between them.
        asked.offset.y -= (asked.anchor.y == 0 ? 1.0f : asked.anchor.y == 1 ? -1.0f : 0.0f) * (size.y - 2 * half.y) / 2;
        // Leaves one unit between her lower side and the window's edge.
        const float flush = half.y + 1;
        std::array<GuidancePlace, 15> all{asked,
                                          {{0.5f, 0}, {0, fromBottom}},
                                          {{0.5f, 1}, {0, fromTop}},
                                          {{0, 0}, {fromSide, fromBottom}},
                                          {{1, 0}, {-fromSide, fromBottom}},
                                          {{0, 1}, {fromSide, fromTop}},
                                          {{1, 1}, {-fromSide, fromTop}},
                                          {{0.5f, 0.75f}, {0, 0}},
                                          {{0.5f, 0.625f}, {0, 0}},
                                          {{0.5f, 0.5f}, {0, 0}},
                                          {{0.5f, 0.375f}, {0, 0}},
                                          {{0.5f, 0.25f}, {0, 0}},
                                          {{0.5f, 0}, {0, flush}},
                                          {{0, 0}, {fromSide, flush}},
                                          {{1, 0}, {-fromSide, flush}}};
        // Starts at 1, because the asked place was meant for the whole figure. The others are for
        // the centre of what is shown, so the frame moves back for the balloon to land there.
        for (std::size_t each = 1; each < all.size(); ++each) all[each].offset.x -= shift;
        return all;
    };
    struct Choice {
        GuidancePlace place;
        float scale;
        bool portrait;
    };
    Choice best{stand.asked, 1, true};
    // If the asked place at full size costs nothing, it stands and the loops below change nothing.
    float least = covered(stand.asked, 1, true);
    // Where no place leaves everything in sight, her portrait gives way before her words shrink further.
    for (const auto& [scale, portrait] : std::initializer_list<std::pair<float, bool>>{
             {1.0f, true}, {0.9f, true}, {0.8f, true}, {1.0f, false}, {0.9f, false}, {0.8f, false}, {0.7f, false}})
        for (const GuidancePlace& place : places(scale, portrait)) {
            if (least == 0) break;
            if (const float cost = covered(place, scale, portrait); cost < least) {
                least = cost;
                best = {place, scale, portrait};
            }
        }
    stand.place = best.place;
    stand.scale = best.scale;
    stand.portrait = best.portrait;
}

// Jumps to the outcome of what is running, the end pose when showing and the start pose when
// hidden. A waiting speech needs no popping up then, as the balloon already stands open.
void TutorialCityAdvisorView::FinishAnimations() {
    Rewind(*_cityAdvisorTweener, _isShowing);
    Rewind(*_balloonShowTweener, _isShowing);
    _isAnimatingAdvisor = _isAnimatingBalloon = false;
    if (_pending) Say(*_pending);
}

// _asked must be set before StandClear, which searches from it. _pending is cleared last, because
// speech may refer to its contents and would be destroyed with them.
void TutorialCityAdvisorView::Say(const Speech& speech) {
    _asked = _place = speech.place;
    Put(Frame(), speech.place);
    StandClear();
    _text->SetLocalizedString(speech.text);
    _pending.reset();
}

// No rewind is needed: Show has set the balloon to its start, and a reversed run ends there.
void TutorialCityAdvisorView::PopUpBalloon() {
    _isAnimatingBalloon = true;
    _balloonShowTweener->Play();
}

void TutorialCityAdvisorView::OnAdvisorFinished() {
    _isAnimatingAdvisor = false;
    // A forward run means she has arrived and may speak; a reversed one means she has left.
    if (!_cityAdvisorTweener->IsPlaybackReversed()) return PopUpBalloon();
    // In a slow frame she gets here before her balloon, which would then never report its end.
    Rewind(*_balloonShowTweener);
    _isAnimatingBalloon = false;
    Object().SetActive(false);
}

void TutorialCityAdvisorView::OnBalloonFinished() {
    _isAnimatingBalloon = false;
    // Goes on just when the balloon has folded away and a speech waits, as after a Show during
    // Hide.
    if (!_balloonShowTweener->IsPlaybackReversed() || !_pending) return;
    Say(*_pending);
    PopUpBalloon();
}

} // namespace Mevo
