#pragma once
// MulDiv: number × numerator ÷ denominator through a 64-bit product, rounded to the nearest
// integer with halves away from zero; −1 when the denominator is 0 or the result does not
// fit in 32 bits, as the Win32 function answers.
#include "platform/win/WinTypes.h"

LONG MulDiv(LONG number, LONG numerator, LONG denominator);
