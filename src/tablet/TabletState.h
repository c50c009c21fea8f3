#pragma once
// What the program knows of each tablet: its express keys, touch rings and strips as the
// driver last reported them, and the range of its pen's pressure axis.
#include <vector>

struct ExpressKeyState {
    bool available = false; // the driver lets the program take this key over
    bool pressed = false;
};

struct TouchModeState {
    bool available = false;
    bool active = false; // the control's current mode
};

struct TouchControlState {
    std::vector<TouchModeState> modes;
    bool touching = false;
    int lastPosition = 0; // already reduced by one; 0 when not touched
    int minimum = 0;
    int maximum = 0;
};

struct TabletDeviceState {
    std::vector<ExpressKeyState> expressKeys;
    std::vector<TouchControlState> touchRings;
    std::vector<TouchControlState> touchStrips;
    int pressureMinimum = 0;
    int pressureMaximum = 1;
};
