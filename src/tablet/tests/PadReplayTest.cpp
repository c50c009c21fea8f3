// A pad's recorded event stream replayed through the Qt tablet backend into the tablet input,
// as the X server hands it on: the binding finds the pad's keys, rings and strips, and the
// default function map turns released keys and moved rings and strips into commands, a ring
// moved across its end included.
#include "src/tablet/tests/TabletFixture.h"

#include "platform/tablet/QtTabletBackend.h"
#include "src/tablet/TabletMapper.h"

namespace {

// The main window's part: extension packets go to the tablet input.
class PadWindow : public TabletCommandWindow {
public:
    CTabletInput* input = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WT_PACKETEXT && input) return input->OnTabletPacketExt(UINT(wParam), reinterpret_cast<HCTX>(lParam));
        return TabletCommandWindow::WindowProc(message, wParam, lParam);
    }
};

// Eight keys, two rings of 0 to 71 and two strips of 0 to 4096, as the libinput driver lays a
// pad out (device 12).
PadLayout RecordedPad() { return {12, 8, {{5, 0, 71}, {6, 0, 71}}, {{3, 0, 4096}, {4, 0, 4096}}}; }

struct PadReplay : TabletFixture {
    std::shared_ptr<QtTabletBackend> backend = std::make_shared<QtTabletBackend>();
    PadWindow padWindow;

    PadReplay()
    {
        backend->SetPads({RecordedPad()});
        WinTabSetBackend(backend);
        padWindow.input = input.get();
    }
};

constexpr UINT kZoomIn = 11842, kZoomOut = 11843;

TEST_F(PadReplay, ThePadsControlsBecomeTheFirstTabletsRecords)
{
    ASSERT_TRUE(input->Start(&padWindow, false));
    ASSERT_EQ(Helper().GetDeviceCount(), 1u);
    const TabletDeviceState& tablet = Helper().GetDevice(0);
    EXPECT_EQ(tablet.expressKeys.size(), 8u);
    ASSERT_EQ(tablet.touchRings.size(), 2u);
    ASSERT_EQ(tablet.touchStrips.size(), 2u);
    EXPECT_EQ(tablet.touchRings[1].maximum, 71);
    EXPECT_EQ(tablet.touchStrips[0].maximum, 4096);
    EXPECT_EQ(tablet.touchRings[0].modes.size(), 1u) << "the X server reports no modes";
    EXPECT_TRUE(tablet.expressKeys[7].available);
    EXPECT_TRUE(Helper().GetTabletMap().HasTablet(0)) << "the default functions";
}

TEST_F(PadReplay, ARecordedStreamRunsTheDefaultFunctions)
{
    ASSERT_TRUE(input->Start(&padWindow, false));
    using Kind = XiPadEvent::Kind;
    const auto button = [](Kind kind, int number) { return XiPadEvent{kind, 12, number, {}}; };
    const auto motion = [](int valuator, double value) { return XiPadEvent{Kind::Motion, 12, 0, {{valuator, value}}}; };
    struct Step {
        XiPadEvent event;
        std::vector<UINT> commands;
    };
    const Step stream[] = {
        {button(Kind::ButtonPress, 1), {}},
        {button(Kind::ButtonRelease, 1), {11822}}, // key 1: Pan, on release
        {button(Kind::ButtonPress, 8), {}},
        {button(Kind::ButtonRelease, 8), {11825}}, // key 4: Magic Wand
        {button(Kind::ButtonPress, 4), {}},        // a scroll button
        {button(Kind::ButtonRelease, 4), {}},
        {button(Kind::ButtonPress, 12), {}},
        {button(Kind::ButtonRelease, 12), {11836}}, // key 8: Standard Eraser
        {motion(5, 60), {}},                        // the finger comes down
        {motion(5, 66), {kZoomIn}},                 // towards larger positions
        {motion(5, 70), {kZoomIn}},
        {motion(5, 3), {kZoomIn}}, // across the end: still forwards
        {motion(5, 1), {kZoomOut}},
        {motion(5, 0), {}}, // lifted
        {motion(5, 40), {}},
        {motion(6, 10), {}}, // the second ring
        {motion(6, 20), {kZoomIn}},
        {motion(3, 1000), {}},
        {motion(3, 1500), {kZoomIn}},
        {motion(3, 1200), {kZoomOut}},
        {motion(3, -4096), {}},
        {{Kind::ButtonRelease, 30, 1, {}}, {}}, // another device
    };
    for (size_t step = 0; step < std::size(stream); ++step) {
        padWindow.commands.clear();
        backend->PadEvent(stream[step].event);
        EXPECT_EQ(padWindow.commands, stream[step].commands) << "step " << step;
    }
    EXPECT_EQ(backend->PacketsGet(Helper().GetContext(), -1, nullptr), 19) << "every control report was queued";
}

TEST_F(PadReplay, WithoutPadsNoExtensionIsOfferedAndNoPadEventArrives)
{
    backend->SetPads({});
    ASSERT_TRUE(input->Start(&padWindow, false));
    EXPECT_EQ(Helper().FindExtension(WTX_EXPKEYS2), -1);
    EXPECT_EQ(Helper().GetDeviceCount(), 0u);
    backend->PadEvent({XiPadEvent::Kind::ButtonRelease, 12, 1, {}});
    EXPECT_TRUE(padWindow.commands.empty());
}

} // namespace
