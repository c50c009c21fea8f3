#pragma once
// Script numbers are doubles; the program's integers take them truncated toward zero,
// saturated to the integer's range, NaN as 0.
#include <cmath>
#include <cstdint>
#include <limits>

template <class Integer>
Integer TruncateScriptNumber(double value)
{
    if (std::isnan(value)) return 0;
    constexpr double low = double(std::numeric_limits<Integer>::min());
    constexpr double high = double(std::numeric_limits<Integer>::max());
    if (value <= low) return std::numeric_limits<Integer>::min();
    if (value >= high) return std::numeric_limits<Integer>::max();
    return Integer(std::trunc(value));
}

inline int ScriptInt(double value) { return TruncateScriptNumber<std::int32_t>(value); }
inline unsigned ScriptUnsigned(double value) { return TruncateScriptNumber<std::uint32_t>(value); }
