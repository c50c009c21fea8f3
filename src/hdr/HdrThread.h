#pragma once
// CHdrThread: the base of the HDR workers (builder, aligner, tone mapper). It adds to the
// worker thread a progress record — stage, step total and steps done — that the worker writes
// and a dialog reads after each progress notification (code 2).
#include "platform/common/OCWorkerThread.h"

#include <atomic>
#include <functional>
#include <mutex>

class CHdrThread : public OCWorkerThread {
public:
    // Stages as the dialogs name them.
    static constexpr int kStageAligning = 1;
    static constexpr int kStageInferring = 2;
    static constexpr int kStageBuilding = 3;
    static constexpr int kStageToneMapping = 4;

    // Under the lock: the stage and step × 100 / total, 0 for a total of 0, at most 100.
    void GetProgress(int& stage, int& percent) const;
    // Sets stage and total, restarts the steps and tells the window (worker thread).
    void SetStage(int stage, int total);
    // Counts one step and tells the window; any task of the worker's graphs may call it.
    void StepProgress();
    // The abort test every step and task makes: true when a stop was asked for.
    bool IsAborting() const { return m_abortEvent.IsSet(); }
    // Called on the worker's thread after every counted step, before its notice; tests hold a
    // worker at a known point with it. Set or clear it only while no HDR worker runs.
    static void SetStepHook(std::function<void(CHdrThread&)> hook);

protected:
    CHdrThread() = default;

private:
    mutable std::mutex m_lock;
    int m_stage = 0;
    int m_total = 1;
    std::atomic<int> m_step{0};
};
