#pragma once
// CTransparentProgress: the session dialog's progress bar. SetProgress may be called from any
// thread (the processing and raw-loading workers both reach it through the session): it keeps
// only its last step of 16 and the time of its last post, both atomic, and posts positions
// to the bar's own window at most once per step and, except for 0, not within 100 ms of the
// last post. The bar itself changes only on the user-interface thread, when the post arrives.
#include "platform/ui/Wnd.h"

#include <QProgressBar>

#include <atomic>
#include <functional>

namespace OndixCorvane {

constexpr UINT WM_PROGRESS_POSITION = 2028;

class CTransparentProgress : public QProgressBar, public CWnd {
public:
    explicit CTransparentProgress(QWidget* parent = nullptr);

    void SetProgress(int position);
    // The millisecond clock the posts are spaced by; tests replace it.
    std::function<unsigned()> m_tickCount;

private:
    LRESULT OnPosition(WPARAM wParam, LPARAM);

    std::atomic<int> m_lastStep{0};
    std::atomic<unsigned> m_lastPost{0};

    DECLARE_MESSAGE_MAP()
};

} // namespace OndixCorvane
