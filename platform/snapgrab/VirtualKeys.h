#pragma once
// The hot key's virtual-key code in the desktop's terms: function keys F1 to F24 (112 to 135),
// letters (65 to 90) and digits (48 to 57); 0 for any other code.
#include <cstdint>
#include <string>

int VirtualKeyToQtKey(int virtualKey);
std::uint32_t VirtualKeyToKeysym(int virtualKey);
// The key as a shortcut trigger of the XDG shortcuts notation ("F11", "a", "7"); empty for
// any other code.
std::string VirtualKeyToTrigger(int virtualKey);
