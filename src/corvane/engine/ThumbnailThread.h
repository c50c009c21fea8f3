#pragma once
// ThumbnailThread: renders one image's thumbnail again whenever its effect changes. Only the
// newest request waits; a render under way always completes and posts its thumbnail
// (message 2027), and the newest request runs next.
#include "platform/common/OCWorkerThread.h"
#include "src/corvane/engine/RequestLoop.h"

#include <memory>
#include <mutex>

class CFilterParams;

namespace OndixCorvane {

class PhotoResource;

class ThumbnailThread {
public:
    ThumbnailThread();
    virtual ~ThumbnailThread();
    ThumbnailThread(const ThumbnailThread&) = delete;
    ThumbnailThread& operator=(const ThumbnailThread&) = delete;

    void SetOwner(OCNotifyWindow* window);
    // Renders the image through a copy of params. A request without an image, or without
    // parameters, renders nothing.
    void Request(PhotoResource* image, const CFilterParams* params);
    // Returns once every request made so far is over.
    void WaitIdle() const { m_loop.WaitIdle(); }

private:
    struct Job;
    void Render(std::unique_ptr<Job>& job);

    std::mutex m_lock;
    OCNotifyWindow* m_window = nullptr;
    RequestLoop<Job> m_loop; // last: its thread uses the members above
};

} // namespace OndixCorvane
