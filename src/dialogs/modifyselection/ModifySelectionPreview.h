#pragma once
// The live preview of the modify-selection dialogs without their windows: a copy of the
// document's selection taken at the start, workers that apply an operation to copies of it,
// and the result of the current worker shown as the document's selection. The preview owns
// its workers: a notice of a worker it no longer owns is dropped, a worker is deleted only
// once its thread has ended, and a worker aborted by a restart never changes the selection.
// While it lives the document is marked as showing a selection-modify preview, and a preview
// selection replaces the document's quietly (the tabs' command targets ignore its updates).
#include "platform/win/WinTypes.h"

#include <memory>
#include <vector>

class CRegion;
class CTavrinDoc;
class ModifySelectionThread;
class OCNotifyWindow;
class RgnOp;

class CModifySelectionPreview {
public:
    // notify receives the workers' notices (message 0x83E8) on the UI thread.
    CModifySelectionPreview(CTavrinDoc& document, OCNotifyWindow* notify);
    // Aborts, waits for and deletes every worker.
    ~CModifySelectionPreview();

    // Aborts the current worker and starts one with the operation on a copy of the saved
    // selection; without an operation the saved selection comes back at once.
    void Start(std::unique_ptr<RgnOp> operation);
    // A 0x8001 notice with its worker.
    void OnResultReady(LPARAM worker);
    // OK and Cancel: every worker goes and the saved selection comes back, not quietly.
    void Close();

    ModifySelectionThread* GetCurrentWorker() const { return m_current; }
    size_t GetWorkerCount() const { return m_workers.size(); }

private:
    void ShowSelection(std::unique_ptr<CRegion> region, bool quiet);
    std::unique_ptr<CRegion> CopySaved() const;
    void DeleteAllWorkers();

    CTavrinDoc& m_document;
    OCNotifyWindow* m_notify;
    std::unique_ptr<CRegion> m_saved;
    std::vector<std::unique_ptr<ModifySelectionThread>> m_workers;
    ModifySelectionThread* m_current = nullptr;
};
