// The tablet binding over the scripted driver: opening the context (library, queue, pressure
// range, diagnostics), the state of express keys, rings and strips as packets report them, and
// the pen packets' way to the tool manager.
#include "src/tablet/tests/TabletFixture.h"

#include "src/tablet/ResponseCurve.h"

namespace {

using TabletBinding = TabletFixture;

// The 77 is a marker: had the failed start handed a pressure range on, the tool manager would no
// longer hold it. Diagnostics are switched on here, so the silence is a rule for a machine without
// a driver and not just the effect of the flag.
TEST_F(TabletBinding, WithoutDriverNothingOpensAndNothingIsSaid)
{
    WinTabSetBackend(nullptr);
    CToolManager::Instance().SetMaxPressure(77);
    EXPECT_FALSE(Start(true));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(CToolManager::Instance().GetMaxPressure(), 77);
    EXPECT_FALSE(input->IsPressureAvailable());
}

// A queue of 200 is left alone. One of 8 is raised by asking for 128 and halving after each
// refusal, so a limit of 16 takes four requests (128, 64, 32, 16), while a limit of 1000 accepts
// the first.
TEST_F(TabletBinding, QueueIsLengthenedOnlyAsFarAsTheDriverTakes)
{
    const struct {
        int current, limit;
        std::vector<int> asked;
        int kept;
    } cases[] = {{200, 1000, {}, 200}, {8, 16, {128, 64, 32, 16}, 16}, {8, 1000, {128}, 128}};
    // Each round needs its own driver and its own input, since the list of requested sizes and the
    // opened context would otherwise carry over from the round before. The backend is set before
    // the input is made and started.
    for (const auto& c : cases) {
        driver = std::make_shared<FakeTabletBackend>();
        WinTabSetBackend(driver);
        driver->queueSize = c.current;
        driver->queueLimit = c.limit;
        input = std::make_unique<CTabletInput>();
        ASSERT_TRUE(Start());
        EXPECT_EQ(driver->queueSizesAsked, c.asked) << c.current << " " << c.limit;
        EXPECT_EQ(Helper().GetQueueSize(), c.kept);
    }
}

// The packet mask is the fixed set of pen fields joined with the mask bit of each extension the
// driver offers, here 0x8000 | 0x4000 = 0xC000. A packet mode of 0 asks for absolute values in
// every field. FindExtension returns a position in the list of extensions found, so the ring is 1
// and the strip, which this driver lacks, is -1.
TEST_F(TabletBinding, ContextAsksForPenFieldsAndMessages)
{
    driver->extensions = {{WTX_EXPKEYS2, 0x8000}, {WTX_TOUCHRING, 0x4000}};
    ASSERT_TRUE(Start());
    const LOGCONTEXTW& opened = driver->Context()->record;
    EXPECT_EQ(opened.lcPktData, 0x5E4u | 0xC000u);
    EXPECT_EQ(opened.lcOptions & CXO_MESSAGES, CXO_MESSAGES);
    EXPECT_EQ(opened.lcPktMode, 0u);
    EXPECT_EQ(Helper().FindExtension(WTX_TOUCHRING), 1);
    EXPECT_EQ(Helper().FindExtension(WTX_TOUCHSTRIP), -1);
}

// Device records come from the controls a tablet reports. Without any, the 2047 of the axis is not
// taken over, and both the helper and the tool manager work with 1024.
TEST_F(TabletBinding, TabletWithoutControlsKeepsNoRecordAndHands1024On)
{
    OneTablet(2047);
    ASSERT_TRUE(Start());
    EXPECT_EQ(Helper().GetDeviceCount(), 0u);
    EXPECT_EQ(CToolManager::Instance().GetMaxPressure(), 1024);
    EXPECT_EQ(Helper().GetPressureRange(), 1024);
}

// Only tablet 1 reports a control, yet there are two records, because a record's index is the
// tablet's number and tablet 0 has to fill its place. Each record reads its own axis, and the tool
// manager receives 2047, not the 511 of the tablet that has the control.
TEST_F(TabletBinding, RecordsReadTheirOwnTabletsAxis)
{
    driver->pressureAxes = {AXIS{0, 2047, 0, 0}, AXIS{0, 511, 0, 0}};
    driver->devices = 2;
    driver->controls = {{WTX_EXPKEYS2, 1, 0, 1, true, 0, 0}};
    ASSERT_TRUE(Start());
    ASSERT_EQ(Helper().GetDeviceCount(), 2u);
    EXPECT_EQ(Helper().GetDevice(0).pressureMaximum, 2047);
    EXPECT_EQ(Helper().GetDevice(1).pressureMaximum, 511);
    EXPECT_EQ(CToolManager::Instance().GetMaxPressure(), 2047);
}

// Each case spoils one answer of an otherwise working driver and runs twice, with diagnostics off
// and on. Start must fail and leave no context open both times; only the message depends on the
// flag. The lambdas capture nothing, which is what allows them to be held as plain function
// pointers.
TEST_F(TabletBinding, DiagnosticsNameEachFailureOnlyWhenAsked)
{
    const struct {
        void (*breakDriver)(FakeTabletBackend&);
        const char* text;
    } cases[] = {
        {[](FakeTabletBackend& d) { d.answers = false; }, "Tablet isn't installed - basic call to WTInfo() failed"},
        {[](FakeTabletBackend& d) { d.hasDefaultContext = false; }, "ERROR: WinTab failed to retrieve default context information"},
        {[](FakeTabletBackend& d) { d.opens = false; }, "ERROR: WinTab couldn't open a tablet context!"},
        {[](FakeTabletBackend& d) { d.countsDevices = false; }, "ERROR: Couldn't determine how many tablets are attached"},
    };
    for (const auto& c : cases)
        for (bool diagnostics : {false, true}) {
            driver = std::make_shared<FakeTabletBackend>();
            c.breakDriver(*driver);
            WinTabSetBackend(driver);
            input = std::make_unique<CTabletInput>();
            // The message handler appends to one list for the whole test, so the list is emptied
            // before each start; otherwise the count of one would include earlier rounds.
            messages.clear();
            EXPECT_FALSE(Start(diagnostics)) << c.text;
            EXPECT_EQ(driver->Context(), nullptr) << c.text;
            if (diagnostics) {
                ASSERT_EQ(messages.size(), 1u) << c.text;
                EXPECT_EQ(messages[0], std::string("CreateTabletContext(): ") + c.text);
            } else {
                EXPECT_TRUE(messages.empty()) << c.text;
            }
        }
    // Diagnostics also report a success: with the express key extension present, the start works
    // and says that it was found, and nothing more.
    driver = std::make_shared<FakeTabletBackend>();
    driver->extensions = {{WTX_EXPKEYS2, 0}};
    WinTabSetBackend(driver);
    input = std::make_unique<CTabletInput>();
    messages.clear();
    ASSERT_TRUE(Start(true));
    EXPECT_EQ(messages, std::vector<std::string>{"CreateTabletContext(): ExpressKeys2 Extension Found"});
}

// The delta is the old position minus the new one, so movement towards larger positions is
// negative. A difference of more than half the range is corrected by the whole range, maximum
// minus minimum: from 70 to 3 gives 67, and 67 - 71 = -4.
TEST_F(TabletBinding, TouchControlsMoveTheShortWayRound)
{
    const struct {
        int minimum, maximum, from, to, delta;
        bool changed;
    } cases[] = {
        {0, 71, 71, 4, -4, true},   // positions 70 to 3: across the end, towards larger positions
        {0, 71, 4, 71, 4, true},    // and back
        {0, 71, 11, 21, -10, true}, // plainly towards larger positions
        {0, 71, 21, 1, 0, true},    // raw 1 is position 0: no delta, like a lifted finger
        {0, 71, 21, 21, 0, false},  // no move
        {5, 5, 10, 30, 0, true},    // an empty range reports no movement
    };
    for (const auto& c : cases) {
        input = std::make_unique<CTabletInput>();
        Helper().RecordTouchRing(0, 0, 0, true, c.minimum, c.maximum);
        Helper().RecordTouchStrip(0, 0, 0, true, c.minimum, c.maximum);
        int delta = 99;
        // The first update only puts the control at its starting position, and its delta is not
        // checked. The second one, from there to the new position, is the movement under test.
        Helper().UpdateTouchRing(0, 0, 0, c.from, delta);
        EXPECT_EQ(Helper().UpdateTouchRing(0, 0, 0, c.to, delta), c.changed) << c.from << " to " << c.to;
        EXPECT_EQ(delta, c.delta) << c.from << " to " << c.to;
        Helper().UpdateTouchStrip(0, 0, 0, c.from, delta);
        Helper().UpdateTouchStrip(0, 0, 0, c.to, delta);
        EXPECT_EQ(delta, c.delta) << "strip " << c.from << " to " << c.to;
    }
}

// An update returns true only if the stored state changes, and false for a tablet, key or ring
// that was never recorded. Callers can therefore pass on every packet and act on the result alone.
TEST_F(TabletBinding, ControlUpdatesReportOnlyChanges)
{
    Helper().RecordExpressKey(0, 1, 0, true);
    // Recording mode 2 also makes room for the modes below it, which is why mode 1 can become
    // active further down. Its position is 0 before and after, so that update counts as a change
    // for the switch of mode alone.
    Helper().RecordTouchRing(0, 0, 2, true, 0, 71);
    EXPECT_TRUE(Helper().UpdateExpressKey(0, 1, true));
    EXPECT_FALSE(Helper().UpdateExpressKey(0, 1, true)) << "already pressed";
    EXPECT_FALSE(Helper().UpdateExpressKey(0, 2, true)) << "no such key";
    EXPECT_FALSE(Helper().UpdateExpressKey(3, 0, true)) << "no such tablet";
    int delta = 0;
    EXPECT_TRUE(Helper().UpdateTouchRing(0, 0, 1, 0, delta)) << "another mode becomes active";
    EXPECT_TRUE(Helper().GetDevice(0).touchRings[0].modes[1].active);
    EXPECT_FALSE(Helper().UpdateTouchRing(0, 0, 1, 0, delta));
    EXPECT_FALSE(Helper().UpdateTouchRing(0, 5, 1, 10, delta));
}

// The tablet reports no controls, so the range stays at 1024 despite the axis of 1023. Full
// pressure of 1024 goes through the curve as 1.0, comes out as 0.5 and is stored as 512, which the
// tools see as 512 / 1024 = 0.5.
TEST_F(TabletBinding, PenPacketsReachTheToolManagerThroughTheCursorsCurve)
{
    OneTablet(1023);
    ASSERT_TRUE(Start());
    input->OnTabletProximity(driver->Context(), true);
    input->GetPressureCurves()->SetCurve(1, MakeResponseCurve({{0, 0}, {1, 0.5}}).get());
    CToolManager& tools = CToolManager::Instance();
    Deliver(Pen(1, 1024));
    EXPECT_EQ(tools.GetSmoothedPressure(), 512) << "a two-point curve that is not the diagonal is applied";
    EXPECT_EQ(tools.GetPointerKind(), 1);
    EXPECT_EQ(driver->QueuedPackets(), 0u) << "the queue is flushed after each packet";
    EXPECT_DOUBLE_EQ(TabletToolPressure(), 0.5);

    Deliver(Pen(2, 0));
    Deliver(Pen(2, 300));
    EXPECT_EQ(tools.GetSmoothedPressure(), 300) << "the eraser has no curve";
    EXPECT_TRUE(input->IsEraserCursor());
    EXPECT_EQ(tools.GetPointerKind(), 2);

    // Leaving proximity changes what the tools are told, not the stored value: the tool pressure
    // becomes 1.0 while the smoothed pressure is still 300, as the check after the unreadable
    // packet shows.
    input->OnTabletProximity(driver->Context(), false);
    EXPECT_DOUBLE_EQ(TabletToolPressure(), 1.0) << "the mouse paints at full pressure";
    input->OnTabletPacket(12345, driver->Context());
    EXPECT_EQ(tools.GetSmoothedPressure(), 300) << "a packet that cannot be read is ignored";
}

// The remainder of the cursor number by three decides: 2 and 5 leave 2 and are erasers, 1 and 4
// leave 1 and are not. SetTabletCursor returns true only when the number differs from the current
// one. Cursor 5 arrives by the driver's own cursor change message, which must lead to the same
// state as a direct call.
TEST_F(TabletBinding, CursorChangesOnceAndEraserIsEveryThirdCursor)
{
    ASSERT_TRUE(Start());
    EXPECT_TRUE(input->SetTabletCursor(1));
    EXPECT_TRUE(input->SetTabletCursor(2));
    EXPECT_FALSE(input->SetTabletCursor(2));
    EXPECT_TRUE(input->IsEraserCursor());
    input->OnTabletCursorChange(driver->SendCursorChange(Pen(5, 0)), driver->Context());
    EXPECT_EQ(input->GetTabletCursor(), 5u);
    EXPECT_TRUE(input->IsEraserCursor()) << "the second pen's eraser";
    input->SetTabletCursor(4);
    EXPECT_FALSE(input->IsEraserCursor());
}

// The cursor's fields are changed after the start, and the next call already answers differently,
// so the answer is worked out when asked and not fixed when the context opens. PK_X | PK_Y lacks
// the bit for normal pressure, which is enough to turn it off.
TEST_F(TabletBinding, PressureNeedsProximityThePreferenceAndAPressureAxis)
{
    ASSERT_TRUE(Start());
    input->SetTabletCursor(1);
    EXPECT_FALSE(input->IsPressureAvailable()) << "pen away";
    input->OnTabletProximity(driver->Context(), true);
    EXPECT_TRUE(input->IsPressureAvailable());
    driver->cursorPacketData = PK_X | PK_Y;
    EXPECT_FALSE(input->IsPressureAvailable()) << "a cursor without pressure";
}

} // namespace
