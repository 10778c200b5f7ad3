// Adds pinch events to the standard ones: one or two dragging fingers become a pan, a zoom and a release
// velocity, a turn of the wheel becomes a short pinch about the cursor, and the keys pan and zoom about the middle
// of the screen what a pinch there would.
#pragma once

#include "engine/input/standard_input_module.h"

#include <array>
#include <span>
#include <vector>

namespace Mevo {

class MultiTouchInputModule : public StandardInputModule {
public:
    static constexpr int MaxVelocityMeasurementCount = 3;
    /// One notch zooms by a factor of one plus this.
    static constexpr float ScrollScaleFactor = 0.1f;
    static constexpr float WheelPinchSeconds = 0.12f;
    /// The speed at release falls by a factor of e for each of these that the fingers rested before lifting, so
    /// that a drag that has come to rest ends there and a swipe flings.
    static constexpr float RestingVelocitySeconds = 0.05f;
    /// Held arrow keys cross this share of the screen each second, in either direction, so that the speed suits
    /// every zoom; they reach it within the second figure.
    static constexpr float KeyPanScreensPerSecond = 0.75f;
    static constexpr float KeyPanRampSeconds = 0.15f;

    using StandardInputModule::StandardInputModule;

    void Process() override;

    /// The unscaled time of the last touch or turn of the wheel.
    static double PreviousProcessedInputTime();
    static void SetPreviousProcessedInputTime(double time);

    /// What the keys that move the view reach: what a pinch in the middle of the screen would, unless a field has
    /// the keys or a finger drags. Null when they reach nothing.
    SceneObject* KeysTarget();

    static Vec2 FindPinchCenter(std::span<const PointerEventData* const> pointers);
    static float FindPinchDistance(std::span<const PointerEventData* const> pointers);

    void ResetVelocityMeasurements();
    void AddVelocityMeasurement(Vec2 position, double time);
    Vec2 GetVelocity() const;

private:
    struct VelocityMeasurement {
        Vec2 position{};
        double time = 0;
    };

    void ProcessTouchInput();
    void ProcessTouchPinch();
    void AddDraggingFinger(const PointerEventData& pointer);
    void RemoveDraggingFinger(int fingerId);
    /// Measures the dragging fingers that are still down.
    void MeasurePinch();
    void RestartPinch();

    void BeginWheelPinch(const WheelTurn& turn);
    void ContinueWheelPinch();
    void EndWheelPinch();

    bool KeysFree() const;
    void ProcessKeys();
    /// Where the held keys move the view, of length one at most, y up.
    static Vec2 KeyPanDirection();
    void EndKeyPan();

    PinchEventData _pinchEventData;
    std::array<VelocityMeasurement, MaxVelocityMeasurementCount> _velocityMeasurements{};
    int _velocityMeasurementStart = 0;
    int _velocityMeasurementCount = 0;
    /// In the order they started to drag.
    std::vector<int> _draggingFingers;
    /// Unscaled times of the last frame in which the dragging fingers were down, and in which they last moved.
    double _lastHeldTime = 0;
    double _lastMovedTime = 0;

    PinchEventData _wheelPinch;
    float _wheelNotchesLeft = 0;
    float _wheelSecondsLeft = 0;
    double _previousProcessedInputTime = 0;

    PinchEventData _keyPan;
    float _keyPanSeconds = 0;
};

} // namespace Mevo
