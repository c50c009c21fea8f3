// The Colour tab, offscreen: typed values, the colour bar's drags and its command, and modes.
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/panels/colour/ColourPropertiesDlg.h"
#include "src/panels/colour/ColourSwatchWnd.h"
#include "src/settings/Preferences.h"

#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Registered while the globals are initialised, before the tests run. GoogleTest takes ownership
// of the environment, so nothing here deletes it.
const auto* const kColourTabEnvironment = ::testing::AddGlobalTestEnvironment(new QtTestApp);

// Each test gets a new tab, shown in RGB mode with foreground (200, 100, 50) and a white
// background; the expected numbers below start from these.
struct ColourTabTest : ::testing::Test {
    CColourPropertiesDlg tab;
    ColourTabTest()
    {
        tab.resize(250, 200);
        tab.show();
        tab.SetMode(CColourTabModel::kRGB);
        tab.ShowColours(RGB(200, 100, 50), RGB(255, 255, 255));
    }
    // Finds a row's edit by its control id. It throws when there is none, so a missing control
    // ends the test with a message instead of a null access.
    CEdit& Edit(int row)
    {
        for (CEdit* edit : tab.findChildren<CEdit*>())
            if (edit->GetDlgCtrlID() == CColourPropertiesDlg::kEditIds[row]) return *edit;
        throw std::runtime_error("no such edit");
    }
};

TEST_F(ColourTabTest, TypedValuesAreClampedAndMakeTheForeground)
{
    // Only red is typed, so green and blue must keep 100 and 50. The text, the foreground and the
    // well are checked separately, as each could miss the update.
    Edit(0).setText("300");
    EXPECT_EQ(Edit(0).GetWindowText(), "255");
    EXPECT_EQ(tab.GetForeground(), RGB(255, 100, 50));
    EXPECT_EQ(tab.GetWell(true).GetColour(), RGB(255, 100, 50));
    EXPECT_EQ(tab.GetBackground(), RGB(255, 255, 255));
}

TEST_F(ColourTabTest, ShowingCmykKeepsTheColourAndMasksShowGrey)
{
    tab.SetMode(CColourTabModel::kCMYK);
    EXPECT_EQ(Edit(1).GetWindowText(), "39");
    EXPECT_EQ(tab.GetForeground(), RGB(200, 100, 50));
    EXPECT_EQ(tab.GetChannelModel(), 1);
    // isVisibleTo asks whether the edit would show if the tab did, so the answer does not depend
    // on the tab's own visibility.
    EXPECT_TRUE(Edit(3).isVisibleTo(&tab));
    tab.SetColourModel(CColourTabModel::kGreyscale);
    EXPECT_FALSE(Edit(1).isVisibleTo(&tab));
    EXPECT_EQ(tab.GetChannelModel(), 3);
}

TEST_F(ColourTabTest, ARightDragOnTheBarEditsTheBackgroundAndItsReleaseSetsIt)
{
    CColourSwatchWnd& bar = tab.GetBar();
    bar.SetKind(CColourSwatchWnd::kRgbBar);
    const int bottom = bar.height() - 1;
    // The top row has lightness 1 and the bottom row 0, so they are white and black at any hue.
    EXPECT_EQ(bar.ColourAt(QPoint(bar.width() / 3, 0)), RGB(255, 255, 255));
    EXPECT_EQ(bar.ColourAt(QPoint(bar.width() / 3, bottom)), RGB(0, 0, 0));
    // The point is clamped to column 0. Halfway down, the lightness is near 0.5, which gives an
    // almost full red with green and blue equal.
    const COLORREF left = bar.ColourAt(QPoint(-5, bar.height() / 2));
    EXPECT_EQ(GetGValue(left), GetBValue(left)) << "a point left of the bar reads hue 0, red";
    EXPECT_GT(GetRValue(left), GetGValue(left) + 200);

    const QPoint point(bar.width() / 3, bar.height() / 2);
    const COLORREF picked = bar.ColourAt(point);
    QTest::mousePress(&bar, Qt::RightButton, {}, point);
    // The press alone must already change the tab's background, through the message to the parent,
    // before any command runs.
    EXPECT_EQ(tab.GetBackground(), picked);
    EXPECT_EQ(tab.GetForeground(), RGB(200, 100, 50));
    // Puts black into the preference first, so the check after the release passes only if the
    // release itself stored the picked colour.
    GetPreferences().SetBackColour(0, -1);
    QTest::mouseRelease(&bar, Qt::RightButton, {}, point);
    EXPECT_EQ(GetPreferences().GetBackColour(-1), picked);
}

TEST_F(ColourTabTest, EveryBarShowsAtEachPixelTheColourAClickThereWouldPick)
{
    CColourSwatchWnd& bar = tab.GetBar();
    // Red and blue rise between these colours while green falls, so the blend is checked in both
    // directions.
    bar.SetColours(RGB(10, 200, 30), RGB(250, 0, 90));
    for (const int kind : {CColourSwatchWnd::kRgbBar, CColourSwatchWnd::kGreyscaleBar, CColourSwatchWnd::kForegroundBackgroundBar}) {
        bar.SetKind(kind);
        const QImage shown = bar.grab().toImage();
        const int w = bar.width(), h = bar.height();
        // The points stay at least one pixel inside the bar, because the outermost ring shows the
        // sunken edge instead of a colour.
        for (const QPoint p : {QPoint(1, 1), QPoint(w / 3, h / 2), QPoint(w - 2, h - 2), QPoint(w / 2, 1), QPoint(w - 2, h / 3)}) {
            const COLORREF picked = bar.ColourAt(p);
            // A QRgb pixel holds red in the higher byte and a COLORREF in the lowest, so the
            // picked colour is reordered before comparing; the mask drops alpha.
            EXPECT_EQ(shown.pixel(p) & 0xFFFFFF, (GetRValue(picked) << 16) | (GetGValue(picked) << 8) | GetBValue(picked))
                << "kind " << kind << " at " << p.x() << "," << p.y();
        }
    }
}

} // namespace
