#include "ui/tutorials/guidance_views.h"

#include "core/tweening/tweener.h"
#include "engine/graphics/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "localization/components/localized_text.h"

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

namespace Mevo {

namespace {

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

std::optional<Rect> OnScreen(const GuidanceTarget& target) {
    const SceneObject* object = target();
    if (!object || !object->IsActiveInHierarchy()) return std::nullopt;
    return object->Get<RectTransform>()->WorldRect();
}

} // namespace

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
    OnLateFrame();
}

void TutorialPointerView::Show(GuidanceTarget target, float rotation) {
    Begin(rotation);
    _target = std::move(target);
    OnLateFrame();
}

void TutorialPointerView::Hide() {
    Rewind(*_tweener);
    _worldPosition.reset();
    _target = nullptr;
    Object().SetActive(false);
}

void TutorialPointerView::OnLateFrame() {
    if (_worldPosition) PointIntoWorld();
    if (!_target) return;
    const auto bounds = OnScreen(_target);
    _hand->SetActive(bounds.has_value());
    if (bounds) Object().SetPosition(bounds->Centre());
}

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
    _hand->SetAnchoredPosition({0, -swipeLength});
    Replay(*_tweener);
}

void TutorialSwipingPointerView::Hide() {
    Rewind(*_tweener);
    Object().SetActive(false);
}

void TutorialMaskView::Show(GuidancePlace place, Vec2 size, bool clickable) {
    Object().SetActive(true);
    _target = nullptr;
    _clickable = clickable;
    Put(Frame(), place);
    Frame().SetSize(size);
    for (Image* shade : _shades) {
        shade->SetRaycastTarget(!clickable);
        shade->Object().GetOrAdd<CanvasGroup>().SetBlocksRaycasts(!clickable);
    }
}

void TutorialMaskView::Show(GuidanceTarget target, bool clickable) {
    Show(GuidancePlace(), {0, 0}, clickable);
    _target = std::move(target);
    OnLateFrame();
}

void TutorialMaskView::Hide() {
    Object().SetActive(false);
}

void TutorialMaskView::OnLateFrame() {
    const auto bounds = _target ? OnScreen(_target) : std::nullopt;
    if (!bounds) return;
    Frame().SetSize(bounds->Size() / Canvas::RootOf(Object())->ScaleFactor());
    Object().SetPosition(bounds->Centre());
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

void TutorialCityAdvisorView::Show(GuidancePlace place, ILocalizedString text) {
    _isShowing = true;
    if (_isAnimatingBalloon) {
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

void TutorialCityAdvisorView::Hide() {
    if (!std::exchange(_isShowing, false)) return;
    _isAnimatingAdvisor = _isAnimatingBalloon = true;
    _pending.reset();
    for (Tweener* tweener : {_balloonShowTweener, _cityAdvisorTweener}) {
        Rewind(*tweener, true);
        tweener->PlayReverse();
    }
}

void TutorialCityAdvisorView::SetFlipped(bool flipped) {
    for (SceneObject* mirrored : {&Object(), &_text->Object()}) mirrored->SetLocalScale({flipped ? -1 : 1, 1});
}

void TutorialCityAdvisorView::FinishAnimations() {
    Rewind(*_cityAdvisorTweener, _isShowing);
    Rewind(*_balloonShowTweener, _isShowing);
    _isAnimatingAdvisor = _isAnimatingBalloon = false;
    if (_pending) Say(*_pending);
}

void TutorialCityAdvisorView::Say(const Speech& speech) {
    Put(Frame(), speech.place);
    _text->SetLocalizedString(speech.text);
    _pending.reset();
}

void TutorialCityAdvisorView::PopUpBalloon() {
    _isAnimatingBalloon = true;
    _balloonShowTweener->Play();
}

void TutorialCityAdvisorView::OnAdvisorFinished() {
    _isAnimatingAdvisor = false;
    if (!_cityAdvisorTweener->IsPlaybackReversed()) return PopUpBalloon();
    // In a slow frame she gets here before her balloon, which would then never report its end.
    Rewind(*_balloonShowTweener);
    _isAnimatingBalloon = false;
    Object().SetActive(false);
}

void TutorialCityAdvisorView::OnBalloonFinished() {
    _isAnimatingBalloon = false;
    if (!_balloonShowTweener->IsPlaybackReversed() || !_pending) return;
    Say(*_pending);
    PopUpBalloon();
}

} // namespace Mevo
