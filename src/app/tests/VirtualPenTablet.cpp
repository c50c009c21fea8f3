#include "src/app/tests/VirtualPenTablet.h"

#include <linux/input.h>

#include <algorithm>
#include <cmath>

namespace {

int ToolButton(PenTablet::Tool tool) { return tool == PenTablet::Tool::Eraser ? BTN_TOOL_RUBBER : BTN_TOOL_PEN; }

int OnAxis(double fraction, int maximum) { return int(std::lround(std::clamp(fraction, 0.0, 1.0) * maximum)); }

} // namespace

// Positions of a tablet about 33 cm wide (100 units a millimetre): tablet drivers refuse axes
// without a resolution.
VirtualPenTablet::VirtualPenTablet(const std::string& name)
    : m_device(name, 0x0001, {INPUT_PROP_POINTER}, {BTN_TOOL_PEN, BTN_TOOL_RUBBER, BTN_TOUCH, BTN_STYLUS},
               {{ABS_X, 0, kAxisMaximum, 100}, {ABS_Y, 0, kAxisMaximum, 100}, {ABS_PRESSURE, 0, kPressureMaximum, 0}})
{
}

void VirtualPenTablet::Report(Tool tool, double x, double y, double pressure)
{
    const auto put = [this](int type, int code, int value) { m_device.Emit(type, code, value); };
    if (m_tool != Tool::None && tool != m_tool) {
        // The tool in use lifts and leaves in a report of its own, as a tablet tells a pen that
        // is turned over.
        if (m_touching) put(EV_KEY, BTN_TOUCH, 0);
        put(EV_ABS, ABS_PRESSURE, 0);
        put(EV_KEY, ToolButton(m_tool), 0);
        put(EV_SYN, SYN_REPORT, 0);
        m_touching = false;
        m_tool = Tool::None;
    }
    if (tool == Tool::None) return;
    const bool touching = pressure > 0;
    put(EV_ABS, ABS_X, OnAxis(x, kAxisMaximum));
    put(EV_ABS, ABS_Y, OnAxis(y, kAxisMaximum));
    put(EV_ABS, ABS_PRESSURE, OnAxis(pressure, kPressureMaximum));
    if (m_tool != tool) put(EV_KEY, ToolButton(tool), 1);
    if (m_touching != touching) put(EV_KEY, BTN_TOUCH, touching ? 1 : 0);
    put(EV_SYN, SYN_REPORT, 0);
    m_tool = tool;
    m_touching = touching;
}
