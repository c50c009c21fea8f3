#include "src/app/tests/VirtualPenTablet.h"

#include <linux/uinput.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

std::string Failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

int ToolButton(PenTablet::Tool tool) { return tool == PenTablet::Tool::Eraser ? BTN_TOOL_RUBBER : BTN_TOOL_PEN; }

int OnAxis(double fraction, int maximum) { return int(std::lround(std::clamp(fraction, 0.0, 1.0) * maximum)); }

} // namespace

VirtualPenTablet::VirtualPenTablet(const std::string& name)
{
    m_fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = Failure("/dev/uinput");
        return;
    }
    if (!Setup(name) || !FindEventNode()) {
        close(m_fd);
        m_fd = -1;
    }
}

VirtualPenTablet::~VirtualPenTablet()
{
    if (m_fd < 0) return;
    ioctl(m_fd, UI_DEV_DESTROY);
    close(m_fd);
}

bool VirtualPenTablet::Setup(const std::string& name)
{
    bool ok = ioctl(m_fd, UI_SET_EVBIT, EV_SYN) == 0 && ioctl(m_fd, UI_SET_EVBIT, EV_KEY) == 0 &&
              ioctl(m_fd, UI_SET_EVBIT, EV_ABS) == 0 && ioctl(m_fd, UI_SET_PROPBIT, INPUT_PROP_POINTER) == 0;
    for (const int key : {BTN_TOOL_PEN, BTN_TOOL_RUBBER, BTN_TOUCH, BTN_STYLUS})
        ok = ok && ioctl(m_fd, UI_SET_KEYBIT, key) == 0;
    // Positions of a tablet about 33 cm wide (100 units a millimetre): tablet drivers refuse
    // axes without a resolution.
    const struct {
        int code, maximum, resolution;
    } axes[] = {{ABS_X, kAxisMaximum, 100}, {ABS_Y, kAxisMaximum, 100}, {ABS_PRESSURE, kPressureMaximum, 0}};
    for (const auto& axis : axes) {
        uinput_abs_setup setup{};
        setup.code = std::uint16_t(axis.code);
        setup.absinfo.maximum = axis.maximum;
        setup.absinfo.resolution = axis.resolution;
        ok = ok && ioctl(m_fd, UI_SET_ABSBIT, axis.code) == 0 && ioctl(m_fd, UI_ABS_SETUP, &setup) == 0;
    }
    if (!ok) {
        m_error = Failure("describing the tablet to /dev/uinput");
        return false;
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_USB;
    setup.id.vendor = 0x4C56;
    setup.id.product = 0x0001;
    std::strncpy(setup.name, name.c_str(), UINPUT_MAX_NAME_SIZE - 1);
    if (ioctl(m_fd, UI_DEV_SETUP, &setup) != 0 || ioctl(m_fd, UI_DEV_CREATE) != 0) {
        m_error = Failure("creating the tablet through /dev/uinput");
        return false;
    }
    return true;
}

bool VirtualPenTablet::FindEventNode()
{
    char sysname[64] = {};
    if (ioctl(m_fd, UI_GET_SYSNAME(sizeof sysname - 1), sysname) < 0) {
        m_error = Failure("asking /dev/uinput for the tablet's name in /sys");
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path device = fs::path("/sys/devices/virtual/input") / sysname;
    // The event node appears once the kernel has announced the device.
    for (int attempt = 0; attempt < 100 && m_eventNode.empty(); ++attempt) {
        std::error_code error;
        for (const auto& entry : fs::directory_iterator(device, error)) {
            const std::string leaf = entry.path().filename().string();
            if (leaf.rfind("event", 0) == 0 && fs::exists("/dev/input/" + leaf)) m_eventNode = "/dev/input/" + leaf;
        }
        if (m_eventNode.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    if (m_eventNode.empty()) m_error = "the tablet's event node under /dev/input did not appear (" + device.string() + ")";
    return !m_eventNode.empty();
}

void VirtualPenTablet::Emit(int type, int code, int value)
{
    input_event event{};
    event.type = std::uint16_t(type);
    event.code = std::uint16_t(code);
    event.value = value;
    if (m_fd >= 0) (void)!write(m_fd, &event, sizeof event);
}

void VirtualPenTablet::Report(Tool tool, double x, double y, double pressure)
{
    if (m_tool != Tool::None && tool != m_tool) {
        // The tool in use lifts and leaves in a report of its own, as a tablet tells a pen that
        // is turned over.
        if (m_touching) Emit(EV_KEY, BTN_TOUCH, 0);
        Emit(EV_ABS, ABS_PRESSURE, 0);
        Emit(EV_KEY, ToolButton(m_tool), 0);
        Emit(EV_SYN, SYN_REPORT, 0);
        m_touching = false;
        m_tool = Tool::None;
    }
    if (tool == Tool::None) return;
    const bool touching = pressure > 0;
    Emit(EV_ABS, ABS_X, OnAxis(x, kAxisMaximum));
    Emit(EV_ABS, ABS_Y, OnAxis(y, kAxisMaximum));
    Emit(EV_ABS, ABS_PRESSURE, OnAxis(pressure, kPressureMaximum));
    if (m_tool != tool) Emit(EV_KEY, ToolButton(tool), 1);
    if (m_touching != touching) Emit(EV_KEY, BTN_TOUCH, touching ? 1 : 0);
    Emit(EV_SYN, SYN_REPORT, 0);
    m_tool = tool;
    m_touching = touching;
}
