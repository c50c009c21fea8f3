#pragma once
// UTF-8 (the program's text in memory) to and from UTF-16 (stored formats that hold it).
// Invalid sequences become U+FFFD.
#include <string>
#include <string_view>

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);
// An 8-bit text of the Windows-1252 code page (older files) as UTF-8.
std::string Cp1252ToUtf8(std::string_view text);
