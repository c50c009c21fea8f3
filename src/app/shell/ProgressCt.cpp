/*
 * Forwards progress reports to one status-bar pane, which the first report after construction or
 * after a removal creates with the caption set by then.
 */
#include "src/app/shell/ProgressCt.h"

#include "platform/ui/StatusBar.h"

#include <algorithm>
#include <climits>

namespace {
// Saturates, so 3,000,000,000 becomes 2,147,483,647 instead of a wrapped negative number.
int ClampToInt(long long value) { return int(std::clamp<long long>(value, INT_MIN, INT_MAX)); }
} // namespace

void CProgressCt::SetProgress(long long position, long long range)
{
    if (!m_bPaneCreated) {
        m_statusBar.CreateProgress(kProgressPaneId, m_caption, ClampToInt(range), ClampToInt(position));
        m_bPaneCreated = true;
    }
    m_statusBar.SetProgress(kProgressPaneId, ClampToInt(position));
}

void CProgressCt::DestroyProgress()
{
    m_statusBar.DestroyProgress(kProgressPaneId);
    m_bPaneCreated = false;
}
