#pragma once
// A pen tablet made through the kernel's user-level input devices (/dev/uinput): absolute X and
// Y, a pressure axis, the tool buttons of the pen tip and of the eraser end and the touch
// button, reported as a tablet's evdev node reports them. The device goes with the object.
#include "src/app/tests/PenTablet.h"

#include <string>

class VirtualPenTablet : public PenTablet {
public:
    static constexpr int kAxisMaximum = 32767;
    static constexpr int kPressureMaximum = 4095;

    explicit VirtualPenTablet(const std::string& name);
    ~VirtualPenTablet() override;
    VirtualPenTablet(const VirtualPenTablet&) = delete;
    VirtualPenTablet& operator=(const VirtualPenTablet&) = delete;

    // Empty when the device exists, else why it could not be made.
    const std::string& Error() const { return m_error; }
    // The device's event node, /dev/input/eventN.
    const std::string& EventNode() const { return m_eventNode; }

    void Report(Tool tool, double x, double y, double pressure) override;

private:
    void Emit(int type, int code, int value);
    bool Setup(const std::string& name);
    bool FindEventNode();

    int m_fd = -1;
    std::string m_error;
    std::string m_eventNode;
    Tool m_tool = Tool::None;
    bool m_touching = false;
};
