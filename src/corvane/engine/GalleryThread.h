#pragma once
// GalleryThread: renders the palette's live previews off the user-interface thread. A request
// is a thumbnail of the current image; the worker walks the clans the palette shows and, for
// every live-preview profile of their families, renders the thumbnail through the profile's
// filters and posts the picture to the window (message 2026, lParam a GalleryNotify the
// receiver owns). A newer request or a cancel stops the walk at the next profile; the newest
// request is then walked from the start. Clans, families and profiles are read without a
// lock: whoever changes them holds a ClanChange, which waits for a running walk to stop.
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/RefCount.h"
#include "platform/geom2d/O2DTransform.h"
#include "src/corvane/engine/RequestLoop.h"

#include <memory>
#include <mutex>

class LockedBitmap;

namespace OndixCorvane {

class Corvane;
class Profile;

// One finished picture: the filtered thumbnail (the unfiltered one when the profile's filters
// could not render it) and the profile it shows.
struct GalleryNotify {
    Kernel::CPtr<LockedBitmap> picture;
    Profile* profile = nullptr;
};

class GalleryThread {
public:
    GalleryThread();
    virtual ~GalleryThread();
    GalleryThread(const GalleryThread&) = delete;
    GalleryThread& operator=(const GalleryThread&) = delete;

    void SetSession(const Corvane* session) { m_session = session; }
    void SetWindow(OCNotifyWindow* window);
    // Renders the pictures for a new thumbnail (null, or no window yet: ignored), which shows
    // the image at the scale given (masks and sizes in pixels shrink by it).
    void Request(const LockedBitmap* thumbnail, const O2DLtScale& scale);
    // Stops a running walk at its next profile.
    void Cancel() { m_loop.CancelCurrent(); }
    // Returns once every request made so far is walked or replaced.
    void Wait() const { m_loop.WaitIdle(); }

    // Held while clans, families or profiles change: a running walk is stopped and waited for,
    // and none starts until the change is over.
    class ClanChange {
    public:
        explicit ClanChange(GalleryThread& gallery) : m_gallery(gallery) { m_gallery.m_loop.Pause(); }
        ~ClanChange() { m_gallery.m_loop.Resume(); }
        ClanChange(const ClanChange&) = delete;
        ClanChange& operator=(const ClanChange&) = delete;

    private:
        GalleryThread& m_gallery;
    };

private:
    struct Job;
    void Walk(std::unique_ptr<Job>& job);
    void Post(const Kernel::CPtr<LockedBitmap>& picture, Profile* profile);

    const Corvane* m_session = nullptr;
    std::mutex m_windowLock;
    OCNotifyWindow* m_window = nullptr;
    RequestLoop<Job> m_loop; // last: its thread uses the members above
};

} // namespace OndixCorvane
