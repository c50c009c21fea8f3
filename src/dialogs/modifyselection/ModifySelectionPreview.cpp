/*
 * Applies an operation to copies of the saved selection on a worker thread and shows the result in
 * the document. Start replaces the current worker, OnResultReady takes over a finished one's
 * region, and Close or the destructor ends them all. Each operation begins from m_saved, so
 * successive previews do not add up.
 */
#include "src/dialogs/modifyselection/ModifySelectionPreview.h"

#include "src/dialogs/modifyselection/ModifySelectionThread.h"
#include "src/dialogs/modifyselection/RgnOps.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/util/region/Region.h"

#include <algorithm>

CModifySelectionPreview::CModifySelectionPreview(CTavrinDoc& document, OCNotifyWindow* notify)
    : m_document(document), m_notify(notify)
{
    // With no selection m_saved stays null, and restoring it then means clearing the selection.
    if (const CRegion* selection = document.GetSelectionRegion()) m_saved = std::make_unique<CRegion>(*selection);
    document.SetSelectionModifyPreview(true);
}

CModifySelectionPreview::~CModifySelectionPreview()
{
    DeleteAllWorkers();
    m_document.SetSelectionModifyPreview(false);
}

std::unique_ptr<CRegion> CModifySelectionPreview::CopySaved() const
{
    return m_saved ? std::make_unique<CRegion>(*m_saved) : nullptr;
}

void CModifySelectionPreview::Start(std::unique_ptr<RgnOp> operation)
{
    if (m_current) {
        // The aborted worker stays owned until its own notice arrives.
        m_current->Abort();
        m_current->WaitUntilFinished(OCWorkerThread::INFINITE);
        m_current = nullptr;
    }
    const auto* composite = dynamic_cast<const CompositeRgnOp*>(operation.get());
    // Nothing to compute, as when all amounts are zero, so no worker is started.
    if (!operation || (composite && composite->IsEmpty())) {
        ShowSelection(CopySaved(), true);
        return;
    }
    auto worker = std::make_unique<ModifySelectionThread>(CopySaved(), std::move(operation));
    worker->m_pNotifyWnd = m_notify;
    m_current = worker.get();
    // The worker is owned before it starts, so its notice can find it in the list however soon it
    // comes.
    m_workers.push_back(std::move(worker));
    m_current->Start();
}

void CModifySelectionPreview::OnResultReady(LPARAM value)
{
    // Only addresses are compared, so a value whose worker is already deleted is never followed.
    const auto it = std::find_if(m_workers.begin(), m_workers.end(),
                                 [value](const auto& worker) { return LPARAM(worker.get()) == value; });
    if (it == m_workers.end()) return; // a worker this preview no longer owns
    ModifySelectionThread* worker = it->get();
    worker->WaitUntilFinished(OCWorkerThread::INFINITE);
    // A worker may have sent its notice just before Start aborted it; its result is outdated and
    // is dropped.
    if (!worker->m_abortEvent.IsSet() && worker->HasResult()) ShowSelection(worker->TakeResult(), true);
    if (worker == m_current) m_current = nullptr;
    m_workers.erase(it);
}

void CModifySelectionPreview::Close()
{
    DeleteAllWorkers();
    m_document.SetSelectionModifyPreview(false);
    ShowSelection(CopySaved(), false);
}

void CModifySelectionPreview::DeleteAllWorkers()
{
    // All are told to stop before the first wait, so they wind down side by side and not one after
    // another.
    for (const auto& worker : m_workers) worker->Abort();
    for (const auto& worker : m_workers) worker->WaitUntilFinished(OCWorkerThread::INFINITE);
    m_workers.clear();
    m_current = nullptr;
}

void CModifySelectionPreview::ShowSelection(std::unique_ptr<CRegion> region, bool quiet)
{
    // The two hints enclose the replacement, so views hear of it while the old selection is still
    // in place and again once the new one is. Quiet mode is switched off before the edit ends, so
    // it covers this change alone.
    m_document.BeginEdit();
    m_document.SetQuietUpdate(quiet);
    m_document.SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    m_document.SetSelectionRegion(std::move(region));
    m_document.SetModifiedAndUpdateAll(Hint::SelectionChanged);
    m_document.SetQuietUpdate(false);
    m_document.EndEdit();
}
