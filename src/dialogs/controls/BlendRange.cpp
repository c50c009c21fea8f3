/*
 * Converts between slider values and client pixels, picks the handle for a press and applies a
 * drag to a pair. A caller turns x into a value with ValueAt, passes it to HitTest, then feeds
 * later values to Drag for that handle.
 */
#include "src/dialogs/controls/BlendRange.h"

#include <algorithm>
#include <cstdlib>

void CBlendRange::SetRange(int minimum, int maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
}

void CBlendRange::SetHandleSize(int width, int height)
{
    m_handleWidth = width;
    m_handleHeight = height;
}

std::optional<int> CBlendRange::HandleX(int handle, int clientWidth) const
{
    // A handle's width is kept free at each end. With width 270 and handles of 7, inner is 255, so
    // over 0..255 the value 100 stands at x 107.
    const int inner = clientWidth - 1 - 2 * m_handleWidth, span = m_maximum - m_minimum;
    if (inner <= 0 || span == 0) return std::nullopt;
    return m_handleWidth + inner * m_values[size_t(handle)] / span;
}

std::optional<int> CBlendRange::ValueAt(int x, int clientWidth) const
{
    const int inner = clientWidth - 1 - 2 * m_handleWidth, span = m_maximum - m_minimum;
    if (inner <= 0 || span == 0) return std::nullopt;
    return m_minimum + span * (x - m_handleWidth) / inner;
}

int CBlendRange::HitTest(int value) const
{
    int best = 0, bestDistance = 0;
    for (int handle = 0; handle < 4; ++handle) {
        const bool low = handle == kBlackLow || handle == kWhiteLow;
        // The shift tells joined halves apart: with both at 100 and size 7 the references are 97
        // and 103, so 99 takes the low half and 101 the high one.
        const int reference = m_values[size_t(handle)] + (low ? -m_handleWidth / 2 : m_handleHeight / 2);
        const int distance = std::abs(value - reference);
        if (handle == 0 || distance < bestDistance) {
            best = handle;
            bestDistance = distance;
        }
    }
    return best;
}

void CBlendRange::Drag(int handle, int value, bool split)
{
    const int v = std::clamp(value, m_minimum, m_maximum);
    const size_t low = handle < kWhiteLow ? kBlackLow : kWhiteLow, high = low + 1;
    // Read before either half changes, since the first assignment would hide whether they were
    // joined.
    const bool joined = m_values[low] == m_values[high];
    if (size_t(handle) == low) {
        m_values[low] = v;
        if (v > m_values[high] || (joined && !split)) m_values[high] = v;
    } else {
        const bool carry = v < m_values[low] || (joined && !split);
        m_values[high] = v;
        if (carry) m_values[low] = v;
    }
}
