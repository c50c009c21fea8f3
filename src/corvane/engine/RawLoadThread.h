#pragma once
// RawLoadThread: develops a session's camera raw images off the user-interface thread. A
// request names the image and either a copy of the profile whose raw panels hold the settings
// or a progress dialog; each request replaces the whole pending job (image, profile, dialog
// and quiet flag together) and cancels the job being developed. A developed image waits in the
// loaded list (at most the newest) for the user-interface thread, and the window is told:
// 2036 when a job without a dialog starts, 2037 when it ends, and 2035 when such a job, not
// quiet, finished without being cancelled.
#include "platform/common/OCWorkerThread.h"
#include "src/corvane/engine/RequestLoop.h"

#include <functional>
#include <memory>
#include <mutex>

namespace OndixCorvane {

class PhotoResource;
class Profile;

constexpr UINT WM_CVN_RAW_LOADED = 2035;
constexpr UINT WM_CVN_RAW_BUSY = 2036;
constexpr UINT WM_CVN_RAW_IDLE = 2037;

// Where a development reports its percentage.
class RawLoadProgress {
public:
    virtual ~RawLoadProgress() = default;
    virtual void SetPercent(int percent) = 0;
};

class RawLoadThread {
public:
    // Develops the image with the raw settings of the profile (may be null: the image's own),
    // asking progress after each step; progress answers true to stop. False when it failed or
    // was stopped.
    using Develop = std::function<bool(PhotoResource& image, const Profile* profile, const std::function<bool(int)>& progress)>;

    explicit RawLoadThread(Develop develop);
    virtual ~RawLoadThread();
    RawLoadThread(const RawLoadThread&) = delete;
    RawLoadThread& operator=(const RawLoadThread&) = delete;

    void SetOwner(OCNotifyWindow* window);
    // Where jobs without a dialog report (the session's progress bar); may be null.
    void SetProgress(RawLoadProgress* progress);

    // Develops image with a copy of profile; quiet jobs post no 2035. Null images are ignored.
    void Request(PhotoResource* image, const Profile* profile, bool quiet);
    // Develops image with its own settings, reporting to the dialog (not owned; it must outlive
    // the job) and posting nothing.
    void RequestWithProgress(RawLoadProgress* dialog, PhotoResource* image);
    // Stops the job being developed.
    void Cancel() { m_loop.CancelCurrent(); }

    // The developed image not yet taken, or null.
    PhotoResource* PopLoaded();
    // Returns once every job requested so far is over.
    void WaitIdle() const { m_loop.WaitIdle(); }

private:
    struct Job;
    void Serve(std::unique_ptr<Job>& job);
    void Post(UINT message);

    Develop m_develop;
    std::mutex m_lock;
    OCNotifyWindow* m_window = nullptr;
    RawLoadProgress* m_progress = nullptr;
    PhotoResource* m_loaded = nullptr;
    RequestLoop<Job> m_loop; // last: its thread uses the members above
};

} // namespace OndixCorvane
