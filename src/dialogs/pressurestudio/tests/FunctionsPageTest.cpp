// The tablet pages of the pressure dialog and its pressure bar: the pictures of keys, rings
// and strips following the tablet, the lists' ids and what choosing in them assigns, and the
// bar's fill.
#include "src/dialogs/pressurestudio/tests/PressureStudioFixture.h"

#include "src/tablet/TabletFunctionTables.h"

#include <QImage>
#include <QTabBar>

namespace {

// Checks the function pages and the pressure bar by grabbing them as images and comparing single
// pixels, and checks the lists by the commands they leave in the tablet map. Ring, Strip and Key
// build packets that PadControl sends through the tablet input to the open dialog. The scripted
// driver must be filled in before a CTabletInput is created and started on it, so tests that
// change the driver's controls replace the input. Work on the dialog happens in Run's callback,
// while checks of what OK stored come after Run.
constexpr QRgb kPointer = CTabletControl::kPointerColour;

bool IsPointer(const QImage& image, int x, int y)
{
    // The mask drops the alpha byte of the grabbed pixel, which the colour constant does not
    // carry.
    return (image.pixel(x, y) & 0xFFFFFF) == kPointer;
}

// The first control of the type on the page.
template <class Control>
const Control* First(const CPressureFunctionsWnd& page)
{
    // Controls are searched in the page's order, so asking for a key gives the first key; the
    // answer is null when the page has none of the type.
    for (const auto& control : page.GetControls())
        if (const auto* found = dynamic_cast<const Control*>(control.get())) return found;
    return nullptr;
}

// A finger on ring 0 at the raw position (0: lifted) in the mode.
PACKETEXT Ring(DWORD raw, BYTE mode = 0)
{
    PACKETEXT packet;
    packet.pkExpKeys.nControl = 200; // no such key
    // One packet carries a key, a ring and a strip report together, so the two parts not meant
    // have to name a control that does not exist. Otherwise they would count as reports too.
    packet.pkTouchStrip.nControl = 200;
    packet.pkTouchRing.nMode = mode;
    packet.pkTouchRing.nPosition = raw;
    return packet;
}

// As for the ring, 0 means lifted and a touch is sent as the position plus 1: 64 stands for
// position 63, the end of this strip's range.
PACKETEXT Strip(DWORD raw)
{
    PACKETEXT packet;
    packet.pkExpKeys.nControl = 200;
    packet.pkTouchRing.nControl = 200;
    packet.pkTouchStrip.nPosition = raw;
    return packet;
}

// Ring and strip are set aside with the number 200, so only the key's state reaches a control.
PACKETEXT Key(BYTE control, bool pressed)
{
    PACKETEXT packet;
    packet.pkTouchRing.nControl = 200;
    packet.pkTouchStrip.nControl = 200;
    packet.pkExpKeys.nControl = control;
    packet.pkExpKeys.nState = pressed ? 1 : 0;
    return packet;
}

struct FunctionsPage : PressureStudio {
    FunctionsPage()
    {
        // Each entry names the kind, the tablet, the control's number and its number of modes, and
        // ends with its range. Four keys, four ring modes and two strip modes make ten lists.
        driver->controls = {{WTX_EXPKEYS2, 0, 0, 1, true, 0, 0},   {WTX_EXPKEYS2, 0, 1, 1, true, 0, 0},
                            {WTX_EXPKEYS2, 0, 2, 1, true, 0, 0},   {WTX_EXPKEYS2, 0, 3, 1, true, 0, 0},
                            {WTX_TOUCHRING, 0, 0, 4, true, 0, 72}, {WTX_TOUCHSTRIP, 0, 0, 2, true, 0, 63}};
        // The base fixture has already started an input on the driver as it was before; a new one
        // is needed to take in these controls.
        input = std::make_unique<CTabletInput>();
        input->Start(nullptr, false);
    }
    // Chooses the row in the list as the user does.
    static void Choose(CComboBox& list, int row)
    {
        list.setCurrentIndex(row);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
        // test sends it itself.
        emit list.activated(row);
    }
};

TEST_F(FunctionsPage, RingsAndStripsDrawWhereTheFingerIs)
{
    Run(
        [&](CPressureStudioDlg& dialog) {
            // One tab holds the test pad and one the single tablet's functions. A failed ASSERT
            // leaves just this callback; Run still sends the closing command.
            ASSERT_EQ(dialog.GetTabs()->count(), 2);
            EXPECT_EQ(dialog.GetTabs()->tabText(1), "Functions");
            dialog.GetTabs()->setCurrentIndex(1);
            CPressureFunctionsWnd& page = dialog.GetFunctionsPage();
            EXPECT_TRUE(page.isVisible());
            EXPECT_FALSE(dialog.GetTestPad().isVisible());
            EXPECT_FALSE(dialog.GetDlgItem(CPressureStudioDlg::IDC_SOFT_STROKES)->GetWidget()->isVisible());
            EXPECT_TRUE(dialog.GetProfileView().isVisible()) << "the properties stay";

            const auto* ring = First<CTabletControlTouchRing>(page);
            const auto* strip = First<CTabletControlTouchStrip>(page);
            ASSERT_TRUE(ring && strip);
            // The pointer runs along the horizontal line through this point when it points left or
            // right, so samples 30 pixels to either side tell the two apart.
            const QPoint centre(ring->GetBounds().left + 48, ring->GetBounds().top + 48);
            EXPECT_FALSE(IsPointer(page.grab().toImage(), centre.x() - 30, centre.y())) << "untouched: no pointer";

            PadControl(Ring(1)); // the minimum
            QImage drawn = page.grab().toImage();
            EXPECT_TRUE(IsPointer(drawn, centre.x() - 30, centre.y())) << "the minimum points left";
            EXPECT_FALSE(IsPointer(drawn, centre.x() + 30, centre.y()));
            // Raw 37 is position 36, half of the range 0 to 72, and so half a turn from the
            // minimum on the left.
            PadControl(Ring(37)); // position 36 of 72
            drawn = page.grab().toImage();
            EXPECT_TRUE(IsPointer(drawn, centre.x() + 30, centre.y())) << "mid-range points right";
            EXPECT_FALSE(IsPointer(drawn, centre.x() - 30, centre.y()));
            // At 10 pixels the sample lies inside the gap around the centre, while 30 lies on the
            // line.
            EXPECT_FALSE(IsPointer(drawn, centre.x() + 10, centre.y())) << "the pointer starts 15 pixels out";

            PadControl(Strip(64)); // the maximum
            drawn = page.grab().toImage();
            const CRect picture = strip->GetBounds();
            const int bottomOfShrunk = int(picture.top) + 86 - 3;
            EXPECT_TRUE(IsPointer(drawn, int(picture.left) + 12, bottomOfShrunk)) << "on the shrunk picture's bottom edge";
            // The marker is 3 pixels thick, so 4 pixels higher is clear of it.
            EXPECT_FALSE(IsPointer(drawn, int(picture.left) + 12, bottomOfShrunk - 4));
            PadControl(Strip(0));
            EXPECT_FALSE(IsPointer(page.grab().toImage(), int(picture.left) + 12, bottomOfShrunk)) << "lifted";

            const CRect key = First<CTabletControlExpKey>(page)->GetBounds();
            // The unpressed colour is read from the page itself, so the check does not depend on
            // what the key's picture looks like.
            const QRgb normal = page.grab().toImage().pixel(int(key.left) + 10, int(key.top) + 8);
            PadControl(Key(0, true));
            EXPECT_NE(page.grab().toImage().pixel(int(key.left) + 10, int(key.top) + 8), normal) << "a pressed key lights";
        },
        IDCANCEL);
}

TEST_F(FunctionsPage, ListsAreNumberedInOrderAndAssignAtOnce)
{
    const TabletControlTouchMap touches;
    // The row is looked up by command rather than written as a number. It must be above 0, because
    // row 0 is Tablet Default and choosing that would assign no command.
    const int zoomRow = touches.Find(11842);
    ASSERT_GT(zoomRow, 0);
    Run(
        [&](CPressureStudioDlg& dialog) {
            dialog.GetTabs()->setCurrentIndex(1);
            CPressureFunctionsWnd& page = dialog.GetFunctionsPage();
            const QImage drawn = page.grab().toImage();
            EXPECT_EQ(drawn.pixel(20, 20) & 0xFFFFFF, CPressureFunctionsWnd::kHeadingLineColour) << "the ExpressKeys heading";
            // Ids run on through the controls: 18000 to 18003 for the keys, 18004 to 18007 for the
            // ring's modes, 18008 and 18009 for the strip's.
            for (UINT id = 18000; id <= 18003; ++id) {
                ASSERT_NE(page.FindList(id), nullptr);
                EXPECT_EQ(page.FindList(id)->parentWidget(), &page);
            }
            const auto* ring = First<CTabletControlTouchRing>(page);
            ASSERT_EQ(ring->GetRows().size(), 4u);
            // Lists are placed one pixel below the top of their row, hence the 1.
            EXPECT_EQ(page.FindList(18004)->geometry().top(), ring->GetRows()[0].GetRow().top + 1) << "the ring's first mode";
            EXPECT_EQ(page.FindList(18007)->geometry().top(), ring->GetRows()[3].GetRow().top + 1);
            EXPECT_EQ(page.FindList(18010), nullptr) << "two strip modes end at 18009";
            EXPECT_EQ(page.FindList(18000)->GetLBText(0), "Tablet Default");
            EXPECT_EQ(page.FindList(18000)->GetCurSel(), TabletControlExpressKeyMap().Find(11822)) << "the default map's first key";

            // Opening the dialog may have made calls of its own; clearing them means that those
            // found below come from the two choices.
            driver->propertyCalls.clear();
            // 18006 is 18004 + 2, the ring's mode with index 2, and 18001 is the key with index 1.
            // The lookups after Run use the same indices.
            Choose(*page.FindList(18006), zoomRow);
            Choose(*page.FindList(18001), 0);
            EXPECT_FALSE(driver->propertyCalls.empty()) << "the tablet was set up again at once";
        },
        IDOK);
    TabletCommand zoom;
    // This asks the running input's map, which the choice changed directly.
    ASSERT_TRUE(input->GetTabletHelper().GetTabletMap().FindCommand(0, WTX_TOUCHRING, 0, 2, zoom)) << "the ring's third mode";
    EXPECT_EQ(zoom.Command, 11842u);
    EXPECT_EQ(zoom.Type, TabletCommand::kTouchRing);
    // A fresh mapper knows only what it loads from the settings, so it shows that the map was
    // written and not just changed in memory.
    CTabletMapper stored;
    stored.LoadDefaultConfiguration();
    TabletCommand key;
    ASSERT_TRUE(stored.FindCommand(0, WTX_EXPKEYS2, 1, 0, key)) << "OK stored the map";
    EXPECT_EQ(key.Command, TabletCommand::kNoCommand) << "Tablet Default";
    ASSERT_TRUE(stored.FindCommand(0, WTX_TOUCHRING, 0, 2, zoom));
    EXPECT_EQ(zoom.Command, 11842u);
}

TEST_F(FunctionsPage, SeveralTabletsGetNumberedPages)
{
    driver->devices = 2;
    // The second field is the tablet, counted from 0, while the tab's title counts from 1: tablet
    // 1 appears as "Tablet 2".
    driver->controls.push_back({WTX_EXPKEYS2, 1, 0, 1, true, 0, 0});
    input = std::make_unique<CTabletInput>();
    input->Start(nullptr, false);
    Run(
        [&](CPressureStudioDlg& dialog) {
            ASSERT_EQ(dialog.GetTabs()->count(), 3);
            EXPECT_EQ(dialog.GetTabs()->tabText(2), "Functions (Tablet 2)");
            dialog.GetTabs()->setCurrentIndex(2);
            EXPECT_EQ(dialog.GetFunctionsPage().GetTablet(), 1u);
            ASSERT_EQ(dialog.GetFunctionsPage().GetControls().size(), 1u) << "one key, in a single column";
            const CRect key = dialog.GetFunctionsPage().GetControls().front()->GetBounds();
            // A key wider than half the page cannot be sharing the width with a second column.
            EXPECT_GT(key.Width(), dialog.GetFunctionsPage().width() / 2);
            dialog.GetTabs()->setCurrentIndex(0);
            EXPECT_TRUE(dialog.GetTestPad().isVisible());
            EXPECT_FALSE(dialog.GetFunctionsPage().isVisible());
        },
        IDCANCEL);
}

TEST(TabletControlDisplay, ARingWithAnotherModeCountKeepsItsRowsAndAnEmptyRangeHasNoPointer)
{
    QWidget page; // outlives the controls' lists
    CTabletControlTouchRing ring;
    ring.Init(0, QImage(96, 96, QImage::Format_ARGB32), QImage(96, 96, QImage::Format_ARGB32));
    for (int mode = 0; mode < 4; ++mode) {
        CTabletFunction row;
        row.SetIndex(mode);
        // Row 1 starts as the active one, while the tablet below reports mode 0. The two differ so
        // that it shows whether the flags were taken over.
        row.SetActive(mode == 1);
        ring.AddFunction(row);
    }
    ring.Layout(CRect(0, 0, 300, 200));
    TabletDeviceState tablet;
    tablet.touchRings.resize(1);
    tablet.touchRings[0].modes.resize(3);
    tablet.touchRings[0].modes[0].active = true;
    tablet.touchRings[0].touching = true;
    tablet.touchRings[0].lastPosition = 5;
    EXPECT_TRUE(ring.UpdateState(tablet)) << "touching and position changed";
    EXPECT_TRUE(ring.GetRows()[1].IsActive()) << "three modes against four rows: the rows keep their flags";
    EXPECT_FALSE(ring.GetRows()[0].IsActive());
    // The same state a second time brings no change to report.
    EXPECT_FALSE(ring.UpdateState(tablet));
    tablet.touchRings[0].modes.resize(4);
    // With four modes against four rows the flags are taken over, yet the answer is still false.
    // False therefore does not mean that the rows stayed as they were.
    EXPECT_FALSE(ring.UpdateState(tablet)) << "a change of mode alone";
    EXPECT_TRUE(ring.GetRows()[0].IsActive());
    CPoint from, to;
    // With equal ends there is no span to turn a position into an angle.
    ring.SetRange(7, 7);
    EXPECT_FALSE(ring.GetPointer(from, to)) << "an empty range points nowhere";
    EXPECT_FALSE(CTabletControlTouchRing().UpdateState(TabletDeviceState())) << "no such ring";

    CTabletControlExpKey key;
    EXPECT_EQ(key.Layout(CRect(5, 10, 100, 50)), CRect(5, 10, 100, 10)) << "no row: zero height";
    key.AddFunction(CTabletFunction());
    key.Layout(CRect(5, 10, 200, 50));
    // The page is the list's parent and is declared before the key, so the key and its list go
    // first.
    key.CreateFunctionCombo(18000, &page, 99999);
    EXPECT_EQ(key.GetCombo()->GetCurSel(), 0) << "a command in neither table shows Tablet Default";
    // The layout from x 5 to 200 is 195 wide; the list starts 64 further in and 1 pixel lower.
    EXPECT_EQ(key.GetCombo()->geometry(), QRect(5 + 64, 11, 195 - 64, 20));
}

TEST_F(PressureStudio, PressureBarFillsWithThePenAndGreysWithoutPressure)
{
    // With a range of 0 to 1000 the pressures sent below read as fractions: 500 is a half and 250
    // a quarter.
    driver->pressureAxes = {AXIS{0, 1000, 0, 0}};
    driver->controls = {{WTX_EXPKEYS2, 0, 0, 1, true, 0, 0}};
    input = std::make_unique<CTabletInput>();
    input->Start(nullptr, false);
    Run(
        [&](CPressureStudioDlg& dialog) {
            CPressureBarWnd& bar = dialog.GetPressureBar();
            Pen(1, 500);
            QImage drawn = bar.grab().toImage();
            // Two pixels go to the frame, one at each side, which is why the samples start from 1.
            const int y = drawn.height() / 2, inside = drawn.width() - 2;
            EXPECT_EQ(drawn.pixel(1 + inside / 4, y) & 0xFFFFFF, CPressureBarWnd::kBarColour);
            EXPECT_EQ(drawn.pixel(1 + inside * 3 / 4, y) & 0xFFFFFF, 0xFFFFFFu) << "half the range fills half";
            EXPECT_TRUE(dialog.GetDlgItem(CPressureStudioDlg::IDC_PRESSURE_LABEL)->GetWidget()->isEnabled());
            Pen(0, 250); // the puck reports no pressure
            drawn = bar.grab().toImage();
            EXPECT_EQ(drawn.pixel(0, y) & 0xFFFFFF, CPressureBarWnd::kGreyFrameColour);
            // A quarter is filled, so the sample at an eighth lies in the bar and the one at a
            // half lies beyond it, both in their grey colours.
            EXPECT_EQ(drawn.pixel(1 + inside / 8, y) & 0xFFFFFF, CPressureBarWnd::kGreyBarColour);
            EXPECT_EQ(drawn.pixel(1 + inside / 2, y) & 0xFFFFFF, CPressureBarWnd::kGreyInsideColour);
            EXPECT_FALSE(dialog.GetDlgItem(CPressureStudioDlg::IDC_PRESSURE_LABEL)->GetWidget()->isEnabled());
            EXPECT_FALSE(dialog.GetDlgItem(CPressureStudioDlg::IDC_PRESSURE)->GetWidget()->isEnabled());
        },
        IDCANCEL);
}

} // namespace
