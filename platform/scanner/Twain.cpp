/*
 * Runs a scan on a worker thread and delivers the page on the thread that handles the window's
 * messages. Acquire starts the worker, the worker sends its own address with the result, and
 * ProcessMessage recognises it by that address, waits for the thread to end and moves the page
 * out. InitTwain has to come before Acquire.
 */
#include "platform/scanner/Twain.h"

#include "platform/scanner/SaneScan.h"

#include <atomic>

namespace OndixGDI {

// Scans one page; the page is kept until the UI thread takes it on the result notification.
class CTwain::ScanWorker : public OCWorkerThread {
public:
    // The thread must be over before m_page and m_stop are destroyed, since Go hands both to the
    // scan.
    ~ScanWorker() override
    {
        Abort();
        m_stop.store(true);
        WaitUntilFinished(INFINITE);
    }
    bool Begin()
    {
        m_page = {};
        m_stop.store(false);
        return Start();
    }
    CTwainImage& Page() { return m_page; }

protected:
    void Go() override
    {
        if (Sane::ScanFirstDevice(m_page, m_stop) && !m_abortEvent.IsSet())
            SendNotification(kResultReady, reinterpret_cast<LPARAM>(this));
    }

private:
    CTwainImage m_page;
    std::atomic<bool> m_stop{false};
};

CTwain::CTwain() = default;
CTwain::~CTwain() = default;

void CTwain::InitTwain(std::unique_ptr<OCNotifyWindow> window)
{
    // The worker goes first because it holds a plain pointer to the window being replaced.
    m_worker.reset();
    m_window = std::move(window);
}

bool CTwain::SelectSource() { return Sane::HasDevice(); }

bool CTwain::Acquire(int count, int /*showUI*/, int source)
{
    // The running check keeps Begin from clearing m_page while the worker may still fill it.
    if (!m_window || count != 1 || source != -1 || IsAcquiring()) return false;
    if (!m_worker) {
        m_worker = std::make_unique<ScanWorker>();
        m_worker->m_pNotifyWnd = m_window.get();
    }
    return m_worker->Begin();
}

bool CTwain::IsAcquiring() const { return m_worker && m_worker->IsRunning(); }

bool CTwain::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != OCWorkerThread::kNotifyMessage || !m_worker || lParam != reinterpret_cast<LPARAM>(m_worker.get()))
        return false;
    if (wParam == OCWorkerThread::kResultReady) {
        // The worker sends nothing after its result and ends at once.
        m_worker->WaitUntilFinished(OCWorkerThread::INFINITE);
        CTwainImage page = std::move(m_worker->Page());
        OnTwainImage(page);
    }
    return true;
}

TwainIdentity CTwain::GetIdentity() const
{
    TwainIdentity identity;
    FillTwainIdentity(identity);
    return identity;
}

} // namespace OndixGDI
