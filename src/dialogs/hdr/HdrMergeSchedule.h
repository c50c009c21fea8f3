#pragma once
// When the HDR Merge dialog maps tones again, without widgets: control changes ask for a new
// run (restart) or a new final step from the last run (render); a one-second timer, restarted
// by every change, turns a burst of changes into one piece of work. Times are milliseconds of
// a clock the caller reads.
#include <optional>

class CHdrMergeSchedule {
public:
    static constexpr long long kDelayMs = 1000;
    enum class Due { Nothing, ToneMapRun, Finish, SourceCheck };
    enum class ToneControl { Compression, Brightness, BlackPoint, LocalContrastRadius, Temperature, Saturation };

    // The merge worker ended; a picture schedules the first run, none leaves only Cancel.
    void MergeFinished(bool hasImage, long long now);
    // A tone control changed: a render for kind 1's compression and brightness and for the
    // colour and black-point controls, a restart otherwise. Nothing before there is an image.
    void ToneChanged(ToneControl control, int kind, long long now);
    // The pane zoomed or resized.
    void RequestRestart(long long now);
    void RequestRender(long long now);
    // A source's check box or the list selection changed.
    void SourcesChanged(long long now) { Arm(now); }

    // What the timer asks for at `now`; the timer is spent once it fired.
    Due Fire(long long now);
    // The run's finishing step is done (it also serves any render asked for meanwhile).
    void RunFinished();
    // Sources were switched: the merge runs again.
    void Remerge();

    bool IsBusy() const { return m_busy; }
    bool HasImage() const { return m_haveImage; }
    bool IsRunning() const { return m_running; }
    bool OkEnabled() const { return !m_busy && m_haveImage; }
    std::optional<long long> TimerDeadline() const { return m_deadline; }

private:
    void Arm(long long now) { m_deadline = now + kDelayMs; }

    std::optional<long long> m_deadline;
    bool m_restartPending = false;
    bool m_renderPending = false;
    bool m_busy = true; // the merge runs first
    bool m_mergeHandled = false;
    bool m_haveImage = false;
    bool m_running = false;
};

namespace HdrZoom {

// OK maps tones once more at full size unless the last preview was the whole picture at 100 %.
bool NeedsFinalRun(double zoom, int previewWidth, int previewHeight, int fullWidth, int fullHeight);

// The next step of 0.125 … 8 above (in) or below (out) the zoom, else the last step.
double ZoomIn(double zoom);
double ZoomOut(double zoom);

} // namespace HdrZoom
