#pragma once

// The one game clock: frames since start, scaled game time and the last frame's
// delta, all read once per frame (every reading within a frame is the same).
// Beside it, the real time since start, for what counts time as a player lives
// it: unscaled and never clamped, so a minute in the background counts.
class FrameClock {
public:
    int FrameCount() const { return frameCount_; }
    // Scaled seconds since start.
    float Time() const { return float(time_); }
    // Scaled seconds of the last frame.
    float DeltaTime() const { return deltaTime_; }

    // Game time in the clock's own precision, for measuring waits.
    double PreciseTime() const { return time_; }
    // Whether game time has reached `moment` (a PreciseTime plus seconds).
    // Authored float durations and sums of float frame steps differ in their
    // last bits (0.3f is more than three steps of 0.1f); a microsecond of
    // slack keeps "0.3 s after 0.1 s" at the frame whose time is 0.4.
    bool HasReached(double moment) const { return time_ >= moment - kSlack; }
    static constexpr double kSlack = 1e-6;

    // Unscaled seconds of real time since start, as the driver measured it.
    double RealTime() const { return realTime_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale; }

    // Begins the next frame: `frameSeconds` (before scaling) is the frame's
    // share of game time, `realSeconds` the real time that passed.
    void Advance(float frameSeconds, double realSeconds)
    {
        ++frameCount_;
        deltaTime_ = frameSeconds * timeScale_;
        time_ += deltaTime_;
        realTime_ += realSeconds;
    }

    void Reset() { *this = FrameClock(); }

private:
    int frameCount_ = 0;
    double time_ = 0; // summed in double so long sessions keep their precision
    float deltaTime_ = 0;
    float timeScale_ = 1;
    double realTime_ = 0;
};
