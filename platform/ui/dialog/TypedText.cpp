/*
 * Compares the number the user typed with the one the program wants to show. Both texts go through
 * the same reader, and the decimals it counts in the program's text set how close the values must
 * be.
 */
#include "platform/ui/dialog/TypedText.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>

namespace {

struct LeadingNumber {
    double value = 0;
    int decimals = 0;
};

// The number a text begins with (after blanks; "." or "," as the decimal point), or nothing.
std::optional<LeadingNumber> ReadLeadingNumber(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    std::string number;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) number += text[at++];
    bool digits = false;
    // -1 means that no decimal point was seen yet; a second one ends the number.
    int decimals = -1;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            number += c;
            digits = true;
            if (decimals >= 0) ++decimals;
        } else if ((c == '.' || c == ',') && decimals < 0) {
            number += '.';
            decimals = 0;
        } else {
            break;
        }
    }
    // std::stod would throw on a sign or point without digits.
    if (!digits) return std::nullopt;
    return LeadingNumber{std::stod(number), std::max(decimals, 0)};
}

bool IsNumberBegun(std::string_view text)
{
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)) && c != '-' && c != '+' && c != '.' && c != ',') return false;
    return true;
}

} // namespace

bool WaitsForTypedText(std::string_view typed, std::string_view set)
{
    const std::optional<LeadingNumber> shown = ReadLeadingNumber(set);
    if (!shown) return false;
    const std::optional<LeadingNumber> entered = ReadLeadingNumber(typed);
    if (!entered) return IsNumberBegun(typed);
    const double halfStep = 0.5 * std::pow(10.0, -shown->decimals);
    // For a typed 1.26 and a set 1.3 the half step is 0.05 and the difference 0.04, so the text
    // waits. The small factor absorbs binary rounding at exactly half a step, as with 1.25.
    return std::abs(entered->value - shown->value) <= halfStep * (1 + 1e-9);
}
