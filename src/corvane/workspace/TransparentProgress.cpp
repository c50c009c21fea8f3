/*
 * Thins a worker's progress reports down to spaced window messages, whose handler sets the bar's
 * value.
 */
#include "src/corvane/workspace/TransparentProgress.h"

#include <chrono>

namespace OndixCorvane {

namespace {

constexpr unsigned kMinPostSpacingMs = 100;

unsigned TickCount()
{
    using namespace std::chrono;
    return unsigned(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

} // namespace

BEGIN_MESSAGE_MAP(CTransparentProgress, CWnd)
    ON_MESSAGE(WM_PROGRESS_POSITION, &CTransparentProgress::OnPosition)
END_MESSAGE_MAP()

CTransparentProgress::CTransparentProgress(QWidget* parent) : QProgressBar(parent), CWnd(this), m_tickCount(TickCount) {}

void CTransparentProgress::SetProgress(int position)
{
    // Rounds up: 0 is step 0, 1 to 16 are step 1, 17 is step 2.
    const int step = (position + 15) / 16;
    if (m_lastStep.exchange(step) == step) return;
    const unsigned now = m_tickCount();
    // Unsigned subtraction gives the right gap even across a wrap of the clock; 0 skips the
    // spacing, so a reset is not held back.
    if (position != 0 && now - m_lastPost.load() < kMinPostSpacingMs) return;
    m_lastPost.store(now);
    PostMessage(WM_PROGRESS_POSITION, WPARAM(position), 0);
}

LRESULT CTransparentProgress::OnPosition(WPARAM wParam, LPARAM)
{
    setValue(int(wParam));
    return 0;
}

} // namespace OndixCorvane
