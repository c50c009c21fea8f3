#pragma once
// GalleryReceiver: where the gallery worker delivers its finished pictures. It keeps each
// record and posts message 2026 to the window, which takes the records on its own thread;
// records still waiting when the receiver goes are freed with it.
#include "platform/common/OCWorkerThread.h"
#include "src/corvane/engine/GalleryThread.h"

#include <memory>
#include <mutex>
#include <vector>

class CWnd;

namespace OndixCorvane {

class GalleryReceiver : public OCNotifyWindow {
public:
    explicit GalleryReceiver(CWnd& window) : m_window(window) {}
    // lParam: a GalleryNotify, which the receiver now owns.
    void PostMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The records delivered so far, oldest first.
    std::vector<std::unique_ptr<GalleryNotify>> Take();

private:
    CWnd& m_window;
    std::mutex m_lock;
    std::vector<std::unique_ptr<GalleryNotify>> m_waiting;
};

} // namespace OndixCorvane
