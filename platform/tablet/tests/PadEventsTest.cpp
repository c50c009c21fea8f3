// Pads as the X server describes them and their events as extension packets: which devices
// are pads and where their controls are, and a recorded stream of a pad under the libinput
// driver (keys, the scroll buttons between them, rings and strips with lifted fingers).
#include "platform/tablet/PadEvents.h"

#include <gtest/gtest.h>

namespace {

// The pad of a tablet with eight keys, two rings and two strips as the libinput driver makes
// it: four scroll buttons more than keys; X, Y and pressure, two strips, two rings.
XiDevice LibinputPad(int id, const std::string& name)
{
    return {id, name, true, 12, {{0, 0, 16777215}, {1, 0, 16777215}, {2, 0, 16777215}, {3, 0, 4096}, {4, 0, 4096}, {5, 0, 71}, {6, 0, 71}}};
}

TEST(PadEvents, PadsAreThePhysicalPointersNamedAsPadsWithTheirControlsFromTheLayout)
{
    struct Case {
        XiDevice device;
        bool pad;
    };
    const Case cases[] = {
        {LibinputPad(12, "Wacom Intuos Pro M Pad"), true},
        {LibinputPad(13, "Wacom Intuos Pro M Pad pad"), true},
        {LibinputPad(14, "HUION Huion Tablet_H640P PAD"), true},
        {LibinputPad(15, "SynPS/2 Synaptics TouchPad"), false},
        {LibinputPad(16, "Padded mouse"), false},
        {{2, "Lumvex pad pointer", false, 10, {}}, false}, // a master
        {{4, "Virtual core XTEST pointer", true, 10, {}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(PadLayoutOf(c.device).has_value(), c.pad) << c.device.name;

    const PadLayout pad = *PadLayoutOf(LibinputPad(12, "Pad"));
    EXPECT_EQ(pad.device, 12);
    EXPECT_EQ(pad.keys, 8) << "twelve buttons less the four scroll buttons";
    ASSERT_EQ(pad.rings.size(), 2u);
    ASSERT_EQ(pad.strips.size(), 2u);
    EXPECT_EQ(pad.rings[1].valuator, 6);
    EXPECT_EQ(pad.rings[0].maximum, 71);
    EXPECT_EQ(pad.strips[0].valuator, 3);
    EXPECT_EQ(pad.strips[0].maximum, 4096);

    // A pad without rings or strips: its valuators 3 to 6 are missing or have no range.
    const PadLayout buttons = *PadLayoutOf({20, "Tablet Pad", true, 3, {{0, 0, 1}, {1, 0, 1}, {5, 0, 0}}});
    EXPECT_EQ(buttons.keys, 3);
    EXPECT_TRUE(buttons.rings.empty());
    EXPECT_TRUE(buttons.strips.empty());
}

TEST(PadEvents, ARecordedStreamBecomesOnePacketPerControlReported)
{
    using Kind = XiPadEvent::Kind;
    const PadLayout pad = *PadLayoutOf(LibinputPad(12, "Pad"));
    // What a packet reports: its key, ring or strip, and the key's state or the position.
    enum Part { Key, Ring, Strip };
    struct Report {
        Part part;
        int control;
        DWORD value;
    };
    struct Step {
        XiPadEvent event;
        std::vector<Report> reports;
    };
    const Step stream[] = {
        {{Kind::ButtonPress, 12, 1, {}}, {{Key, 0, 1}}},
        {{Kind::ButtonRelease, 12, 1, {}}, {{Key, 0, 0}}},
        {{Kind::ButtonPress, 12, 3, {}}, {{Key, 2, 1}}},
        {{Kind::ButtonPress, 12, 4, {}}, {}}, // scroll buttons are no keys
        {{Kind::ButtonRelease, 12, 7, {}}, {}},
        {{Kind::ButtonPress, 12, 8, {}}, {{Key, 3, 1}}},
        {{Kind::ButtonRelease, 12, 12, {}}, {{Key, 7, 0}}},
        {{Kind::ButtonPress, 12, 13, {}}, {}}, // beyond the keys
        {{Kind::ButtonPress, 30, 1, {}}, {}},  // another device
        {{Kind::Motion, 12, 0, {{5, 10}}}, {{Ring, 0, 11}}},
        {{Kind::Motion, 12, 0, {{5, 70}}}, {{Ring, 0, 71}}},
        {{Kind::Motion, 12, 0, {{5, 71}}}, {{Ring, 0, 72}}},
        {{Kind::Motion, 12, 0, {{5, 0}}}, {{Ring, 0, 0}}}, // lifted
        {{Kind::Motion, 12, 0, {{6, 35.6}}}, {{Ring, 1, 37}}},
        {{Kind::Motion, 12, 0, {{3, 2048}}}, {{Strip, 0, 2049}}},
        {{Kind::Motion, 12, 0, {{3, -4096}}}, {{Strip, 0, 0}}}, // lifted, as libinput's -1
        {{Kind::Motion, 12, 0, {{4, 4096}, {6, 1}}}, {{Ring, 1, 2}, {Strip, 1, 4097}}},
        {{Kind::Motion, 12, 0, {{0, 500}, {1, 700}}}, {}},
    };
    for (size_t step = 0; step < std::size(stream); ++step) {
        const std::vector<PACKETEXT> packets = DecodePadEvent(pad, 2, stream[step].event);
        ASSERT_EQ(packets.size(), stream[step].reports.size()) << "step " << step;
        for (size_t i = 0; i < packets.size(); ++i) {
            const PACKETEXT& packet = packets[i];
            const Report& report = stream[step].reports[i];
            const BYTE key = report.part == Key ? BYTE(report.control) : kNoPadControl;
            const BYTE ring = report.part == Ring ? BYTE(report.control) : kNoPadControl;
            const BYTE strip = report.part == Strip ? BYTE(report.control) : kNoPadControl;
            EXPECT_EQ(packet.pkExpKeys.nControl, key) << "step " << step;
            EXPECT_EQ(packet.pkTouchRing.nControl, ring) << "step " << step;
            EXPECT_EQ(packet.pkTouchStrip.nControl, strip) << "step " << step;
            const DWORD value = report.part == Key    ? packet.pkExpKeys.nState
                                : report.part == Ring ? packet.pkTouchRing.nPosition
                                                      : packet.pkTouchStrip.nPosition;
            EXPECT_EQ(value, report.value) << "step " << step;
            EXPECT_EQ(packet.pkExpKeys.nTablet, 2) << "the pad's tablet";
            EXPECT_EQ(packet.pkTouchRing.nTablet, 2);
        }
    }
}

} // namespace
