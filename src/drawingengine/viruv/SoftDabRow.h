#pragma once
// The rows of a soft round dab's 8-bit mask, from each pixel's position in unit space (the rim
// at distance 255): 255 inside the hard core (distance below the hardness, or everywhere up to
// the rim at hardness 255), the falloff table's entry for the rounded share of the soft ring
// the pixel lies at, and 0 past the rim. Squared distances below core take distance 0 without
// a square root. The positions come in as arrays, so the arithmetic runs over whole vectors.
#include "platform/win/WinTypes.h"

#include <array>

class SoftDabRows8 {
public:
    SoftDabRows8(double core, int hardness, const std::array<BYTE, 256>& falloff);
    void Row(const double* u, const double* v, int count, BYTE* row) const;

private:
    double m_core;
    int m_hardness;
    // The falloff table, then the values past the rim and inside the core.
    std::array<BYTE, 258> m_values;
};
