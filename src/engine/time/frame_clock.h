// Time as the frame loop sees it: fixed for the length of a frame.
#pragma once

#include <cstdint>

namespace Mevo {

class FrameClock {
public:
    /// A longer frame counts as this long in scaled time, so that animations survive a stall. Time that the loop slept
    /// because nothing moved is no stall, and counts whole.
    static constexpr float MaximumDelta = 1.0f / 3;

    /// Seconds since the last frame, times the time scale.
    static float Delta();
    static float UnscaledDelta();
    /// Delta, averaged over the last few frames.
    static float SmoothDelta();

    /// Seconds from the engine's start to this frame's start, in scaled and in real time.
    static double Time();
    static double UnscaledTime();
    /// Real seconds since the engine's start, read from the monotonic clock at this very moment.
    static double RealtimeSinceStartup();
    /// Real seconds for which the game has run, leaving out its pauses: what waiting for an answer counts.
    static double AwakeSeconds();
    static std::int64_t FrameCount();

    static float TimeScale();
    static void SetTimeScale(float scale);
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

private:
    friend class Engine;

    explicit FrameClock(double startSeconds) : _start(startSeconds) {}
    static FrameClock& Current();
    void BeginFrame(double monotonicSeconds, double sleptSeconds = 0);
    /// False when it already was so.
    bool SetPaused(bool paused, double monotonicSeconds);

    double _start;
    double _time = 0;
    double _unscaledTime = 0;
    float _delta = 0;
    float _unscaledDelta = 0;
    float _smoothDelta = 0;
    float _timeScale = 1;
    int _targetFrameRate = 60;
    std::int64_t _frameCount = 0;
    bool _isPaused = false;
    double _pausedAt = 0;
    double _secondsPaused = 0;
};

} // namespace Mevo
