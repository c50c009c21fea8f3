/*
 * Translates virtual-key codes by range arithmetic, a function key being an offset from F1: code
 * 122 has offset 10, which gives Qt's F11, the keysym 0xFFC8 and the trigger "F11".
 */
#include "platform/snapgrab/VirtualKeys.h"

#include <Qt>

namespace {
constexpr int kF1 = 112, kF24 = 135;
constexpr std::uint32_t kKeysymF1 = 0xFFBE;
bool IsLetter(int key) { return key >= 'A' && key <= 'Z'; }
bool IsDigit(int key) { return key >= '0' && key <= '9'; }
} // namespace

int VirtualKeyToQtKey(int virtualKey)
{
    if (virtualKey >= kF1 && virtualKey <= kF24) return Qt::Key_F1 + (virtualKey - kF1);
    if (IsLetter(virtualKey) || IsDigit(virtualKey)) return virtualKey; // Qt's codes are the ASCII ones
    return 0;
}

std::uint32_t VirtualKeyToKeysym(int virtualKey)
{
    if (virtualKey >= kF1 && virtualKey <= kF24) return kKeysymF1 + std::uint32_t(virtualKey - kF1);
    if (IsLetter(virtualKey)) return std::uint32_t(virtualKey - 'A' + 'a'); // the unshifted letter
    if (IsDigit(virtualKey)) return std::uint32_t(virtualKey);
    return 0;
}

std::string VirtualKeyToTrigger(int virtualKey)
{
    if (virtualKey >= kF1 && virtualKey <= kF24) return "F" + std::to_string(virtualKey - kF1 + 1);
    // Goes through the keysym because that holds the lower-case letter: 65 becomes 97, "a". Digits
    // keep their code, so 55 gives "7".
    if (IsLetter(virtualKey) || IsDigit(virtualKey)) return std::string(1, char(VirtualKeyToKeysym(virtualKey)));
    return {};
}
