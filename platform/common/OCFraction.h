#pragma once
// OCFraction: an exact fraction of two 32-bit integers, as zoom factors are held. The pair is
// kept as given (2/4 stays 2/4, so a caller can tell it apart from 1/2); comparisons are by
// value, cross-multiplied in 64 bits. The denominator is kept positive; a zero denominator
// is refused with CInvalidArgException, as is a negative pair whose flipped signs do not fit.
#include "platform/win/WinTypes.h"

class OCFraction {
public:
    constexpr OCFraction() = default;
    OCFraction(LONG numerator, LONG denominator);

    LONG GetNumerator() const { return m_numerator; }
    LONG GetDenominator() const { return m_denominator; }
    double ToDouble() const { return double(m_numerator) / m_denominator; }

    // Same numerator and same denominator.
    bool IsSamePair(const OCFraction& other) const
    {
        return m_numerator == other.m_numerator && m_denominator == other.m_denominator;
    }
    // Negative, zero or positive as this value is below, equal to or above the other's.
    int Compare(const OCFraction& other) const;
    bool operator<(const OCFraction& other) const { return Compare(other) < 0; }
    bool operator>(const OCFraction& other) const { return Compare(other) > 0; }

    // value × fraction, rounded as MulDiv rounds; −1 when the result overflows.
    LONG Scale(LONG value) const;

private:
    LONG m_numerator = 1;
    LONG m_denominator = 1;
};
