// Moves and zooms the camera: with the fingers, gliding on after a swipe, or to a place that the game wants seen.
#pragma once

#include "engine/events/event.h"
#include "engine/input/pointer_events.h"
#include "world/camera/land_in_view.h"

#include <optional>
#include <vector>

namespace Mevo {

class Camera;
class FPSLimiter;

/// Sits on an ancestor of everything in the world that can be touched, so that a drag may start anywhere.
class CameraOperator2DView final : public Component,
                                   public IPointerDownHandler,
                                   public IPointerUpHandler,
                                   public IBeginPinchHandler,
                                   public IPinchHandler,
                                   public IEndPinchHandler {
public:
    /// For each frame of a fling, however long it is.
    static constexpr float VelocityReductionFactor = 0.95f;
    /// Pixels per second.
    static constexpr float VelocityStartMagnitudeThreshold = 30;
    static constexpr float VelocityEndMagnitudeThreshold = 5;
    /// The width over the height of the window that the zoom limits are given for.
    static constexpr float ReferenceAspect = 16.0f / 9;

    struct Settings {
        /// The middle of the view stays over it, and the view is never larger than its extent.
        LandInView land;
        /// The orthographic sizes at rest when zoomed fully out and fully in, in a window of the reference shape.
        /// In a window of another shape they show as much of the island: the same area, differently cut.
        float minZoom = 500;
        float maxZoom = 200;
        float zoomElasticity = 1;
        float zoomStiffness = 4;
        float destinationAnimationDuration = 0.5f;
    };

    /// The camera's place and size as it is handed over are the view that the town opens with.
    CameraOperator2DView(Camera& cameraToOperate, const Settings& settings);

    void Init(FPSLimiter& fpsLimiter);

    /// Ignored during a pinch.
    void ScrollTo(Vec2 position, bool animated);
    /// Scrolls and zooms back to the view that the town opened with; ignored during a pinch.
    void ShowOpeningView();
    /// To the middle of its collider, if it has one.
    void ScrollTo(const SceneObject& object, bool animated);
    /// Scrolls so that the middle of a world area comes to the middle of `room`, a part of the window in pixels; one
    /// too tall for the room comes to stand on its floor.
    void Frame(const Rect& area, const Rect& room, bool animated);
    /// The band of the window that the interface leaves free: what covers the bottom half takes the room below it,
    /// the rest the room above, unless that would leave less than half of `needed` pixels of height.
    static Rect RoomBetween(const Rect& window, const std::vector<Rect>& covers, float needed);

    Vec2 CameraWorldPosition() const;
    /// Where the middle of the view comes to rest: at the end of a scroll that is under way, else where it is.
    Vec2 Destination() const;
    const Rect& Bounds() const { return _settings.land.Extent(); }
    /// The camera's orthographic size.
    float LevelOfDetail() const;
    void SetLevelOfDetail(float orthographicSize);
    void HideGridObjects(bool hide);

    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnBeginPinch(PinchEventData&) override;
    void OnPinch(PinchEventData& pinch) override;
    void OnEndPinch(PinchEventData& pinch) override;

    /// At the end of every pinch.
    Event<> LevelOfDetailChangedEvent;

private:
    enum class AnimationMode { None, Velocity, Destination };

    void OnLateFrame() override;
    void OnDestroyed() override { RequestFullFrameRate(false); }

    void StartScroll(Vec2 destination, std::optional<float> size);
    void RequestFullFrameRate(bool request);
    void EndAnimation();
    void StopAnimation();
    void MoveCamera(Vec2 position);
    Vec2 ViewSize() const;
    Vec2 PixelsToWorld(Vec2 pixels) const;
    Vec2 ScreenToWorld(Vec2 pixel) const;
    /// Sets the size, as far as the bounds allow, so that the world point under the pixel stays there.
    void ZoomAbout(Vec2 pixel, float orthoSize);
    /// What the zoom limits are multiplied by in a window of this shape.
    float ShapeFactor() const;
    /// Keeps what is seen when the window changes shape, as a player turning it would expect.
    void FollowWindowShape();
    float MinZoom() const { return _settings.minZoom * _shapeFactor; }
    float MaxZoom() const { return _settings.maxZoom * _shapeFactor; }
    float CalculateZoomOffset(float orthoSize) const;
    float DampenOffset(float overStretching, float zoomRange) const;
    void SoftRestrictCameraZoom(float deltaTime);
    void RestrictCameraBounds();

    Camera& _cameraToOperate;
    Settings _settings;
    Handle<FPSLimiter> _fpsLimiter;
    /// The shape factor that the camera's size was last fitted to; its first size is one for the reference shape.
    float _shapeFactor = 1;
    bool _pinching = false;
    /// What the fingers ask for, before it is damped.
    float _pinchingOrthoSize = 0;
    /// The screen point about which the zoom springs back into its limits: where the last pinch was.
    std::optional<Vec2> _zoomAnchor;
    AnimationMode _animationMode = AnimationMode::None;
    Vec2 _animationVelocity{};
    Vec2 _animationSource{};
    Vec2 _animationDestination{};
    /// The sizes a scroll zooms from and to, in a window of the reference shape; none for a scroll that keeps the
    /// zoom.
    float _animationSourceSize = 0;
    std::optional<float> _animationDestinationSize;
    double _animationStartTime = 0;
    Vec2 _openingPosition{};
    float _openingSize = 0;
};

} // namespace Mevo
