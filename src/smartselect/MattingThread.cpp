/*
 * Runs border matting as a chain of stages on a worker thread, each feeding the next through
 * locals of Go. Go builds the work trimap from the copied inputs, gathers samples, searches pairs
 * of them, smooths the estimates and solves the tiles into m_result. Only the progress counter is
 * atomic, so SetPrevious belongs before the start and TakeResults after the end. A run that
 * returns early leaves m_complete false.
 */
#include "src/smartselect/MattingThread.h"

#include "src/smartselect/MattingMerge.h"
#include "src/smartselect/MattingSolve.h"

#include <tbb/task_group.h>

MattingThread::MattingThread(Kernel::CPtr<Kernel::CBaseBitmap> bitmap, const Trimap& hints, const Trimap& sampleRegion,
                             const Trimap* extraUnknown, float hintWeight)
    : m_bitmap(std::move(bitmap)), m_hints(hints), m_sampleRegion(sampleRegion),
      m_extraUnknown(extraUnknown ? std::make_unique<Trimap>(*extraUnknown) : nullptr), m_hintWeight(hintWeight)
{
}

void MattingThread::SetPrevious(const Trimap& marks, int combineMode, const Trimap& previous,
                                const MatteResult& previousResult)
{
    m_marks = std::make_unique<Trimap>(marks);
    m_combineMode = combineMode;
    m_previous = std::make_unique<Trimap>(previous);
    m_previousResult = previousResult;
}

// Go uses the copies and writes the results: the thread ends before they go.
MattingThread::~MattingThread()
{
    Abort();
    WaitUntilFinished(INFINITE);
}

std::unique_ptr<Trimap> MattingThread::TakeResults(MatteResult* result)
{
    if (!m_complete) return nullptr;
    *result = std::move(m_result);
    // A second call then gives null instead of a matte already moved out.
    m_complete = false;
    return std::move(m_work);
}

void MattingThread::Go()
{
    m_work = std::make_unique<Trimap>(m_hints);
    if (m_extraUnknown) m_work->CopyLabel(*m_extraUnknown, TrimapUnknown, nullptr);
    const MattingPixels pixels(*m_bitmap);
    IndexGrid unknown(CRect(0, 0, pixels.Width(), pixels.Height()));
    const std::int32_t count = unknown.NumberUnknownCells(*m_work);

    // A separate copy of the hints, so opening the sample region here adds no cells to the work
    // trimap being solved.
    Trimap sampling(m_hints);
    sampling.CopyLabel(m_sampleRegion, TrimapUnknown, nullptr);
    const MattingSampleLists samples = CollectSamples(pixels, sampling, *m_work);
    if (samples.foreground.empty() || samples.background.empty() || Aborted()) return;

    // The nearest samples of every unknown pixel, also of one the sample region leaves out.
    sampling.CopyLabel(*m_work, TrimapUnknown, nullptr);
    RunGrid<NearestSample> nearestForeground(sampling, NearestSample{}), nearestBackground(sampling, NearestSample{});
    tbb::task_group tasks;
    tasks.run([&] { PropagateNearestSamples(pixels, samples.foreground, *m_work, nearestForeground); });
    tasks.run([&] { PropagateNearestSamples(pixels, samples.background, *m_work, nearestBackground); });
    // The tasks use locals of this function by reference, so the wait must come before any return.
    tasks.wait();
    if (Aborted()) return;

    const MattingContext context{pixels, *m_work, m_hints, unknown, count, samples};
    MattingPairSearch pairs(context);
    pairs.InitialPass(nearestForeground, nearestBackground, m_hintWeight);
    m_progress.store(1000);
    if (Aborted()) return;
    // kind is captured by value because the loop may move on before a task runs.
    for (int kind = 0; kind < 3; ++kind) tasks.run([&, kind] { pairs.SearchPass(kind, &m_progress); });
    tasks.wait();
    if (Aborted()) return;
    const std::vector<MatteEstimate> estimates = EstimateFromPairs(context, pairs);
    m_progress.store(4000);
    m_result = SmoothEstimates(context, estimates);
    // GetProgress divides by 100, so this shows as 50 and the solver's further 5,000 bring it to
    // 100.
    m_progress.store(5000);
    if (Aborted()) return;
    MattingSolve::SolveTiles(context, m_result, &m_progress);
    if (Aborted()) return;
    // The old work trimap is freed by the assignment, after the merge has finished reading it.
    if (m_previous) m_work = MergeWithPreviousMatte(pixels, {*m_previous, m_previousResult, *m_marks, m_combineMode}, *m_work, &m_result);
    m_complete = true;
}
