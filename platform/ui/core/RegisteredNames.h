#pragma once
// Window messages and clipboard formats registered by name. A name gives the same number in
// every process of the program (the number is derived from the name, not handed out in
// order), so instances and helper libraries that register one name agree on its number.
// Names compare without regard to case. Numbers lie in 0xC000..0xFFFF; 0 means failure.
#include "platform/win/WinTypes.h"

#include <string>

UINT RegisterWindowMessage(const char* name);
UINT RegisterClipboardFormat(const char* name);
// The name registered under a number, empty when there is none.
std::string GetRegisteredName(UINT id);
// The MIME type under which clipboard and drag-and-drop data of a registered format travel,
// for example "application/x-ondix-lumivex-layers"; empty for an unregistered number.
std::string ClipboardFormatMimeType(UINT format);
