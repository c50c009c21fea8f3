/*
 * Turns typed arguments into text under a format string. VFormatUnits scans the format for pad,
 * sign, width and precision, then a Formatter takes the arguments in order and renders the letter,
 * for units through FormatInUnit and from there FormatFixedPoint. Scale factors and abbreviations
 * come from the unit table, so the text depends on the current and secondary unit, the units per
 * inch and the percent reference at the time of the call. The DocumentPixelsAsInternal family
 * converts document pixels beforehand so that the same scaling fits them.
 */
#include "src/util/units/UnitFormat.h"

#include "src/util/units/UnitTable.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kMaxDecimals = 340;  // beyond this a double has no digits left to show
constexpr int kMaxWidth = 1 << 16; // keeps a runaway width in a format from overflowing
constexpr int kPixelUnitId = 7;

// Characters, not bytes, so that "°" pads like any other sign.
size_t TextLength(std::string_view text)
{
    size_t n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped: "°" is the bytes C2 B0 and
    // counts as 1.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

struct Conversion {
    char pad = ' ';
    bool padBefore = false;
    int width = 0;
    // −1 means no precision was given: %f then shows no decimals, and a unit uses its own.
    int precision = -1;
};

// Leaves i on the first character that is not a digit. Without digits it gives 0, so "%.f" has
// precision 0, not −1.
int ReadNumber(std::string_view format, size_t& i)
{
    int n = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
        // Clamping at each digit keeps n at 65536 or less, so the next n * 10 + 9 still fits an
        // int.
        n = std::min(kMaxWidth, n * 10 + (format[i] - '0'));
        ++i;
    }
    return n;
}

// Holds the position in the argument list for one format string. It only borrows the arguments,
// which must outlive it.
class Formatter {
public:
    explicit Formatter(std::span<const UnitArg> args) : m_args(args) {}

    const UnitArg& Next()
    {
        // Static because Next returns a reference. An int 0 reads as 0 through the number
        // accessors and as empty through the others.
        static const UnitArg kNone(0);
        return m_next < m_args.size() ? m_args[m_next++] : kNone;
    }

    // The text of one conversion; false for a letter that is not a conversion.
    bool Convert(char letter, int precision, std::string& text)
    {
        switch (letter) {
        case '%': text = "%"; return true;
        case 'd': text = std::to_string(Next().AsInt()); return true;
        case 'f': text = FormatFixedPoint(Next().AsDouble(), precision < 0 ? 0 : precision); return true;
        case 's': text = std::string(Next().AsText()); return true;
        case 'h': text = FormatInUnit(Next().AsInt(), kCurrentUnit, precision); return true;
        case 'v': text = FormatInUnit(Next().AsInt(), kSecondaryUnit, precision); return true;
        case 'H': text = FormatInUnit(Next().AsDouble(), kCurrentUnit, precision); return true;
        case 'V': text = FormatInUnit(Next().AsDouble(), kSecondaryUnit, precision); return true;
        case 'U': {
            // Read in a statement of its own: two Next() calls within one argument list could run
            // in either order and swap unit and value.
            int unit = Next().AsInt();
            text = FormatInUnit(Next().AsDouble(), unit, precision);
            return true;
        }
        case 'u': {
            int unit = Next().AsInt();
            const UnitArg& value = Next();
            text = FormatInUnit(GetUnitRecord(unit).integerValues ? value.AsInt() : value.AsDouble(), unit, precision);
            return true;
        }
        case 'p': {
            CPoint p = Next().AsPoint();
            text = FormatInUnit(p.x, kCurrentUnit, precision) + ", " + FormatInUnit(p.y, kSecondaryUnit, precision);
            return true;
        }
        case 'r': {
            CRect r = Next().AsRect();
            // Width and height are subtracted as double, so edges far apart cannot overflow an
            // integer. Left 720 and right 2160 give 1440, or 1.00 in at 1440 units per inch.
            text = "(" + FormatInUnit(r.left, kCurrentUnit, precision) + ", " +
                   FormatInUnit(r.top, kSecondaryUnit, precision) + "), " +
                   FormatInUnit(double(r.right) - r.left, kCurrentUnit, precision) + " x " +
                   FormatInUnit(double(r.bottom) - r.top, kSecondaryUnit, precision);
            return true;
        }
        default: return false;
        }
    }

private:
    std::span<const UnitArg> m_args;
    size_t m_next = 0;
};

} // namespace

int UnitArg::AsInt() const
{
    if (auto* i = std::get_if<int>(&m_value)) return *i;
    // Converting an out-of-range double to int is undefined, hence the clamp. Infinities and NaN
    // give 0, and a fraction is cut towards zero: 2.9 gives 2.
    if (auto* d = std::get_if<double>(&m_value); d && std::isfinite(*d))
        return int(std::clamp(*d, double(INT_MIN), double(INT_MAX)));
    return 0;
}

double UnitArg::AsDouble() const
{
    if (auto* i = std::get_if<int>(&m_value)) return *i;
    if (auto* d = std::get_if<double>(&m_value)) return *d;
    return 0;
}

// The view points into the caller's text, which must live as long as the argument is used.
std::string_view UnitArg::AsText() const
{
    auto* text = std::get_if<std::string_view>(&m_value);
    return text ? *text : std::string_view();
}

CPoint UnitArg::AsPoint() const
{
    auto* point = std::get_if<CPoint>(&m_value);
    return point ? *point : CPoint();
}

CRect UnitArg::AsRect() const
{
    auto* rect = std::get_if<CRect>(&m_value);
    return rect ? *rect : CRect();
}

std::string FormatFixedPoint(double value, int decimals)
{
    if (!std::isfinite(value)) value = 0;
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    // The first call only measures. The second may write size() + 1 characters because its
    // terminator lands on the string's own. Both print the absolute value, since the sign is
    // decided after rounding.
    int length = std::snprintf(nullptr, 0, "%.*f", decimals, std::fabs(value));
    std::string digits(size_t(length), '\0');
    std::snprintf(digits.data(), digits.size() + 1, "%.*f", decimals, std::fabs(value));

    // snprintf takes its separator from the process's locale, and this split relies on that being
    // a point. The user's separator is put in at the end.
    size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    // Below 1, the zeros between the separator and the first digit are not fraction digits
    // for the trimming rule.
    size_t leadingZeros = 0;
    if (whole == "0") {
        size_t first = fraction.find_first_not_of('0');
        if (first != std::string::npos) leadingZeros = first;
    }
    // 0.05 with four decimals prints as "0.0500": one leading zero is set aside, "500" is trimmed
    // to "50", and the result is 0.050.
    fraction.erase(0, leadingZeros);
    while (fraction.size() > 2 && fraction.back() == '0') fraction.pop_back();

    // The minus sign needs a digit other than 0 after rounding, so −0.0001 with three decimals
    // shows 0.00.
    bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
    std::string text = negative ? "-" + whole : whole;
    if (leadingZeros || !fraction.empty()) text += GetDecimalSeparator() + std::string(leadingZeros, '0') + fraction;
    return text;
}

std::string FormatInUnit(double value, int unit, int precision)
{
    const UnitRecord& record = GetUnitRecord(unit);
    double shown;
    if (record.isLength) {
        shown = value * record.factor / GetUnitsPerInch();
    } else if (record.unitId == 22) {
        // This tests the unit as passed, not the resolved one: only the current-unit code measures
        // against the width, while the secondary code and a plain 22 use the height. With
        // references 200 and 400, 50 in the current unit is 25 %.
        int reference = unit == kCurrentUnit ? GetPercentReferenceWidth() : GetPercentReferenceHeight();
        shown = reference > 0 ? value * 100 / reference : 0;
    } else {
        shown = value * record.factor;
    }
    // A precision of 9 falls to 3 for inches, and the trimming then shows 1.00. Units that are not
    // lengths take the precision as given.
    int decimals = precision < 0 ? record.decimals : record.isLength ? std::min(precision, record.decimals) : precision;
    std::string text = FormatFixedPoint(shown, decimals);
    std::string abbreviation = GetUnitAbbreviation(unit);
    if (!abbreviation.empty()) text += " " + abbreviation;
    return text;
}

double DocumentPixelsAsInternal(double pixels, int unit, double resolution)
{
    const UnitRecord& record = GetUnitRecord(unit);
    // In the pixel unit the table's factor cancels the one FormatInUnit applies: 10 pixels become
    // 10 * 1440 / 2 = 7200, which shows as 10. Elsewhere 300 pixels at resolution 300 become 1440,
    // one inch.
    const double perInch = record.unitId == kPixelUnitId ? record.factor : resolution;
    return perInch > 0 ? pixels * GetUnitsPerInch() / perInch : pixels;
}

CPoint DocumentPointAsInternal(CPoint point, double resolution)
{
    // Each axis converts by its own unit, as only one of the two may be the pixel unit.
    return CPoint(int(std::lround(DocumentPixelsAsInternal(point.x, kCurrentUnit, resolution))),
                  int(std::lround(DocumentPixelsAsInternal(point.y, kSecondaryUnit, resolution))));
}

CRect DocumentRectAsInternal(const CRect& rect, double resolution)
{
    // The corners are rounded separately, so a width printed later is the difference of two
    // rounded edges.
    return CRect(DocumentPointAsInternal(rect.TopLeft(), resolution), DocumentPointAsInternal(rect.BottomRight(), resolution));
}

std::string FormatUnitValue(double value, int unit, int decimals, int width)
{
    std::string text = FormatInUnit(value, unit, decimals);
    size_t length = TextLength(text);
    // The sign is tested first because a negative width would turn into a huge size_t.
    if (width > 0 && size_t(width) > length) text.insert(0, size_t(width) - length, ' ');
    return text;
}

std::string VFormatUnits(std::string_view format, std::span<const UnitArg> args)
{
    Formatter formatter(args);
    std::string out;
    size_t i = 0;
    while (i < format.size()) {
        size_t percent = format.find('%', i);
        // Without a further "%", percent is npos and the count is huge; substr cuts it at the end,
        // so the rest of the format is copied.
        out.append(format.substr(i, percent - i));
        if (percent == std::string_view::npos) break;
        i = percent + 1;
        Conversion c;
        // The pad character does not choose the side: "%05d" with 42 gives 42000, and "%0-5d"
        // gives 00042.
        if (i < format.size() && (format[i] == ' ' || format[i] == '0')) c.pad = format[i++];
        if (i < format.size() && format[i] == '-') {
            c.padBefore = true;
            ++i;
        }
        c.width = ReadNumber(format, i);
        if (i < format.size() && format[i] == '.') c.precision = ReadNumber(format, ++i);
        // A format that ends inside a conversion writes nothing for it.
        if (i >= format.size()) break;
        std::string text;
        // i moves past the letter even when it is unknown, so scanning goes on behind it. The
        // letter is format[i - 1] from here on.
        if (!formatter.Convert(format[i++], c.precision, text)) continue;
        size_t length = TextLength(text);
        // For %s the precision limits the counted length, not the text: "%-8.2s" with "abcdef"
        // counts 2, adds six spaces and still writes all six letters.
        if (format[i - 1] == 's' && c.precision >= 0) length = std::min(length, size_t(c.precision));
        if (size_t(c.width) > length) {
            std::string padding(size_t(c.width) - length, c.pad);
            text = c.padBefore ? padding + text : text + padding;
        }
        out += text;
    }
    return out;
}
