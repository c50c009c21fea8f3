/*
 * Converts halftone screen sets between registry text and eight numbers, and merges the sets of
 * two registries into one list. Reading takes the machine's registry first and the user's second,
 * so the later values win; writing formats a set and stores it under the one custom name.
 */
#include "src/print/ScreenSets.h"

#include "platform/common/OCRegistry.h"
#include "src/util/ParseStringList.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

ScreenSet ParseScreenSet(const std::string& name, const std::string& text)
{
    ScreenSet set{name};
    CParseStringList tokens(text);
    const auto next = [&tokens] {
        const std::string token = tokens.NextToken();
        char* end = nullptr;
        const double value = std::strtod(token.c_str(), &end);
        // strtod stops at the first character it cannot use, so "45x" counts as 45.
        return token.empty() || end == token.c_str() ? 0.0 : value;
    };
    for (double& angle : set.angles) angle = next();
    for (double& frequency : set.frequencies) frequency = next();
    return set;
}

std::string FormatScreenSet(const ScreenSet& set)
{
    std::string text;
    char number[64];
    for (const auto* values : {&set.angles, &set.frequencies})
        for (const double value : *values) {
            // Six decimals are kept: 45 becomes "45.000000,".
            std::snprintf(number, sizeof number, "%f,", value);
            text += number;
        }
    // Eight values always leave a comma at the end, so there is one to remove.
    text.pop_back();
    return text;
}

std::vector<ScreenSet> ReadScreenSets(const OCRegistry* machine, const OCRegistry* user)
{
    std::vector<ScreenSet> sets;
    for (const OCRegistry* registry : {machine, user}) {
        if (!registry) continue;
        for (const std::string& name : registry->GetValueNameList(kScreensSection)) {
            if (name.empty()) continue;
            ScreenSet set = ParseScreenSet(name, registry->GetString(kScreensSection, name));
            const auto known = std::find_if(sets.begin(), sets.end(), [&name](const ScreenSet& s) { return s.name == name; });
            if (known == sets.end()) sets.push_back(std::move(set));
            else *known = std::move(set);
        }
    }
    return sets;
}

bool WriteCustomScreenSet(OCRegistry& user, const ScreenSet& set)
{
    return user.Set(kScreensSection, kCustomScreenSet, FormatScreenSet(set));
}
