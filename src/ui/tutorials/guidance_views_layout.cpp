/*
 * Builds the object trees behind the guidance views: every constructor makes its children out of
 * theme widgets, keeps pointers to those it needs later and leaves its own object inactive. Tweens
 * are laid down here once, on tweeners that live as components beside what they move. Children are
 * placed against the view's own rectangle, so moving the view takes them all along.
 */
#include "ui/tutorials/guidance_views.h"

#include "core/tweening/tracks.h"
#include "core/tweening/tweener.h"
#include "engine/ui/canvas_group.h"
#include "localization/components/localized_text.h"
#include "widgets/theme/theme.h"

namespace Mevo {

using namespace Theme;

namespace {

void LetTapsThrough(SceneObject& object) {
    object.GetOrAdd<CanvasGroup>().SetBlocksRaycasts(false);
}

/// With its fingertip on the parent's centre.
SceneObject& Hand(Parent parent) {
    Image& picture = Icon(parent, {.name = "Hand", .sprite = "hand"});
    // Turned, it is kept as drawn once and only moved.
    picture.SetOnWholePixels(true);
    SceneObject& hand = picture.Object();
    LetTapsThrough(hand);
    RectTransform& frame = RectTransform::Of(hand);
    using Pointer = TutorialPointerView;
    // A pivot counts from the bottom left, while the fingertip is given from the top left, so its
    // height is turned over: (16, 104 - 16) / 104 is about (0.15, 0.85). Turning the hand then
    // swings it round its fingertip, which stays on the spot.
    frame.SetPivot(Vec2(Pointer::Fingertip.x, Pointer::HandSize - Pointer::Fingertip.y) / Pointer::HandSize);
    frame.SetAnchoredPosition({0, 0});
    return hand;
}

LocalizedText& SpeechBalloon(SceneObject& box) {
    auto& balloon = Card(box, {.name = "Balloon", .sprite = "speech_balloon", .padding = {28, 20, 28, 26}},
                         {.size = {Fill, Auto}, .anchor = Centre});
    return Label(balloon, {.name = "Speech", .font = Body.Sized(24)});
}

Tweener& PopUp(SceneObject& object, float seconds) {
    return object.Add<Tweener>().AddTrack<TransformScaleTweenerTrack>(
        object, {.from = {0, 0, 1}, .to = {1, 1, 1}, .duration = seconds, .curve = Curve::Overshoot()});
}

} // namespace

TutorialPointerView::TutorialPointerView()
    : _hand(&Mevo::Hand(Object())), _tweener(&Object().Add<Tweener>(TweenerSettings{.loop = true})) {
    // Only the hand moves against the view, to Tap and back, so the view's own position stays free
    // for what it points at.
    _tweener->AddTrack<AnchoredPositionTweenerTrack>(
        RectTransform::Of(*_hand), {.from = {0, 0}, .to = Tap, .duration = 0.9f, .curve = Curve::ThereAndBack()});
    Object().SetActive(false);
}

TutorialSwipingPointerView::TutorialSwipingPointerView()
    : _hand(&RectTransform::Of(Hand(Object()))), _tweener(&Object().Add<Tweener>(TweenerSettings{.loop = true})) {
    // Only the end is fixed, at the view's own spot; the start is taken from the hand, as the
    // length of a swipe differs between showings.
    _tweener->AddTrack<AnchoredPositionYTweenerTrack>(
        *_hand, {.to = 0, .duration = 1.2f, .curve = Curve::ThereAndBack(), .dynamicFrom = true});
    Object().SetActive(false);
}

TutorialMaskView::TutorialMaskView() {
    // Each starts at a corner of the hole and reaches beyond any screen, like the sails of a windmill.
    constexpr float Far = 8000;
    // The first shade lies above the hole and reaches right from its left edge, the second lies to
    // its right and reaches down from its top, and so on round. They meet along edges and never
    // overlap, which matters because they are translucent: two on top of each other would look
    // darker.
    constexpr std::array<std::pair<Vec2, Vec2>, 4> AnchorsAndPivots{
        {{TopLeft, BottomLeft}, {TopRight, TopLeft}, {BottomRight, TopRight}, {BottomLeft, BottomRight}}};
    for (std::size_t side = 0; side < _shades.size(); ++side) {
        _shades[side] =
            &Panel(Object(), {.name = "Shade", .color = {0.05f, 0.12f, 0.18f, 0.45f}}, {.size = {Far, Far}});
        RectTransform& frame = _shades[side]->Frame();
        frame.SetAnchors(AnchorsAndPivots[side].first);
        frame.SetPivot(AnchorsAndPivots[side].second);
        frame.SetAnchoredPosition({0, 0});
    }
    SceneObject& corners = Box(Object(), "Corners", Cover());
    _corners = &corners.Add<RoundedHoleCorners>();
    // Taken from a shade, so that the corners cannot differ from the darkness round them.
    _corners->SetColor(_shades.front()->Color());
    _corners->SetRaycastTarget(false); // taps there would otherwise miss the hole's own rounded corners
    Object().SetActive(false);
}

TutorialTextBalloonView::TutorialTextBalloonView()
    : _text(&SpeechBalloon(Object())), _tweener(&PopUp(Object(), 0.25f)) {
    Frame().SetSize({640, 100});
    LetTapsThrough(Object());
    Object().SetActive(false);
}

TutorialCityAdvisorView::TutorialCityAdvisorView() {
    Frame().SetSize({760, 190});
    LetTapsThrough(Object());

    SceneObject& portrait = Box(Object(), "Portrait", {.size = {186, 186}, .anchor = Left});
    _portrait = &portrait;
    Panel(portrait, {.sprite = "panel_small"});
    Panel(portrait, {.sprite = "picture_well"}, Cover({14, 12, 14, 20}));
    Icon(portrait, {.sprite = "advisor"}, {.size = {154, 180}, .anchor = Bottom, .offset = {0, 22}});
    _cityAdvisorTweener = &Object().Add<Tweener>();
    _cityAdvisorTweener
        ->AddTrack<CanvasGroupAlphaTweenerTrack>(portrait.Add<CanvasGroup>(), {.from = 0, .to = 1, .duration = 0.2f})
        .AddTrack<AnchoredPositionXTweenerTrack>(
            RectTransform::Of(portrait), {.from = -140, .to = 0, .duration = 0.3f, .curve = Curve::Overshoot()});

    // The portrait is 186 wide, so starting at 206 leaves a gap of 20, into which the tail reaches
    // with its offset of -20; 206 + 550 stays within the view's 760.
    SceneObject& speech = Box(Object(), "SpeechBalloon", {.size = {550, 100}, .anchor = Left, .offset = {206, 0}});
    _balloon = &RectTransform::Of(speech);
    _text = &SpeechBalloon(speech);
    Icon(speech, {.sprite = "speech_tail"}, {.anchor = Left, .offset = {-20, 0}});
    _balloonShowTweener = &PopUp(speech, 0.2f); // shorter than hers: she leaves last

    _cityAdvisorTweener->FinishedPlaying.Subscribe(this, &TutorialCityAdvisorView::OnAdvisorFinished);
    _balloonShowTweener->FinishedPlaying.Subscribe(this, &TutorialCityAdvisorView::OnBalloonFinished);
    Object().SetActive(false);
}

} // namespace Mevo
