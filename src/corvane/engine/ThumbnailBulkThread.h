#pragma once
// ThumbnailBulkThread: renders the first thumbnails of all the session's images once, after the
// session window has opened, on a thread of its own, posting each (message 2027) as it is done.
// Images are added before Start; a session whose settings hide the media list adds none, and a
// thread without images never starts. Abort stops the run after the thumbnail being rendered,
// which is then not posted.
#include "platform/common/OCWorkerThread.h"

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

class CFilterParams;

namespace OndixCorvane {

class PhotoResource;
struct UISettings;

class ThumbnailBulkThread {
public:
    explicit ThumbnailBulkThread(const UISettings& settings);
    virtual ~ThumbnailBulkThread();
    ThumbnailBulkThread(const ThumbnailBulkThread&) = delete;
    ThumbnailBulkThread& operator=(const ThumbnailBulkThread&) = delete;

    // The window is set before Start.
    void SetOwner(OCNotifyWindow* window) { m_window = window; }
    // Queues the image with a copy of its parameters (may be null).
    void AddImage(PhotoResource* image, const CFilterParams* params);
    // Starts the run; false, starting nothing, when no image was queued.
    bool Start();
    bool IsRunning() const { return m_thread.joinable(); }
    // Stops the run and returns once it has ended; nothing when none runs.
    void Abort();
    // Returns once the run has rendered every image.
    void Wait();

private:
    struct ToDo;
    void Run();

    const UISettings& m_settings;
    OCNotifyWindow* m_window = nullptr;
    std::vector<std::unique_ptr<ToDo>> m_toDo;
    std::atomic<bool> m_abort{false};
    std::thread m_thread;
};

} // namespace OndixCorvane
