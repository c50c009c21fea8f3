#pragma once
// The rule that keeps a number box from being rewritten under the user's caret: while the text
// the user typed stands, a number the program sets (typically the value just typed, formatted
// again) waits until the box loses the focus or Enter is pressed.
#include <string_view>

// Whether the program's text waits: it is a number, and the typed text is a number begun but
// not yet readable ("", "-", ".") or the same value at the decimals the program's text shows.
bool WaitsForTypedText(std::string_view typed, std::string_view set);
