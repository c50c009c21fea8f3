#pragma once
// MattingThread: solves alpha, and foreground and background colours, for the unknown pixels of
// a border on a thread of its own. The unknown pixels are the label-0 cells of the hints with the
// extra unknown cells added (the work trimap); samples come from the boundary of the hints with
// the sample region's cells made unknown. The stages: nearest samples, pair search, estimate and
// local smoothing. The run tests its abort between stages and ends without a matte when aborted
// or when either sample list is empty (nothing known on one side). Given a previous matte, the
// new one is joined with it (MattingMerge.h).
#include "platform/common/OCWorkerThread.h"
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "src/smartselect/MattingEstimate.h"

#include <atomic>
#include <memory>

class MattingThread : public OCWorkerThread {
public:
    // Keeps copies of the trimaps; extraUnknown may be null. hintWeight, 0 to 1, is how little
    // the hints count against the colours.
    MattingThread(Kernel::CPtr<Kernel::CBaseBitmap> bitmap, const Trimap& hints, const Trimap& sampleRegion,
                  const Trimap* extraUnknown, float hintWeight);
    ~MattingThread() override;

    // Before the start: the matte the run's result is joined with (copies are kept).
    void SetPrevious(const Trimap& marks, int combineMode, const Trimap& previous, const MatteResult& previousResult);

    // 0 to 100.
    int GetProgress() const { return m_progress.load() / 100; }
    // After the run: the work trimap, whose label-0 cells in raster order the results belong to,
    // and the results (colours 0 to 1); null when the run gave no matte.
    std::unique_ptr<Trimap> TakeResults(MatteResult* result);

protected:
    void Go() override;

private:
    bool Aborted() const { return m_abortEvent.IsSet(); }

    Kernel::CPtr<Kernel::CBaseBitmap> m_bitmap;
    Trimap m_hints, m_sampleRegion;
    std::unique_ptr<Trimap> m_extraUnknown;
    float m_hintWeight;
    std::unique_ptr<Trimap> m_marks, m_previous;
    int m_combineMode = 0;
    MatteResult m_previousResult;
    std::unique_ptr<Trimap> m_work;
    MatteResult m_result;
    bool m_complete = false;
    std::atomic<int> m_progress{0};
};
