#pragma once
// A tablet's pad made through the kernel's user-level input devices (/dev/uinput) as a tablet's
// pad node reports it: eight keys (BTN_0 to BTN_7), a touch ring (ABS_WHEEL, 0 to 71) and the
// pen button and X and Y axes by which udev knows a pad. The device goes with the object.
#include "src/app/tests/UinputDevice.h"

#include <string>

class VirtualPad {
public:
    explicit VirtualPad(const std::string& name);

    const std::string& Error() const { return m_device.Error(); }
    const std::string& EventNode() const { return m_device.EventNode(); }

    // Presses and releases the key (0 to 7), each in a report of its own.
    void PressKey(int key);

private:
    UinputDevice m_device;
};
