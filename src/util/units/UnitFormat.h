#pragma once
// A printf-like formatter for values in units. A conversion is "%", an optional pad character
// " " or "0" (space when absent), an optional "-", an optional width, an optional "." and
// precision, then a letter:
//   %%  "%"                      %d  int                      %f  double (precision decimals)
//   %s  text                     %h  int in the current unit  %v  int in the secondary unit
//   %H  double, current unit     %V  double, secondary unit   %U  int unit, double value
//   %u  int unit, then the value (an int when the unit has integer values, else a double)
//   %p  point: x in the current unit, ", ", y in the secondary unit
//   %r  rectangle: "(left, top), width x height", horizontal values in the current unit
// When the width exceeds the text, the pad characters follow the text, or precede it when "-"
// was given. A letter not in the table writes nothing and takes no argument. The output is as
// long as it needs to be. Arguments are typed values, so a missing or mismatched argument
// reads as 0 or an empty text.
#include "platform/win/Geometry.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <variant>

class UnitArg {
public:
    UnitArg(int v) : m_value(v) {}
    UnitArg(long v) : m_value(int(v)) {}
    UnitArg(double v) : m_value(v) {}
    UnitArg(const char* v) : m_value(std::string_view(v ? v : "")) {}
    UnitArg(std::string_view v) : m_value(v) {}
    UnitArg(const std::string& v) : m_value(std::string_view(v)) {}
    UnitArg(CPoint v) : m_value(v) {}
    UnitArg(const CRect& v) : m_value(v) {}

    int AsInt() const;
    double AsDouble() const;
    std::string_view AsText() const;
    CPoint AsPoint() const;
    CRect AsRect() const;

private:
    std::variant<int, double, std::string_view, CPoint, CRect> m_value;
};

std::string VFormatUnits(std::string_view format, std::span<const UnitArg> args);

template <class... Args>
std::string FormatUnits(std::string_view format, const Args&... args)
{
    const std::array<UnitArg, sizeof...(Args)> list{UnitArg(args)...};
    return VFormatUnits(format, list);
}

// One value in a unit with its abbreviation, padded on the left to width (below 1: none).
// A negative decimals uses the unit's own.
std::string FormatUnitValue(double value, int unit, int decimals, int width);
// One value in a unit with its abbreviation; precision −1 uses the unit's decimals, and a
// length unit never shows more than its own.
std::string FormatInUnit(double value, int unit, int precision);
// A number in fixed point with the locale's separator, rounded to the decimals; trailing zeros
// go while more than two fraction digits remain (2.500 → 2.50, 1.0 stays 1.0).
std::string FormatFixedPoint(double value, int decimals);
// Document pixels as the formatter's internal units of the unit, for a document of the
// resolution shown in the active view: a pixel measures 1 / resolution inches, except in the
// pixel unit, which counts the document's pixels whatever units per inch the view set.
double DocumentPixelsAsInternal(double pixels, int unit, double resolution);
// A point or rectangle of document pixels so, for "%p" and "%r": horizontal values in the
// current unit, vertical ones in the secondary unit.
CPoint DocumentPointAsInternal(CPoint point, double resolution);
CRect DocumentRectAsInternal(const CRect& rect, double resolution);
