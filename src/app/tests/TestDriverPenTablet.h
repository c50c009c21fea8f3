#pragma once
// A pen tablet played through the X server's own test input driver (inputtest): one device
// named as a pen and one named as an eraser, each with absolute X, Y and pressure, fed events
// through the socket the driver listens on. The server is started with InputDevices(), then
// Connect() reaches the devices.
#include "src/app/tests/DummyXServer.h"
#include "src/app/tests/PenTablet.h"

#include <string>
#include <vector>

class TestDriverPenTablet : public PenTablet {
public:
    // The driver's absolute axes.
    static constexpr double kAxisMaximum = 65535;
    static constexpr double kPressureMaximum = 1000;

    // The devices' sockets go to the folder.
    explicit TestDriverPenTablet(const std::string& folder);
    ~TestDriverPenTablet() override;
    TestDriverPenTablet(const TestDriverPenTablet&) = delete;
    TestDriverPenTablet& operator=(const TestDriverPenTablet&) = delete;

    std::vector<XInputDevice> InputDevices() const;
    // Empty when both devices answered, else why not.
    std::string Connect();

    void Report(Tool tool, double x, double y, double pressure) override;

private:
    struct End {
        std::string name;
        std::string socket;
        int fd = -1;
    };
    End& EndOf(Tool tool) { return m_ends[tool == Tool::Eraser ? 1 : 0]; }
    void Proximity(End& end, bool in, double x, double y);
    void Motion(End& end, double x, double y, double pressure);
    void Button(End& end, bool pressed, double x, double y, double pressure);

    End m_ends[2];
    Tool m_tool = Tool::None;
    bool m_touching = false;
    double m_lastX = 0;
    double m_lastY = 0;
};
