#pragma once
// CAnimationEffectsModel: the rules of the Animation Effects dialog apart from its windows: the
// fifteen effects in list order, the frame range it starts from, the bounded frame count and
// delay, the preview zoom and the preview playback that runs from 0 to 100 % (and back with
// ping-pong).
#include <span>
#include <string>

class CAnimationEffectsModel {
public:
    static constexpr int kMaxDelay = 999999;
    static constexpr int kMaxFrameCount = 999;
    static constexpr double kMaxZoom = 8.0;
    static constexpr double kMinZoom = 0.125;

    // The filter types of the effects, in list order.
    static std::span<const int> EffectTypes();

    // The frames chosen: equal indices create new frames (10 of them), else the range is
    // filled (last - first + 1 frames).
    void SetFrameRange(int first, int last);
    int GetFirstFrame() const { return m_first; }

    bool IsCreateAsNewFrames() const { return m_createNew; }
    void SetCreateAsNewFrames(bool on) { m_createNew = on; }
    bool IsPingPong() const { return m_pingPong; }
    void SetPingPong(bool on) { m_pingPong = on; }
    // The frame count as typed; the count used is kept between the least the mode allows
    // (1, or 2 with ping-pong) and kMaxFrameCount.
    void SetFrameCount(int count) { m_count = count; }
    int GetFrameCount() const;
    // A box's text as a whole number; what cannot be read counts as 0.
    static int NumberFromText(const std::string& text);
    // The delay in milliseconds, kept in 0 to kMaxDelay.
    void SetDelay(int milliseconds);
    int GetDelay() const { return m_delay; }

    double GetZoom() const { return m_zoom; }
    bool CanZoomIn() const { return m_zoom < kMaxZoom; }
    bool CanZoomOut() const { return m_zoom > kMinZoom; }
    void ZoomIn();
    void ZoomOut();
    // "8:1", "1:1", "1:8".
    std::string GetZoomText() const;

    // Preview playback: starts at 0 % with a step of 100 / n (100 / (n / 2) with ping-pong).
    void StartPlayback();
    void StopPlayback() { m_playing = false; }
    bool IsPlaying() const { return m_playing; }
    int GetPlaybackPosition() const { return m_position; }
    // Moves one step on; each end (0 and 100 %) is shown once before turning back or
    // stopping. False once playback has stopped.
    bool AdvancePlayback();

private:
    int m_first = -1;
    int m_count = 20;
    int m_delay = 10;
    bool m_createNew = false;
    bool m_pingPong = false;
    double m_zoom = 1.0;
    bool m_playing = false;
    int m_position = 0;
    int m_step = 3;
};
