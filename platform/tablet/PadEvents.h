#pragma once
// Pad controls as the X server reports them, turned into the driver's extension packets. A pad
// (express keys, touch rings and strips beside the drawing area) is an input device of its own
// whose buttons are the keys and whose valuators carry the rings and strips. Both X input
// drivers for tablets lay a pad out alike: buttons 1 to 3 are the first keys, 4 to 7 are
// reserved for scrolling and 8 on are the further keys; valuators 3 and 4 are the strips, 5 and
// 6 the rings. A finger's position lies inside the axis range above its minimum; the minimum,
// or a value outside the range, is a lifted finger.
#include "platform/tablet/WinTab.h"

#include <optional>
#include <string>
#include <vector>

// One valuator of an input device as the server describes it.
struct XiValuator {
    int number = 0;
    double minimum = 0;
    double maximum = 0;
};

// An input device as the server describes it.
struct XiDevice {
    int id = 0;
    std::string name;
    bool slavePointer = false; // a physical pointer device, attached or floating
    int buttons = 0;
    std::vector<XiValuator> valuators;
};

// A ring or strip: the valuator that carries it and the axis range.
struct PadAxis {
    int valuator = 0;
    int minimum = 0;
    int maximum = 0;
};

// A pad the program reads: its device and its controls.
struct PadLayout {
    int device = 0;
    int keys = 0;
    std::vector<PadAxis> rings;
    std::vector<PadAxis> strips;
};

// One event of a device as the server reports it (buttons by number, valuators by number).
struct XiPadEvent {
    enum class Kind { ButtonPress, ButtonRelease, Motion };
    Kind kind = Kind::Motion;
    int device = 0;
    int button = 0;
    std::vector<std::pair<int, double>> valuators;
};

// The control index an extension packet gives a part it does not report.
inline constexpr BYTE kNoPadControl = 0xFF;

// Whether the device is a pad, and then its layout: a physical pointer whose name has the word
// "pad" in it.
std::optional<PadLayout> PadLayoutOf(const XiDevice& device);
// The key of an X button number, or -1 for a scroll button or none.
int PadKeyOfButton(int button);
// The extension packets one event of the pad at the tablet index gives: one per control it
// reports, the other parts addressed to no control. A ring or strip position p of the axis
// range [minimum, maximum] goes as p - minimum + 1 (0: no finger).
std::vector<PACKETEXT> DecodePadEvent(const PadLayout& pad, BYTE tablet, const XiPadEvent& event);
