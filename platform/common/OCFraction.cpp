/*
 * Keeps the denominator positive from construction on, which Compare relies on.
 */
#include "platform/common/OCFraction.h"

#include "platform/afx/Exceptions.h"
#include "platform/win/MulDiv.h"

#include <limits>

OCFraction::OCFraction(LONG numerator, LONG denominator) : m_numerator(numerator), m_denominator(denominator)
{
    if (denominator == 0) throw CInvalidArgException();
    if (denominator < 0) {
        // Both signs flip; a pair whose flipped form does not fit is refused.
        if (numerator == std::numeric_limits<LONG>::min() || denominator == std::numeric_limits<LONG>::min())
            throw CInvalidArgException();
        m_numerator = -numerator;
        m_denominator = -denominator;
    }
}

int OCFraction::Compare(const OCFraction& other) const
{
    // Widened before multiplying, so no product overflows. 1/2 against 2/3 compares 1 × 3 with 2 ×
    // 2 and gives -1; a negative denominator would turn the order round.
    const LONGLONG left = LONGLONG(m_numerator) * other.m_denominator;
    const LONGLONG right = LONGLONG(other.m_numerator) * m_denominator;
    return left < right ? -1 : (left > right ? 1 : 0);
}

// The product is formed before the division: 5 scaled by 3/2 is 15 / 2, rounded to 8.
LONG OCFraction::Scale(LONG value) const { return MulDiv(value, m_numerator, m_denominator); }
