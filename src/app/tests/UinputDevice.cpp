/*
 * Describes a virtual input device over one /dev/uinput descriptor, creates it and then writes its
 * events to that same descriptor. The constructor runs Setup before FindEventNode, since the
 * kernel can name the device under /sys only once it is created. When either step fails, the
 * descriptor is closed and m_fd goes back to -1, with the reason left in m_error; the destructor
 * and Emit take -1 to mean there is no device.
 */
#include "src/app/tests/UinputDevice.h"

#include <linux/uinput.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace {

// Reads errno, so it has to be called before anything else can change it.
std::string Failure(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

} // namespace

UinputDevice::UinputDevice(const std::string& name, std::uint16_t product, const std::vector<int>& properties,
                           const std::vector<int>& keys, const std::vector<Axis>& axes)
{
    m_fd = open("/dev/uinput", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = Failure("/dev/uinput");
        return;
    }
    if (!Setup(name, product, properties, keys, axes) || !FindEventNode()) {
        // Closing the descriptor also removes a device that Setup had already created when it was
        // FindEventNode that failed.
        close(m_fd);
        m_fd = -1;
    }
}

UinputDevice::~UinputDevice()
{
    if (m_fd < 0) return;
    ioctl(m_fd, UI_DEV_DESTROY);
    close(m_fd);
}

bool UinputDevice::Setup(const std::string& name, std::uint16_t product, const std::vector<int>& properties,
                         const std::vector<int>& keys, const std::vector<Axis>& axes)
{
    bool ok = ioctl(m_fd, UI_SET_EVBIT, EV_SYN) == 0 && ioctl(m_fd, UI_SET_EVBIT, EV_KEY) == 0 &&
              ioctl(m_fd, UI_SET_EVBIT, EV_ABS) == 0;
    // Once ok is false, && skips the remaining ioctls, so errno still belongs to the first one
    // that failed.
    for (const int property : properties) ok = ok && ioctl(m_fd, UI_SET_PROPBIT, property) == 0;
    for (const int key : keys) ok = ok && ioctl(m_fd, UI_SET_KEYBIT, key) == 0;
    for (const Axis& axis : axes) {
        uinput_abs_setup setup{};
        setup.code = std::uint16_t(axis.code);
        setup.absinfo.minimum = axis.minimum;
        setup.absinfo.maximum = axis.maximum;
        setup.absinfo.resolution = axis.resolution;
        ok = ok && ioctl(m_fd, UI_SET_ABSBIT, axis.code) == 0 && ioctl(m_fd, UI_ABS_SETUP, &setup) == 0;
    }
    if (!ok) {
        m_error = Failure("describing the device to /dev/uinput");
        return false;
    }
    uinput_setup setup{};
    setup.id.bustype = BUS_USB;
    setup.id.vendor = 0x4C56;
    setup.id.product = product;
    // The struct starts zeroed and its last byte is never written, so a longer name is cut but
    // stays terminated.
    std::strncpy(setup.name, name.c_str(), UINPUT_MAX_NAME_SIZE - 1);
    if (ioctl(m_fd, UI_DEV_SETUP, &setup) != 0 || ioctl(m_fd, UI_DEV_CREATE) != 0) {
        m_error = Failure("creating the device through /dev/uinput");
        return false;
    }
    return true;
}

bool UinputDevice::FindEventNode()
{
    char sysname[64] = {};
    if (ioctl(m_fd, UI_GET_SYSNAME(sizeof sysname - 1), sysname) < 0) {
        m_error = Failure("asking /dev/uinput for the device's name in /sys");
        return false;
    }
    namespace fs = std::filesystem;
    const fs::path device = fs::path("/sys/devices/virtual/input") / sysname;
    // The event node appears once the kernel has announced the device.
    for (int attempt = 0; attempt < 100 && m_eventNode.empty(); ++attempt) {
        std::error_code error;
        // With the error code, a directory that cannot be opened yet gives an empty loop instead
        // of an exception, and the next attempt looks again.
        for (const auto& entry : fs::directory_iterator(device, error)) {
            const std::string leaf = entry.path().filename().string();
            if (leaf.rfind("event", 0) == 0 && fs::exists("/dev/input/" + leaf)) m_eventNode = "/dev/input/" + leaf;
        }
        // 100 attempts of 30 ms wait about three seconds in all.
        if (m_eventNode.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    if (m_eventNode.empty()) m_error = "the device's event node under /dev/input did not appear (" + device.string() + ")";
    return !m_eventNode.empty();
}

// Readers take the events up to a SYN_REPORT as one report, so the caller ends each group with
// EV_SYN.
void UinputDevice::Emit(int type, int code, int value)
{
    input_event event{};
    event.type = std::uint16_t(type);
    event.code = std::uint16_t(code);
    event.value = value;
    if (m_fd >= 0) (void)!write(m_fd, &event, sizeof event);
}
