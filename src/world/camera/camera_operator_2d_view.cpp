/*
 * Moves and zooms the island camera by glides, flings and pinches, and keeps it over land.
 * Requests and gestures only set up the state, and OnLateFrame advances it frame by frame. At most
 * one animation runs at a time, and a press or a pinch stops it. Position changes end in
 * RestrictCameraBounds, and ZoomAbout caps the size so that the view fits the bounds. Sizes are
 * orthographic, so a larger one shows more, and they are scaled by _shapeFactor to suit the
 * window's shape.
 */
#include "world/camera/camera_operator_2d_view.h"

#include "engine/graphics/scene/camera.h"
#include "engine/input/collider_2d.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/math/curve.h"
#include "engine/time/frame_clock.h"
#include "engine/time/frame_demand.h"
#include "game/pacing/fps_limiter.h"
#include "world/layers.h"

#include <algorithm>
#include <cmath>

namespace Mevo {

CameraOperator2DView::CameraOperator2DView(Camera& cameraToOperate, const Settings& settings)
    : _cameraToOperate(cameraToOperate),
      _settings(settings),
      _openingPosition(cameraToOperate.Object().Position()),
      _openingSize(cameraToOperate.OrthographicSize()) {}

// Until this has run, OnLateFrame returns at once and frame rate requests are dropped.
void CameraOperator2DView::Init(FPSLimiter& fpsLimiter) {
    _fpsLimiter = fpsLimiter;
    FollowWindowShape();
    RestrictCameraBounds();
}

Vec2 CameraOperator2DView::CameraWorldPosition() const {
    return _cameraToOperate.Object().Position();
}

Vec2 CameraOperator2DView::Destination() const {
    // A glide ends on the nearest land, not on the raw destination. For a fling no resting place
    // is worked out, so the current position is returned.
    return _animationMode == AnimationMode::Destination ? _settings.land.Nearest(_animationDestination)
                                                        : CameraWorldPosition();
}

float CameraOperator2DView::LevelOfDetail() const {
    return _cameraToOperate.OrthographicSize();
}

void CameraOperator2DView::SetLevelOfDetail(float orthographicSize) {
    _cameraToOperate.SetOrthographicSize(orthographicSize);
}

void CameraOperator2DView::HideGridObjects(bool hide) {
    const std::uint32_t mask = _cameraToOperate.CullingMask();
    // Only the bits of GridObjectsMask change; the other layers stay as they were.
    _cameraToOperate.SetCullingMask(hide ? mask & ~GridObjectsMask : mask | GridObjectsMask);
}

void CameraOperator2DView::ScrollTo(Vec2 position, bool animated) {
    if (_pinching) return;
    if (!animated) {
        // EndAnimation also gives back the full frame rate, so it is called only when an animation
        // holds it.
        if (_animationMode != AnimationMode::None) EndAnimation();
        return MoveCamera(position);
    }
    StartScroll(position, std::nullopt);
}

void CameraOperator2DView::ShowOpeningView() {
    if (!_pinching) StartScroll(_openingPosition, _openingSize);
}

void CameraOperator2DView::StartScroll(Vec2 destination, std::optional<float> size) {
    StopAnimation();
    _animationSource = CameraWorldPosition();
    _animationDestination = destination;
    // Stored without the shape factor, which OnLateFrame multiplies in again, so that a window
    // reshaped in mid-glide keeps its zoom. A size of 12 at factor 1.5 is kept as 8, and becomes
    // 10 if the factor drops to 1.25.
    _animationSourceSize = LevelOfDetail() / _shapeFactor;
    _animationDestinationSize = size;
    _animationStartTime = FrameClock::Time();
    _animationMode = AnimationMode::Destination;
    RequestFullFrameRate(true);
}

void CameraOperator2DView::ScrollTo(const SceneObject& object, bool animated) {
    const auto* const collider = object.Get<Collider2D>();
    ScrollTo(collider ? collider->Bounds().Centre() : object.Position(), animated);
}

void CameraOperator2DView::Frame(const Rect& area, const Rect& room, bool animated) {
    const Vec2 window(_cameraToOperate.PixelWidth(), _cameraToOperate.PixelHeight());
    // What is too tall for the room stands on its floor, and reaches beneath what is above.
    const Vec2 size = glm::abs(area.Size() / PixelsToWorld(Vec2(1)));
    const Vec2 middle(room.Centre().x, size.y > room.Size().y ? room.min.y + size.y / 2 : room.Centre().y);
    // The camera is placed off the area's centre by the opposite of the wanted shift: to show the
    // area 100 pixels right of the window's centre, the camera goes 100 pixels' worth to its left.
    ScrollTo(area.Centre() - PixelsToWorld(middle - window / 2.0f), animated);
}

Rect CameraOperator2DView::RoomBetween(const Rect& window, const std::vector<Rect>& covers, float needed) {
    Rect room = window;
    std::vector<Rect> above;
    for (const Rect& cover : covers) {
        const Rect area = Rect{glm::min(cover.min, cover.max), glm::max(cover.min, cover.max)}.Intersection(window);
        if (area.IsEmpty()) continue;
        // Covers centred in the lower half raise the floor; the rest, including one centred
        // exactly, can only lower the ceiling. In a window 1000 high, bars at 0 to 100 and 900 to
        // 1000 leave 100 to 900.
        if (area.Centre().y < window.Centre().y)
            room.min.y = std::max(room.min.y, area.max.y);
        else
            above.push_back(area);
    }
    Rect below = room;
    for (const Rect& area : above) below.max.y = std::min(below.max.y, area.min.y);
    // The upper covers are respected only if at least half the needed height remains; otherwise
    // the room runs on beneath them.
    if (below.Size().y >= needed / 2) room = below;
    // With nothing needed, even a gap of zero height passes the test above, and the whole window
    // is used instead.
    return room.Size().y > 0 ? room : window;
}

void CameraOperator2DView::OnPointerDown(PointerEventData&) {
    RequestFullFrameRate(true);
    StopAnimation();
}

void CameraOperator2DView::OnPointerUp(PointerEventData&) {
    // An animation or a pinch still needs the full rate, and gives it back itself when it ends.
    if (_animationMode == AnimationMode::None && !_pinching) RequestFullFrameRate(false);
}

void CameraOperator2DView::OnBeginPinch(PinchEventData&) {
    RequestFullFrameRate(true);
    _pinching = true;
    _pinchingOrthoSize = LevelOfDetail();
    StopAnimation();
}

void CameraOperator2DView::OnPinch(PinchEventData& pinch) {
    // The undamped size is tracked on its own; damping the camera's size again at each event would
    // pile up. A ScaleDelta of 1.25 takes 10 to 8.
    _pinchingOrthoSize /= pinch.ScaleDelta;
    const float overStretching = CalculateZoomOffset(_pinchingOrthoSize);
    // The range is halved when zoomed out too far, so the stretch gives way less there than when
    // zoomed in.
    const float zoomRange = (MinZoom() - MaxZoom()) * (overStretching >= 0 ? 1 : 0.5f);

    // What was under the fingers stays under them at the size that the camera really takes, damped or not, so
    // that the island follows the fingers and a zoom held at a limit does not slide it.
    const Vec2 held = ScreenToWorld(pinch.Center - pinch.Delta);
    _zoomAnchor = pinch.Center;
    // Size plus offset is the limit itself, and subtracting the damped offset goes a little past
    // it.
    ZoomAbout(pinch.Center, _pinchingOrthoSize + overStretching - DampenOffset(overStretching, zoomRange));
    MoveCamera(CameraWorldPosition() + held - ScreenToWorld(pinch.Center));
}

void CameraOperator2DView::OnEndPinch(PinchEventData& pinch) {
    const bool flings =
        _animationMode == AnimationMode::None && glm::length(pinch.Velocity) >= VelocityStartMagnitudeThreshold;
    if (flings) {
        _animationMode = AnimationMode::Velocity;
        _animationVelocity = pinch.Velocity;
    }
    RequestFullFrameRate(flings);
    _pinching = false;
    // Raised after _pinching is cleared, so that a subscriber may scroll: ScrollTo is ignored
    // during a pinch.
    LevelOfDetailChangedEvent.Raise();
}

void CameraOperator2DView::OnLateFrame() {
    if (!_fpsLimiter) return;
    FollowWindowShape();
    // As a key that moves the view would, so that a popup or a field that has the keys keeps this one too.
    if (Input::KeyDown(KeyCode::Home) && EventSystem::Current().InputModule().KeysTarget() == &Object()) {
        Input::UseKey(KeyCode::Home);
        ShowOpeningView();
    }
    SoftRestrictCameraZoom(FrameClock::Delta());

    if (_animationMode == AnimationMode::Destination) {
        static const Curve easing = Curve::EaseInOut();
        const auto elapsed = float(FrameClock::Time() - _animationStartTime);
        const float progress = easing.Evaluate(elapsed / _settings.destinationAnimationDuration);
        if (_animationDestinationSize) {
            const float size = Lerp(_animationSourceSize, *_animationDestinationSize, std::min(progress, 1.0f));
            SetLevelOfDetail(size * _shapeFactor);
        }
        // Ending resets the mode and the target size but not _animationDestination, so the last
        // step can land on it exactly.
        if (progress >= 1) EndAnimation();
        MoveCamera(progress >= 1 ? _animationDestination : Lerp(_animationSource, _animationDestination, progress));
    } else if (_animationMode == AnimationMode::Velocity) {
        _animationVelocity *= VelocityReductionFactor;
        // Subtracted because the island follows the fingers, which means that the camera moves the
        // other way.
        MoveCamera(CameraWorldPosition() - PixelsToWorld(_animationVelocity * FrameClock::Delta()));
        if (glm::length(_animationVelocity) < VelocityEndMagnitudeThreshold) EndAnimation();
    }
    // A zoom beyond its bounds springs back.
    if (_animationMode != AnimationMode::None || (!_pinching && CalculateZoomOffset(LevelOfDetail()) != 0))
        FrameDemand::RequestNextFrame();
}

void CameraOperator2DView::RequestFullFrameRate(bool request) {
    if (!_fpsLimiter) return;
    if (request)
        _fpsLimiter->PushUnlimitedFPSRequest(this);
    else
        _fpsLimiter->PopUnlimitedFPSRequest(this);
}

void CameraOperator2DView::EndAnimation() {
    // StopAnimation alone leaves the frame rate request in place, for callers that go on moving
    // the camera or still have a finger down.
    StopAnimation();
    RequestFullFrameRate(false);
}

void CameraOperator2DView::StopAnimation() {
    // A glide that eased the zoom has changed the level of detail, however far it got.
    const bool zoomed = _animationMode == AnimationMode::Destination && _animationDestinationSize;
    // The state is cleared before the event is raised, so that subscribers find the glide already
    // over.
    _animationMode = AnimationMode::None;
    _animationDestinationSize.reset();
    if (zoomed) LevelOfDetailChangedEvent.Raise();
}

void CameraOperator2DView::MoveCamera(Vec2 position) {
    _cameraToOperate.Object().SetPosition(position);
    RestrictCameraBounds();
}

Vec2 CameraOperator2DView::ViewSize() const {
    // The orthographic size is half the view's height: size 5 at aspect 1.6 shows 16 by 10 units.
    return Vec2(_cameraToOperate.Aspect(), 1) * (2 * LevelOfDetail());
}

Vec2 CameraOperator2DView::PixelsToWorld(Vec2 pixels) const {
    return ViewSize() * pixels / Vec2(_cameraToOperate.PixelWidth(), _cameraToOperate.PixelHeight());
}

Vec2 CameraOperator2DView::ScreenToWorld(Vec2 pixel) const {
    // Pixel (0, 0) is the view's minimum corner, and half the window is the camera's own position.
    return CameraWorldPosition() - ViewSize() / 2.0f + PixelsToWorld(pixel);
}

void CameraOperator2DView::ZoomAbout(Vec2 pixel, float orthoSize) {
    const Vec2 held = ScreenToWorld(pixel);
    const Rect& extent = Bounds();
    // Capped so that the view fits the bounds both ways: 32 by 18 units at aspect 1.6 allow
    // min(10, 9) = 9.
    SetLevelOfDetail(std::min({orthoSize, extent.Width() / _cameraToOperate.Aspect() / 2, extent.Height() / 2}));
    // The camera shifts by as much as the held point slid. With the camera at 0 and the point at
    // 4, halving the size puts 2 under the pixel, so the camera moves by 2. The position is set
    // directly, since MoveCamera would come back here through RestrictCameraBounds.
    _cameraToOperate.Object().SetPosition(CameraWorldPosition() + held - ScreenToWorld(pixel));
}

// The same area of the island as the reference shape shows at the same zoom: a taller window sees further up and
// down, and as much less across.
float CameraOperator2DView::ShapeFactor() const {
    const float aspect = _cameraToOperate.Aspect();
    // A quarter of the reference aspect gives factor 2: twice the height and half the width, so
    // the same area. An unusable aspect, such as that of a window without height, keeps the last
    // factor.
    return std::isfinite(aspect) && aspect > 0 ? std::sqrt(ReferenceAspect / aspect) : _shapeFactor;
}

void CameraOperator2DView::FollowWindowShape() {
    const float factor = ShapeFactor();
    if (factor == _shapeFactor) return;
    const float ratio = factor / std::exchange(_shapeFactor, factor);
    // A pinch under way is rescaled too, or its next event would jump back to the old shape's
    // size.
    _pinchingOrthoSize *= ratio;
    ZoomAbout(Vec2(_cameraToOperate.PixelWidth(), _cameraToOperate.PixelHeight()) / 2.0f, LevelOfDetail() * ratio);
    RestrictCameraBounds();
}

float CameraOperator2DView::CalculateZoomOffset(float orthoSize) const {
    // The way back to the allowed range, 0 within it. For limits of 5 and 10, a size of 12 gives
    // -2 and a size of 4 gives 1.
    return std::clamp(orthoSize, MaxZoom(), MinZoom()) - orthoSize;
}

float CameraOperator2DView::DampenOffset(float overStretching, float zoomRange) const {
    if (overStretching == 0) return 0;
    // Grows with the stretch but stays below the whole range. For an offset of -2, a range of 2.5
    // and a stiffness of, say, 0.8, this is 1 - 1 / (1 + 1) = 0.5, so the result is -1.25.
    const float damped = 1 - 1 / (std::abs(overStretching) / (_settings.zoomStiffness * zoomRange) + 1);
    return std::copysign(damped * zoomRange, overStretching);
}

// One step of a critically damped spring that starts from rest in every frame, plus the speed it has gained.
void CameraOperator2DView::SoftRestrictCameraZoom(float deltaTime) {
    const float offset = CalculateZoomOffset(LevelOfDetail());
    // During a pinch OnPinch does its own damping, and a spring would pull against the fingers.
    if (_pinching || offset == 0) return;

    const float target = LevelOfDetail() + offset;
    // The floor keeps an elasticity of zero from dividing by zero.
    const float omega = 2 / std::max(0.0001f, _settings.zoomElasticity);
    const float x = omega * deltaTime;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float pull = omega * -offset * deltaTime;
    const float output = target + (pull - offset) * decay;
    const bool overshoots = (offset > 0) == (output > target);
    // About the point where the fingers or the cursor were, so that the stretch and the spring back cancel out.
    const Vec2 centre = Vec2(_cameraToOperate.PixelWidth(), _cameraToOperate.PixelHeight()) / 2.0f;
    ZoomAbout(_zoomAnchor.value_or(centre), overshoots ? target : output - omega * pull * decay);
    // Moves nowhere by itself, but applies the land limit, which ZoomAbout does not check.
    MoveCamera(CameraWorldPosition());
}

void CameraOperator2DView::RestrictCameraBounds() {
    const Vec2 centre = Vec2(_cameraToOperate.PixelWidth(), _cameraToOperate.PixelHeight()) / 2.0f;
    // Keeps the zoom but applies the size cap again, which matters when the window's shape has
    // changed.
    ZoomAbout(centre, LevelOfDetail());
    // What stays over land is where the camera comes to rest once a stretched zoom has sprung back about its
    // anchor, so that the stretch and the spring cancel out even at the coast.
    const float size = LevelOfDetail();
    const Vec2 anchor = _zoomAnchor.value_or(centre);
    ZoomAbout(anchor, std::clamp(size, MaxZoom(), MinZoom()));
    _cameraToOperate.Object().SetPosition(_settings.land.Nearest(CameraWorldPosition()));
    ZoomAbout(anchor, size);
}

} // namespace Mevo
