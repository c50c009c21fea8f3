/*
 * Rounds the magnitudes and restores the sign afterwards, so halves move away from zero: for -3 x
 * 1 / 2, (3 + 1) / 2 is 2, giving -2.
 */
#include "platform/win/MulDiv.h"

#include <cstdlib>
#include <limits>

LONG MulDiv(LONG number, LONG numerator, LONG denominator)
{
    if (denominator == 0) return -1;
    const LONGLONG product = LONGLONG(number) * numerator;
    const LONGLONG divisor = std::llabs(denominator);
    const LONGLONG magnitude = (std::llabs(product) + divisor / 2) / divisor;
    const LONGLONG result = ((product < 0) != (denominator < 0)) ? -magnitude : magnitude;
    if (result > std::numeric_limits<LONG>::max() || result < std::numeric_limits<LONG>::min()) return -1;
    return LONG(result);
}
