// When the next frame is needed, so that the window's loop can sleep while nothing moves and nothing is due.
#pragma once

#include <atomic>
#include <limits>

namespace Mevo {

/// Whatever moves or waits says so in each frame; what only reacts to input, timers and news needs to say nothing,
/// since each of those brings a frame of its own. Times are real seconds on the frame clock (`UnscaledTime`).
class FrameDemand {
public:
    static constexpr double Never = std::numeric_limits<double>::infinity();

    /// Something moves: the next frame at the frame rate.
    static void RequestNextFrame();
    /// Something on the screen animates, such as a dialog that grows or a counter that counts: the next frame at the
    /// display's rate, whatever the game's own rate.
    static void RequestSmoothFrame();
    /// The same no later than this many real seconds after the start of this frame.
    static void RequestSmoothFrameIn(double realSeconds);
    /// A frame no later than this many real seconds after the start of this frame.
    static void RequestFrameIn(double realSeconds);
    /// The same in seconds of scaled time, which never come while time stands still.
    static void RequestFrameInScaled(double scaledSeconds);
    /// A frame at the first multiple of `period` real seconds on the frame clock that is at least `realSeconds` away,
    /// so that what moves at one rate, or at rates that are multiples of each other, shares its frames. A tick that
    /// has only just begun counts as this one.
    static void RequestFrameOnTick(double period, double realSeconds = 0);
    /// Seconds from the start of this frame to the tick that RequestFrameOnTick would ask for.
    static double SecondsToTick(double period, double realSeconds = 0);

    /// Seconds between frames at the display's rate, which the game's own rate never falls below.
    static double DisplayFrameSeconds();
    /// What the window's display shows a second; 60 until the window says.
    static void SetDisplayRate(int framesPerSecond);

    /// Ends the window's wait from any thread, for news that the next frame takes in.
    static void Wake();
    /// What `Wake` calls; set by the window for as long as it waits. Null for none.
    static void SetWaker(void (*waker)());

    /// Seconds from the start of this frame to the next one wanted: 0 for the next at the frame rate, `Never` for
    /// none until something happens.
    static double SecondsToNextFrame();
    /// Whether the next frame is wanted at the display's rate: one that is, and that is due no later than the game's
    /// own rate would bring the next frame, comes in place of that one.
    static bool WantsDisplayRate();

private:
    friend class Engine;

    void BeginFrame();
    static void Ask(double realSeconds, bool smooth);

    /// The soonest frames wanted at the game's rate and at the display's.
    double _dueIn = Never;
    double _smoothIn = Never;
    static inline std::atomic<void (*)()> _waker = nullptr;
    static inline std::atomic<int> _displayRate = 60;
};

} // namespace Mevo
