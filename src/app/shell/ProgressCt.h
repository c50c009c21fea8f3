#pragma once
// CProgressCt: the main frame's status-bar progress: pane 4235 with the caption of the
// running operation, created by the first report and removed when the operation ends.
#include "src/view/toolbase/BaseCt.h"

#include <string>

class CStatusBar;

class CProgressCt : public CBaseCt {
public:
    static constexpr UINT kProgressPaneId = 4235;

    explicit CProgressCt(CStatusBar& statusBar) : m_statusBar(statusBar) {}

    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    // Shows position of range, creating the pane with the caption when it is not there.
    void SetProgress(long long position, long long range);
    void DestroyProgress();

private:
    CStatusBar& m_statusBar;
    std::string m_caption;
    bool m_bPaneCreated = false;
};
