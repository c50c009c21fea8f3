#pragma once
// A pen tablet made through the kernel's user-level input devices (/dev/uinput): absolute X and
// Y, a pressure axis, the tool buttons of the pen tip and of the eraser end and the touch
// button, reported as a tablet's evdev node reports them. The device goes with the object.
#include "src/app/tests/PenTablet.h"
#include "src/app/tests/UinputDevice.h"

#include <string>

class VirtualPenTablet : public PenTablet {
public:
    static constexpr int kAxisMaximum = 32767;
    static constexpr int kPressureMaximum = 4095;

    explicit VirtualPenTablet(const std::string& name);

    const std::string& Error() const { return m_device.Error(); }
    const std::string& EventNode() const { return m_device.EventNode(); }

    void Report(Tool tool, double x, double y, double pressure) override;

private:
    UinputDevice m_device;
    Tool m_tool = Tool::None;
    bool m_touching = false;
};
