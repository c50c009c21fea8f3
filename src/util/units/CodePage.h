#pragma once
// Multi-byte text of a code page as UTF-16, the way the platform's conversion does it.
#include "platform/win/WinTypes.h"

#include <string>
#include <string_view>

constexpr UINT CP_ACP = 0;     // the system's code page: UTF-8 here
constexpr UINT CP_1252 = 1252; // Windows Western European
constexpr UINT CP_UTF8 = 65001;

// False when the code page is not one of the above or the result with its terminator does not
// fit in capacity characters; out is left as it was then.
bool MultiByteToWide(std::u16string& out, std::string_view text, size_t capacity, UINT codePage);
