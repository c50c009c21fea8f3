/*
 * Takes ownership of notifications passed as raw pointers, queues them under a lock and posts the
 * window a message without the pointer; Take empties the queue.
 */
#include "src/corvane/workspace/GalleryReceiver.h"

#include "platform/ui/Wnd.h"

namespace OndixCorvane {

void GalleryReceiver::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    {
        std::lock_guard lock(m_lock);
        m_waiting.emplace_back(reinterpret_cast<GalleryNotify*>(lParam));
    }
    // Queued first, so the notification is already there when the message is handled.
    m_window.PostMessage(message, wParam, 0);
}

std::vector<std::unique_ptr<GalleryNotify>> GalleryReceiver::Take()
{
    std::lock_guard lock(m_lock);
    return std::exchange(m_waiting, {});
}

} // namespace OndixCorvane
