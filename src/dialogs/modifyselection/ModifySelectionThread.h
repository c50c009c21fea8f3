#pragma once
// ModifySelectionThread: applies one region operation to its own copy of the selection on a
// worker thread, stopping early when aborted, and posts 0x8001 with itself when it is done.
// ModifySelectionProgress lets the region's long operations see the abort.
#include "platform/common/OCWorkerThread.h"
#include "platform/raster/filters/EffectFilter.h"

#include <memory>

class CRegion;
class RgnOp;

class ModifySelectionProgress : public CEffectFilterProgress {
public:
    explicit ModifySelectionProgress(const OCEvent& abort) : m_abort(abort) {}
    bool IsCancelRequested() override { return m_abort.IsSet(); }
    bool SetProgress(int) override { return !m_abort.IsSet(); }
    bool StepProgress() override { return !m_abort.IsSet(); }

private:
    const OCEvent& m_abort;
};

class ModifySelectionThread : public OCWorkerThread {
public:
    ModifySelectionThread(std::unique_ptr<CRegion> region, std::unique_ptr<RgnOp> operation);
    ~ModifySelectionThread() override;

    // Hands the region over; the thread keeps none.
    std::unique_ptr<CRegion> TakeResult();
    bool HasResult() const { return bool(m_region); }

protected:
    void Go() override;

private:
    std::unique_ptr<CRegion> m_region;
    std::unique_ptr<RgnOp> m_operation;
};
