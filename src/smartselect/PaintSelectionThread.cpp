/*
 * Segments one prepared pass on a worker thread; the destructor joins the thread before the
 * buffers it writes go away.
 */
#include "src/smartselect/PaintSelectionThread.h"

CPaintSelectionThread::CPaintSelectionThread(PaintSelectionSession& session, std::unique_ptr<PaintSelectionPass> pass,
                                             OCNotifyWindow* mainWindow)
    : m_session(session), m_pass(std::move(pass)),
      m_result(std::make_unique<Trimap>(m_pass->work.GetWidth(), m_pass->work.GetHeight())), m_mainWindow(mainWindow)
{
}

// Go uses the pass and the result: the thread ends before they go.
CPaintSelectionThread::~CPaintSelectionThread()
{
    Abort();
    WaitUntilFinished(INFINITE);
}

void CPaintSelectionThread::Go()
{
    m_session.Segment(*m_pass, *m_result);
    // Set before the message is posted, so whoever handles it already finds IsDone true.
    m_done.store(true);
    if (m_mainWindow) m_mainWindow->PostMessage(kDoneMessage, 0, 0);
}
