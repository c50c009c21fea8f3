/*
 * Passes each progress step on to the base class first and then stores the new position as a whole
 * percentage.
 */
#include "src/importexport/raw/RawStudioProgress.h"

CRawStudioProgress::CRawStudioProgress(std::atomic<int>& percent) : m_percent(percent)
{
    m_percent.store(0);
}

void CRawStudioProgress::Step()
{
    OCProgress::Step();
    UpdatePercent();
}

void CRawStudioProgress::StepBy(int delta)
{
    OCProgress::StepBy(delta);
    UpdatePercent();
}

void CRawStudioProgress::SetPos(int value)
{
    OCProgress::SetPos(value);
    UpdatePercent();
}

void CRawStudioProgress::UpdatePercent()
{
    // Widened before subtracting, so extreme limits cannot overflow. Position 15 in 10 to 30 gives
    // 5 x 100 / 20 = 25.
    const long long range = (long long)GetMax() - GetMin();
    if (range == 0) return;
    m_percent.store(int(((long long)GetPos() - GetMin()) * 100 / range));
}
