#pragma once
// CPaintSelectionThread: one segmentation pass of the Smart Selection Brush on a thread of its
// own, so that the brush goes on collecting dabs while the pass runs. When the result is
// complete it posts message 33008 to the window given (the main window, which hands it to the
// brush); the brush then takes the pass and its result and deletes the worker. A pass does
// not watch for an abort: an abort takes effect when the pass ends.
#include "platform/common/OCWorkerThread.h"
#include "src/smartselect/PaintSelectionSession.h"

#include <atomic>
#include <memory>

class CPaintSelectionThread : public OCWorkerThread {
public:
    static constexpr UINT kDoneMessage = 0x80F0;

    // The session's picture and graph cut serve the pass; the session must outlive the worker.
    CPaintSelectionThread(PaintSelectionSession& session, std::unique_ptr<PaintSelectionPass> pass,
                          OCNotifyWindow* mainWindow);
    ~CPaintSelectionThread() override;

    bool IsDone() const { return m_done.load(); }
    // Once done: the pass and its result, handed over.
    std::unique_ptr<PaintSelectionPass> TakePass() { return std::move(m_pass); }
    std::unique_ptr<Trimap> TakeResult() { return std::move(m_result); }

protected:
    void Go() override;

private:
    PaintSelectionSession& m_session;
    std::unique_ptr<PaintSelectionPass> m_pass;
    std::unique_ptr<Trimap> m_result;
    OCNotifyWindow* m_mainWindow;
    std::atomic<bool> m_done{false};
};
