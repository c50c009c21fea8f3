#pragma once
// CRawStudioProgress: turns the RAW loader's progress reports into a percentage that a window
// on another thread reads while the worker writes it (hence atomic, owned by the worker so
// that it outlives each run's progress object).
#include "platform/common/OCProgress.h"

#include <atomic>

class CRawStudioProgress : public OCProgress {
public:
    // Sets the percentage to 0.
    explicit CRawStudioProgress(std::atomic<int>& percent);

    // Each reports as the base does, then makes the percentage (position - minimum) x 100 /
    // (maximum - minimum); a range of no width keeps the percentage.
    void Step() override;
    void StepBy(int delta) override;
    void SetPos(int value) override;

private:
    void UpdatePercent();

    std::atomic<int>& m_percent;
};
