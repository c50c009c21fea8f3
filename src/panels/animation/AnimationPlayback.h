#pragma once
// CAnimationPlayback: the counting behind playback. Every 50 ms tick counts; once the count
// reaches the current frame's delay / 50 the next frame is shown, a loop is counted each time
// the last frame is left, and playback stops once the loop count is used up (never with -1 or
// the loop-forever flag).
class CTavrinDoc;

class CAnimationPlayback {
public:
    static constexpr int kTickMs = 50;

    // Counting starts afresh at the current frame.
    void Start(const CTavrinDoc& document);
    // One tick: shows the next frame or stops, through the frame commands run directly.
    void Tick(CTavrinDoc& document);

private:
    void TargetCurrentFrame(const CTavrinDoc& document);

    int m_ticks = 0;
    int m_target = 0;
    int m_loops = 0;
};
