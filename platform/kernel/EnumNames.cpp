/*
 * Looks up names and values by walking a table to its empty end string; the match is
 * case-sensitive and the first equal name wins.
 */
#include "platform/kernel/EnumNames.h"

namespace Kernel {

std::string GetEnumName(int value, const char* const* table)
{
    if (value < 0) return {};
    for (int i = 0; table[i][0]; ++i)
        if (i == value) return table[i];
    return {};
}

bool GetEnumFromName(std::string_view name, int& value, const char* const* table)
{
    if (name.empty()) return false;
    for (int i = 0; table[i][0]; ++i)
        if (name == table[i]) {
            value = i;
            return true;
        }
    return false;
}

} // namespace Kernel
