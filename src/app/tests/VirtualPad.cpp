/*
 * Describes the pad's keys, ring and axes to a UinputDevice and plays key presses through it.
 */
#include "src/app/tests/VirtualPad.h"

#include <linux/input.h>

namespace {

constexpr int kKeys = 8;

std::vector<int> PadKeys()
{
    std::vector<int> keys{BTN_STYLUS};
    for (int key = 0; key < kKeys; ++key) keys.push_back(BTN_0 + key);
    return keys;
}

} // namespace

VirtualPad::VirtualPad(const std::string& name)
    : m_device(name, 0x0002, {}, PadKeys(), {{ABS_X, 0, 1, 0}, {ABS_Y, 0, 1, 0}, {ABS_WHEEL, 0, 71, 0}, {ABS_MISC, 0, 0xFFFF, 0}})
{
}

void VirtualPad::PressKey(int key)
{
    // Key 3 sends BTN_3 as 1 with ABS_MISC 15, then BTN_3 as 0 with ABS_MISC 0.
    for (const int state : {1, 0}) {
        m_device.Emit(EV_KEY, BTN_0 + key, state);
        m_device.Emit(EV_ABS, ABS_MISC, state ? 15 : 0); // the pad's device id while a control is in use
        m_device.Emit(EV_SYN, SYN_REPORT, 0);
    }
}
