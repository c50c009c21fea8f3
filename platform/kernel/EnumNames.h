#pragma once
// Enumerations stored by name: a table of names indexed by value, ending with an empty string.
#include <string>
#include <string_view>

namespace Kernel {

// The name of a value; the empty end string for a value outside the table.
std::string GetEnumName(int value, const char* const* table);
// True with the value of the entry equal to name; false when no entry matches.
bool GetEnumFromName(std::string_view name, int& value, const char* const* table);

} // namespace Kernel
