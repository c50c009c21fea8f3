#pragma once
// CFilterProgress: the progress of an effect filter run, shown in the main frame's status bar.
// A composite filter runs on a worker thread of its own while the user-interface thread waits
// in a local loop (windows keep painting, Escape gets through, other input is held back) and
// forwards the percentage that the worker stores; the worker touches no window. Any other
// filter runs on the calling thread and reports only when that is the user-interface thread.
// Escape cancels through the program's own Escape request.
#include "platform/common/OCWorkerThread.h"
#include "platform/raster/filters/EffectFilter.h"

#include <atomic>
#include <string>

class IProgressSink;

class CFilterProgress : public CEffectFilterProgress, public OCWorkerThread {
public:
    CFilterProgress() = default;
    ~CFilterProgress() override;

    void SetFrame(IProgressSink* frame, std::string caption);
    // Shows the caption at 0 of 100 in the frame.
    void Start();
    // Removes the frame's progress.
    void Finish();

    bool IsCancelRequested() override;
    bool SetProgress(int percent) override;
    bool StepProgress() override;

    // The filter's result (Apply's answer).
    int ApplyEffectFilterThreaded(CEffectFilter& filter, const FilterParamBlock& block);

protected:
    void Go() override;

private:
    void PostProgress();

    IProgressSink* m_frame = nullptr;
    std::string m_caption;
    bool m_threaded = false;
    CEffectFilter* m_filter = nullptr;
    FilterParamBlock m_block;
    std::atomic<int> m_result{-2};
    std::atomic<int> m_lastPercent{0};
    std::atomic<bool> m_cancelled{false};
};
