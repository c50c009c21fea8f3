/*
 * Changes the region in place on the worker thread, then posts the thread's own address. The
 * notice goes out after an abort or without a region too, so its receiver has to tell a current
 * result from a stale one.
 */
#include "src/dialogs/modifyselection/ModifySelectionThread.h"

#include "src/dialogs/modifyselection/RgnOps.h"
#include "src/util/region/Region.h"

ModifySelectionThread::ModifySelectionThread(std::unique_ptr<CRegion> region, std::unique_ptr<RgnOp> operation)
    : m_region(std::move(region)), m_operation(std::move(operation))
{
}

ModifySelectionThread::~ModifySelectionThread()
{
    // Go uses the region and the operation: the run ends before they go.
    Abort();
    WaitUntilFinished(INFINITE);
}

std::unique_ptr<CRegion> ModifySelectionThread::TakeResult() { return std::move(m_region); }

void ModifySelectionThread::Go()
{
    ModifySelectionProgress progress(m_abortEvent);
    if (m_region) {
        m_region->SetProgress(&progress);
        if (m_operation) m_operation->Apply(m_region.get());
        // The progress object lives on this stack frame, so the region must let go of it before Go
        // returns.
        m_region->SetProgress(nullptr);
        m_region->ExpandToRect();
    }
    SendNotification(kResultReady, LPARAM(this));
}
