/*
 * Builds a new name by scanning the names in use for the highest number and adding one, so gaps
 * are not filled again. Subclasses supply the base name and the list of names. New names accept a
 * number followed by other text, while copy names require digits up to the end.
 */
#include "src/document/names/NameGenerator.h"

#include "platform/common/ResString.h"
#include "src/document/names/NameStrings.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>

namespace {

constexpr unsigned kIdsCopy = 852;

bool StartsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool AllDigits(const std::string& text, size_t from)
{
    // Needs at least one digit. The unsigned char parameter matters because isdigit is undefined
    // for negative values.
    return from < text.size() &&
           std::all_of(text.begin() + long(from), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The signed decimal number the text starts with (leading white space skipped; 0 without
// digits), clamped to the 32-bit range.
long long LeadingNumber(const std::string& text, size_t from)
{
    // Clamping leaves room to add one: "Layer 99999999999" counts as 2147483647.
    long long v = std::strtoll(text.c_str() + from, nullptr, 10);
    return std::clamp<long long>(v, INT_MIN, INT_MAX);
}

} // namespace

std::string CNameGenerator::GenerateName() const
{
    std::vector<std::string> names;
    GetExistingNames(names);
    const std::string base = GetBaseName();
    const std::string prefix = base + " ";
    long long highest = -1;
    for (const auto& name : names) {
        if (!StartsWith(name, prefix)) continue;
        long long n = LeadingNumber(name, prefix.size());
        // Zero, which also stands for no number, and negative numbers are passed over, so "Layer
        // x" has no effect.
        if (n != 0 && n > highest) highest = n;
    }
    long long next = highest >= 0 ? highest + 1 : 1;
    return base + " " + std::to_string(next);
}

std::string CNameGenerator::GenerateCopyName(const std::string& sourceName) const
{
    const std::string suffix = " " + OCResString(kIdsCopy, NameStrings::Module()).str();
    std::string stem = sourceName;
    size_t at = sourceName.empty() ? std::string::npos : sourceName.rfind(suffix);
    if (at != std::string::npos) {
        size_t after = at + suffix.size();
        size_t rest = sourceName.size() - after;
        if (rest == 0 || (rest > 1 && sourceName[after] == ' ' && AllDigits(sourceName, after + 1)))
            stem = sourceName.substr(0, at);
    }

    const std::string copy = stem + suffix;
    std::vector<std::string> names;
    GetExistingNames(names);
    long long highest = 0;
    for (const auto& name : names) {
        if (name == copy) {
            // The plain copy counts as number 1, so the next is "Copy 2"; a higher number already
            // found is kept.
            if (highest == 0) highest = 1;
        } else if (StartsWith(name, copy + " ") && AllDigits(name, copy.size() + 1)) {
            highest = std::max(highest, LeadingNumber(name, copy.size() + 1));
        }
    }
    return highest < 1 ? copy : copy + " " + std::to_string(highest + 1);
}
