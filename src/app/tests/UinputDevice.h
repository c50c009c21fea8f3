#pragma once
// An input device made through the kernel's user-level input devices (/dev/uinput): keys and
// absolute axes, reported as an evdev node reports them. The device goes with the object.
#include <cstdint>
#include <string>
#include <vector>

class UinputDevice {
public:
    struct Axis {
        int code = 0;
        int minimum = 0;
        int maximum = 0;
        int resolution = 0;
    };

    UinputDevice(const std::string& name, std::uint16_t product, const std::vector<int>& properties,
                 const std::vector<int>& keys, const std::vector<Axis>& axes);
    ~UinputDevice();
    UinputDevice(const UinputDevice&) = delete;
    UinputDevice& operator=(const UinputDevice&) = delete;

    // Empty when the device exists, else why it could not be made.
    const std::string& Error() const { return m_error; }
    // The device's event node, /dev/input/eventN.
    const std::string& EventNode() const { return m_eventNode; }
    void Emit(int type, int code, int value);

private:
    bool Setup(const std::string& name, std::uint16_t product, const std::vector<int>& properties,
               const std::vector<int>& keys, const std::vector<Axis>& axes);
    bool FindEventNode();

    int m_fd = -1;
    std::string m_error;
    std::string m_eventNode;
};
