#pragma once
// The entry point of a guide page's "Do It For Me" link.
#include <string_view>

// Runs the script on the active document, its commands sent to the main window. Without an
// active document the user is told to open one; while a modal dialog is open the request is
// refused; in both cases nothing runs.
void RunDoItScript(std::string_view script);
