/*
 * Plays a pen and an eraser to Xorg's inputtest driver, as two absolute pointer devices that each
 * have a Unix socket. The device list goes into the server's configuration, the server is started,
 * and then Connect opens the sockets and exchanges versions; reports come after that. Each report
 * is compared with the tool, touch state and point kept from the one before, and the difference
 * goes out as proximity, motion and button messages.
 */
#include "src/app/tests/TestDriverPenTablet.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace {

// The driver's messages, as its protocol (version 1.1) lays them out.
enum EventType : std::int32_t { kClientVersion = 0, kMotion = 2, kProximity = 3, kButton = 4 };

// The length covers the whole message with this header, so each message type sets it from its own
// sizeof. The structs are sent as raw bytes, so the order, width and padding of their fields are
// part of the protocol.
struct Header {
    std::uint32_t length;
    std::int32_t type;
};

// One mask bit for each axis tells which values are filled in. With axes 0, 1 and 4 set, the first
// mask byte is 1 + 2 + 16 = 19.
struct Valuators {
    static constexpr int kCount = 64;
    std::uint32_t hasUnaccelerated = 0;
    std::uint8_t mask[kCount / 8] = {};
    double values[kCount] = {};
    double unaccelerated[kCount] = {};
};

struct VersionMessage {
    Header header{sizeof(VersionMessage), kClientVersion};
    std::uint16_t major = 1;
    std::uint16_t minor = 1;
};

struct MotionMessage {
    Header header{sizeof(MotionMessage), kMotion};
    std::uint32_t isAbsolute = 1;
    Valuators valuators;
};

struct ProximityMessage {
    Header header{sizeof(ProximityMessage), kProximity};
    std::uint32_t isIn = 0;
    Valuators valuators;
};

struct ButtonMessage {
    Header header{sizeof(ButtonMessage), kButton};
    std::int32_t isAbsolute = 1;
    std::int32_t button = 1;
    std::uint32_t isPress = 0;
    Valuators valuators;
};

// The devices' valuators: X, Y, two scroll axes, then pressure.
Valuators At(double x, double y, double pressure)
{
    // Input outside 0 to 1 is clamped, so a pressure of 1.5 counts as full. Axes 2 and 3 stay out
    // of the mask, so a report does not scroll.
    Valuators valuators;
    const auto set = [&](int index, double value) {
        valuators.mask[index / 8] |= std::uint8_t(1u << (index % 8));
        valuators.values[index] = value;
    };
    set(0, std::clamp(x, 0.0, 1.0) * TestDriverPenTablet::kAxisMaximum);
    set(1, std::clamp(y, 0.0, 1.0) * TestDriverPenTablet::kAxisMaximum);
    set(4, std::clamp(pressure, 0.0, 1.0) * TestDriverPenTablet::kPressureMaximum);
    return valuators;
}

// Copies the message byte for byte, so it suits plain structs without pointers. A negative
// descriptor is skipped, and the negation uses up write's result to avoid a compiler warning.
template <class Message>
void Send(int fd, const Message& message)
{
    if (fd >= 0) (void)!write(fd, &message, sizeof message);
}

} // namespace

TestDriverPenTablet::TestDriverPenTablet(const std::string& folder)
{
    m_ends[0] = {"Lumvex test pen", folder + "/pen.socket"};
    m_ends[1] = {"Lumvex test eraser", folder + "/eraser.socket"};
}

TestDriverPenTablet::~TestDriverPenTablet()
{
    for (End& end : m_ends)
        if (end.fd >= 0) close(end.fd);
}

std::vector<XInputDevice> TestDriverPenTablet::InputDevices() const
{
    std::vector<XInputDevice> devices;
    for (const End& end : m_ends)
        devices.push_back({end.name, "inputtest",
                           {{"DeviceType", "PointerAbsoluteProximity"}, {"PointerHasPressure", "true"}, {"SocketPath", end.socket}}});
    return devices;
}

std::string TestDriverPenTablet::Connect()
{
    // Stops at the first end that fails and returns the reason; an empty string means both ends
    // are connected.
    for (End& end : m_ends) {
        end.fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The address was zeroed and one byte is left over, so the path stays terminated. The
        // folder's path must be short enough for the whole socket path to fit in sun_path.
        std::strncpy(address.sun_path, end.socket.c_str(), sizeof address.sun_path - 1);
        if (end.fd < 0 || connect(end.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            return end.socket + ": " + std::strerror(errno);
        Send(end.fd, VersionMessage());
        // The driver answers with its own version.
        pollfd reading{end.fd, POLLIN, 0};
        char answer[64];
        // Waits up to five seconds; the arrival of an answer is what counts, and the version in it
        // is not compared.
        if (poll(&reading, 1, 5000) <= 0 || read(end.fd, answer, sizeof answer) <= 0)
            return end.socket + ": the test input driver did not answer";
    }
    return {};
}

void TestDriverPenTablet::Proximity(End& end, bool in, double x, double y)
{
    ProximityMessage message;
    message.isIn = in;
    // Pressure is 0 both on entering and on leaving, as touching is reported by motion and button
    // messages.
    message.valuators = At(x, y, 0);
    Send(end.fd, message);
}

void TestDriverPenTablet::Motion(End& end, double x, double y, double pressure)
{
    MotionMessage message;
    message.valuators = At(x, y, pressure);
    Send(end.fd, message);
}

void TestDriverPenTablet::Button(End& end, bool pressed, double x, double y, double pressure)
{
    ButtonMessage message;
    message.isPress = pressed;
    message.valuators = At(x, y, pressure);
    Send(end.fd, message);
}

void TestDriverPenTablet::Report(Tool tool, double x, double y, double pressure)
{
    // Going from a pressed pen to the eraser releases the pen's button and takes the pen away at
    // its last point, since the new point belongs to the other tool. Clearing the touch state
    // makes an eraser that arrives pressed send its own press.
    if (m_tool != Tool::None && tool != m_tool) {
        End& leaving = EndOf(m_tool);
        if (m_touching) Button(leaving, false, m_lastX, m_lastY, 0);
        Proximity(leaving, false, m_lastX, m_lastY);
        m_touching = false;
        m_tool = Tool::None;
    }
    if (tool == Tool::None) return;
    End& end = EndOf(tool);
    const bool touching = pressure > 0;
    if (m_tool != tool) Proximity(end, true, x, y);
    // Motion goes first, so a press or release happens at the new point. Pressures 0, 0.5, 0.7 and
    // 0 send four motions, but a press only with the second and a release only with the last.
    Motion(end, x, y, pressure);
    if (touching != m_touching) Button(end, touching, x, y, pressure);
    // The state is stored last because the comparisons above need the previous report's values.
    m_tool = tool;
    m_touching = touching;
    m_lastX = x;
    m_lastY = y;
}
