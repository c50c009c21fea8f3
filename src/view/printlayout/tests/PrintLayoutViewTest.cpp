/*
 * Drives the print layout view as a user would and checks the layout, the drawn pixels and the
 * view's controls. A fixture shows a page with two overlapping pictures; its helpers turn page
 * points into view pixels, so that clicks, drags and colour samples can be written in page units.
 * Changes made directly to the layout or the preferences reach the view through NotifyViews, which
 * tests call before they look again. The printing tests at the end build their own view, replace
 * the print sheet through a global hook and watch messages and progress.
 */
#include "src/view/printlayout/PrintLayoutView.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/print/SystemPrinters.h"
#include "src/print/KPrintInfo.h"
#include "src/settings/Preferences.h"
#include "src/view/printlayout/PrintLayoutHooks.h"
#include "src/print/LayoutGeometry.h"
#include "src/view/printlayout/InfoWnd.h"
#include "src/view/printlayout/PrintSelectTool.h"
#include "src/view/printlayout/tests/PrintLayoutTestDocs.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/units/UnitFormat.h"
#include "src/util/units/UnitTable.h"

#include <QApplication>
#include <QLabel>
#include <QPageLayout>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

constexpr DWORD kRedPixel = 0xFF0000FF, kBluePixel = 0xFFFF0000; // 0xAABBGGRR

// A print layout of a red and a blue picture on a letter page, overlapping, in a shown view.
class PrintLayoutViewTest : public testing::Test {
protected:
    // The red picture covers x 1440 to 7200 and y 1440 to 5280, the blue one x 5760 to 10080 and y
    // 4320 to 8640, so they overlap from (5760, 4320) to (7200, 5280). Both frames keep their
    // picture's proportions: 5760 x 3840 is 3 to 2 like 300 x 200. The sample points in the tests
    // depend on these numbers.
    void SetUp() override
    {
        red = PrintLayoutTestDocs::SolidDoc(CSize(300, 200), kRedPixel);
        blue = PrintLayoutTestDocs::SolidDoc(CSize(200, 200), kBluePixel);
        layout.m_mode = CPrintLayoutDoc::PrintLayout;
        layout.SetPageSize(CSize(12240, 15840));
        CLayoutSpread* spread = layout.AddSpread();
        first = spread->Add(std::make_unique<CLayoutPicture>(red.get()));
        first->PlaceImage(CRect(1440, 1440, 7200, 5280));
        first->Refit();
        second = spread->Add(std::make_unique<CLayoutPicture>(blue.get()));
        second->PlaceImage(CRect(5760, 4320, 10080, 8640));
        second->Refit();
        view.resize(600, 760);
        view.show();
        view.SetLayoutDocument(&layout);
    }

    // A page point in view pixels.
    QPoint ViewPoint(CPoint page) const
    {
        // The transform is asked for at each call, so the result follows the current zoom and
        // scroll position, and the point is rounded to a whole pixel.
        O2DDblPoint at(page);
        view.GetPageToViewTransform(0).ApplyTo(at);
        const CPoint p = at.Round();
        return QPoint(p.x, p.y);
    }
    // Renders the whole view anew at each call, so it shows the state after the latest change.
    QColor DrawnAt(CPoint page) { return view.grab().toImage().pixelColor(ViewPoint(page)); }
    void Click(CPoint page, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(&view, Qt::LeftButton, keys, ViewPoint(page));
    }
    // Presses at a page point, moves by the page offset in steps, releases.
    void Drag(CPoint from, CSize by, Qt::KeyboardModifiers keys = {})
    {
        // Both ends are converted before the press, so nothing that happens during the drag can
        // shift the target. The move is split in two because the tool treats moves before a drag
        // began apart from those that track it.
        const QPoint start = ViewPoint(from), end = ViewPoint(from + by);
        QTest::mousePress(&view, Qt::LeftButton, keys, start);
        QTest::mouseMove(&view, (start + end) / 2);
        QTest::mouseMove(&view, end);
        QTest::mouseRelease(&view, Qt::LeftButton, keys, end);
    }
    // Units of the page a view pixel stands for.
    double UnitsPerPixel() const { return view.GetViewToDocTransform().GetM11(); }

    // Members are destroyed in reverse order: the view goes first, then the layout it shows, then
    // the documents its pictures point to.
    std::unique_ptr<CTavrinDoc> red, blue;
    CPrintLayoutDoc layout;
    CLayoutPicture* first = nullptr;
    CLayoutPicture* second = nullptr;
    CPrintLayoutView view{nullptr};
};

TEST_F(PrintLayoutViewTest, PagesAndPicturesAreDrawn)
{
    const QImage drawn = view.grab().toImage();
    EXPECT_EQ(drawn.pixelColor(ViewPoint(CPoint(3000, 2000))), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(ViewPoint(CPoint(9000, 7500))), QColor(Qt::blue));
    EXPECT_EQ(drawn.pixelColor(ViewPoint(CPoint(600, 14000))), QColor(Qt::white)); // the page
    EXPECT_EQ(drawn.pixelColor(ViewPoint(CPoint(12240 + 40, 8000))), QColor(Qt::black)); // its shadow
    EXPECT_EQ(drawn.pixelColor(2, 2), QColor(0x9F, 0x9F, 0x9F)); // the ground
    // The later picture lies over the earlier one where they overlap.
    EXPECT_EQ(drawn.pixelColor(ViewPoint(CPoint(6500, 4600))), QColor(Qt::blue));
}

TEST_F(PrintLayoutViewTest, CropMarksContinueEachPicturesEdgesWhenTheLayoutAsksForThem)
{
    const CRect frame = first->GetPageFrame();
    // Dark pixels along the frame's left edge continued upwards, from 1/16 to 1/4 inch out.
    const auto darkAboveTheCorner = [&] {
        const QImage drawn = view.grab().toImage();
        int dark = 0;
        // The samples run from 340 to 110 units above the corner, just inside the band from 360 to
        // 90, and there are 24 of them. Each takes the darkest of three neighbouring pixels, since
        // rounding may put a thin line one pixel to the side.
        for (int y = frame.top - 340; y <= frame.top - 110; y += 10) {
            const QPoint at = ViewPoint(CPoint(frame.left, y));
            dark += std::min({drawn.pixelColor(at - QPoint(1, 0)).lightness(), drawn.pixelColor(at).lightness(),
                              drawn.pixelColor(at + QPoint(1, 0)).lightness()}) < 100;
        }
        return dark;
    };
    EXPECT_EQ(darkAboveTheCorner(), 0);
    layout.m_cropMarksPerImage = true;
    // The notification makes the view take up the changed flag before the next grab.
    layout.NotifyViews(CPrintLayoutDoc::HintSettings);
    EXPECT_GT(darkAboveTheCorner(), 5);
    // 60 units out on both axes lies within the gap of 90 units between the corner and the start
    // of the marks.
    EXPECT_EQ(DrawnAt(CPoint(frame.left - 60, frame.top - 60)), QColor(Qt::white)) << "the corner stays clear";
}

TEST_F(PrintLayoutViewTest, LengthsShowInTheUnitOfPrintLayoutsAtEveryRefresh)
{
    CPreferences& preferences = GetPreferences();
    const int kept = preferences.GetMIPUnits();
    // Starts from a different scale, so that the 1440 found below can only come from the view's
    // refresh.
    SetUnitsPerInch(96);
    struct Case {
        int unit;
        const char* inch;
    };
    // One inch is 2.54, 1 or 72 depending on the unit, which identifies 0 as centimetres, 1 as
    // inches and 3 as points.
    for (const Case c : {Case{0, "2.54"}, Case{1, "1"}, Case{3, "72"}}) {
        preferences.SetMIPUnits(c.unit);
        layout.NotifyViews(CPrintLayoutDoc::HintUnits);
        EXPECT_EQ(GetCurrentUnit(), c.unit);
        EXPECT_EQ(GetSecondaryUnit(), c.unit);
        EXPECT_EQ(GetUnitsPerInch(), 1440.0);
        // A search from the end limited to position 0 is a test for a prefix, so whatever follows
        // the number, such as a unit name, does not matter.
        EXPECT_EQ(FormatUnitValue(1440, kCurrentUnit, 2, 0).rfind(c.inch, 0), 0u) << FormatUnitValue(1440, kCurrentUnit, 2, 0);
    }
    preferences.SetMIPUnits(kept);
}

TEST_F(PrintLayoutViewTest, TheSnapGridShowsAtItsCrossingsWhenThePreferencesSaySo)
{
    CPreferences& preferences = GetPreferences();
    // The crossing at (10800, 12960) is on the page but outside both pictures, so it is white
    // until the grid is drawn.
    const CPoint crossing(720 * 15, 720 * 18);
    O2DDblPoint at(crossing);
    view.GetPageToViewTransform(0).ApplyTo(at);
    // Rounds down rather than to the nearest, unlike ViewPoint, to get the pixel that contains the
    // crossing.
    const QPoint pixel(int(std::floor(at.x)), int(std::floor(at.y)));
    EXPECT_EQ(view.grab().toImage().pixelColor(pixel), QColor(Qt::white));
    preferences.SetMIPShowGrid(true);
    preferences.SetMIPSnapGridColour(0x0000FF); // red
    preferences.SetMIPSnapGridSpacingX(720);
    preferences.SetMIPSnapGridSpacingY(720);
    // The preferences are set first and announced afterwards; the view picks up the grid with this
    // notification.
    layout.NotifyViews(CPrintLayoutDoc::HintViewOptions);
    EXPECT_EQ(view.grab().toImage().pixelColor(pixel), QColor(Qt::red));
    preferences.SetMIPShowGrid(false);
    layout.NotifyViews(CPrintLayoutDoc::HintViewOptions);
    EXPECT_EQ(view.grab().toImage().pixelColor(pixel), QColor(Qt::white));
}

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    // Watches the widget from outside, so the view needs no counter of its own.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        // Returning false passes the event on, so the widget still paints.
        return false;
    }
};

TEST_F(PrintLayoutViewTest, AddedImagesRepaintOnlyWhereImagesAreShown)
{
    // Paints still pending from showing the view are handled here, before a counter exists, so
    // they are not counted.
    QApplication::processEvents();
    for (const DWORD mode : {CPrintLayoutDoc::PrintLayout, CPrintLayoutDoc::ContactSheet}) {
        layout.m_mode = mode;
        PaintCounter counter(view);
        layout.NotifyViews(CPrintLayoutDoc::HintImagesAdded);
        // Qt delivers updates later through the event loop, so the count means something only
        // after this call.
        QApplication::processEvents();
        // The hint must cause a repaint in a contact sheet and none in a print layout; the
        // comparison checks both directions.
        EXPECT_EQ(counter.paints > 0, mode == CPrintLayoutDoc::ContactSheet) << mode;
    }
}

TEST_F(PrintLayoutViewTest, TheInformationBarPagesThroughSheetsOnly)
{
    CRect insets;
    view.GetViewInsets(insets);
    EXPECT_TRUE(view.GetInfoBar().isHidden());
    EXPECT_EQ(insets.bottom, 0);
    EXPECT_FALSE(view.GetInfoBar().GetPreviousButton()->isEnabled()); // one page: neither way
    EXPECT_FALSE(view.GetInfoBar().GetNextButton()->isEnabled());

    std::vector<std::unique_ptr<CTavrinDoc>> docs;
    // Thirteen images are one more than a sheet of twelve holds, which gives the two pages the bar
    // has to move between.
    for (int i = 0; i < 13; ++i) {
        docs.push_back(PrintLayoutTestDocs::SolidDoc(CSize(10, 10), kRedPixel));
        layout.AddImage(docs.back().get(), false);
    }
    layout.m_mode = CPrintLayoutDoc::ContactSheet;
    layout.NotifyViews(CPrintLayoutDoc::HintSettings);
    view.GetViewInsets(insets);
    EXPECT_FALSE(view.GetInfoBar().isHidden());
    // The view gives up the bar's height at its bottom only while the bar is shown; the inset was
    // 0 before.
    EXPECT_EQ(insets.bottom, CInfoWnd::kHeight);
    CInfoWnd& bar = view.GetInfoBar();
    EXPECT_EQ(bar.GetText()->text(), "Page 1 of 2");
    EXPECT_FALSE(bar.GetPreviousButton()->isEnabled());
    EXPECT_TRUE(bar.GetNextButton()->isEnabled());
    QTest::mouseClick(bar.GetNextButton(), Qt::LeftButton);
    // The stored page counts from 0 and the text from 1, so page 1 reads "Page 2 of 2".
    EXPECT_EQ(layout.m_currentPage, 1);
    EXPECT_EQ(bar.GetText()->text(), "Page 2 of 2");
    EXPECT_FALSE(bar.GetNextButton()->isEnabled());
    // Page 2 shows image 12 in its first cell.
    EXPECT_EQ(DrawnAt(layout.GetCellRect(0).CenterPoint()), QColor(Qt::red));
    // Image 12 is the last one, counting from 0, so the second cell of this page stays empty.
    EXPECT_EQ(DrawnAt(layout.GetCellRect(1).CenterPoint()), QColor(Qt::white));
}

TEST_F(PrintLayoutViewTest, AClickSelectsAndADragMoves)
{
    const CRect before = first->GetPageFrame();
    Click(CPoint(2000, 2000));
    EXPECT_EQ(view.GetSelectedPicture(), first);
    EXPECT_EQ(first->GetPageFrame(), before); // a click does not move
    // The point is in the overlap, where blue is drawn on top, yet the selected picture is the red
    // one.
    Click(CPoint(6500, 4600)); // where both lie: the earlier one
    EXPECT_EQ(view.GetSelectedPicture(), first);
    Click(CPoint(11000, 12000)); // nothing there
    EXPECT_EQ(view.GetSelectedPicture(), nullptr);

    // Nothing is selected at this moment, so the press has to select the picture as well as start
    // the move.
    Drag(CPoint(2000, 2000), CSize(1440, 720));
    const CRect after = first->GetPageFrame();
    const double slack = UnitsPerPixel();
    EXPECT_NEAR(after.left - before.left, 1440, slack);
    EXPECT_NEAR(after.top - before.top, 720, slack);
    EXPECT_EQ(after.Size(), before.Size());
    // The frame's corner moved from (1440, 1440) to about (2880, 2160). A point 200 units inside
    // the new corner is red, and the one inside the old corner is bare page again.
    EXPECT_EQ(DrawnAt(CPoint(after.left + 200, after.top + 200)), QColor(Qt::red));
    EXPECT_EQ(DrawnAt(CPoint(before.left + 200, before.top + 200)), QColor(Qt::white));
}

TEST_F(PrintLayoutViewTest, HandlesResizeByTheirRules)
{
    struct Case {
        int handle;
        Qt::KeyboardModifiers keys;
        CSize drag;
        bool keepsRatio, square, widthKept;
    };
    // Handles count clockwise from the top left, so 4 is the bottom right and 1 the top centre.
    // Handle 4 keeps the proportions, Shift frees them and Ctrl makes a square. Freed, a drag of
    // (1440, 360) gives 7200 x 4200, or 1.71 instead of 1.5. Handle 1 changes only the height, so
    // its sideways 700 must have no effect.
    const Case cases[] = {
        {4, {}, {1440, 360}, true, false, false},
        {4, Qt::ShiftModifier, {1440, 360}, false, false, false},
        {4, Qt::ControlModifier, {1440, 360}, false, true, false},
        {1, {}, {700, -1440}, false, false, true},
    };
    for (const Case& c : cases) {
        // Each case starts again from the same frame, because the one before resized it.
        first->PlaceImage(CRect(1440, 1440, 7200, 5280));
        first->Refit();
        Click(CPoint(2000, 2000));
        const CRect before = first->GetPageFrame();
        const CRect handle = view.GetTool().GetHandleRect(c.handle, CPrintSelectTool::kHandleHit);
        const QPoint start(handle.CenterPoint().x, handle.CenterPoint().y);
        // The drag is turned into whole pixels by cutting off the fraction, so the result can fall
        // short of the nominal length by less than a pixel.
        const QPoint end = start + QPoint(int(c.drag.cx / UnitsPerPixel()), int(c.drag.cy / UnitsPerPixel()));
        // The pointer reaches the handle before the press, so the tool gets a hover there first,
        // as it would from a real mouse.
        QTest::mouseMove(&view, start);
        QTest::mousePress(&view, Qt::LeftButton, c.keys, start);
        QTest::mouseMove(&view, end);
        QTest::mouseRelease(&view, Qt::LeftButton, c.keys, end);
        const CRect after = first->GetPageFrame();
        const double ratioBefore = double(before.Width()) / before.Height(), ratio = double(after.Width()) / after.Height();
        // Comparing truth values also fails a case whose proportions are kept when they should not
        // be.
        EXPECT_EQ(std::abs(ratio - ratioBefore) < 0.02, c.keepsRatio) << c.handle << " keys " << int(c.keys);
        EXPECT_EQ(std::abs(ratio - 1) < 0.02, c.square) << c.handle;
        EXPECT_EQ(after.Width() == before.Width(), c.widthKept) << c.handle;
        EXPECT_NEAR(after.left, before.left, 1) << c.handle; // the opposite corner stays
        // Only the top-centre handle moves the top edge, and as it follows the mouse it gets a
        // pixel of tolerance; otherwise the top stays within one unit.
        EXPECT_NEAR(after.top, before.top + (c.handle == 1 ? -1440 : 0), c.handle == 1 ? UnitsPerPixel() : 1);
    }

    // With the grid on, a corner snaps to it; the top-centre handle never does.
    GetPreferences().SetMIPShowGrid(true);
    layout.NotifyViews(CPrintLayoutDoc::HintViewOptions);
    for (const int handle : {4, 1}) {
        first->PlaceImage(CRect(1440, 1440, 7200, 5280));
        first->Refit();
        Click(CPoint(2000, 2000));
        const CRect before = first->GetPageFrame();
        const CRect square = view.GetTool().GetHandleRect(handle, CPrintSelectTool::kHandleHit);
        const QPoint start(square.CenterPoint().x, square.CenterPoint().y);
        // Each edge ends some 40 or 60 units short of a grid line (every 720).
        const int drag = handle == 1 ? -680 : -300;
        // The bottom goes from 5280 to 4980, 60 short of the line at 5040, and must snap. The top
        // goes from 1440 to 760, 40 from the line at 720, and must stay there.
        const QPoint end = start + QPoint(0, int(std::lround(drag / UnitsPerPixel())));
        QTest::mouseMove(&view, start);
        // Shift frees the proportions, so the purely vertical drag sets the bottom edge directly.
        QTest::mousePress(&view, Qt::LeftButton, Qt::ShiftModifier, start);
        QTest::mouseMove(&view, end);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::ShiftModifier, end);
        const CRect after = first->GetPageFrame();
        if (handle == 1)
            EXPECT_NEAR(after.top, before.top - 680, UnitsPerPixel());
        else
            EXPECT_EQ(after.bottom % 720, 0) << after.bottom;
    }
    GetPreferences().SetMIPShowGrid(false);
}

TEST_F(PrintLayoutViewTest, CtrlDragCopiesInPrintLayoutModeOnly)
{
    const CRect before = first->GetPageFrame();
    Click(CPoint(2000, 2000));
    // The drag goes 7200 down, so the copy's top is near 8640, at the lower edge of the blue
    // picture, and the sample point at y 9200 sees only the copy.
    Drag(CPoint(2000, 2000), CSize(0, 7200), Qt::ControlModifier);
    ASSERT_EQ(layout.GetSpread(0)->GetCount(), 3);
    EXPECT_EQ(first->GetPageFrame(), before);
    // The copy is added at the end of the spread and takes over the selection, while the picture
    // that was pressed keeps its frame.
    EXPECT_EQ(view.GetSelectedPicture(), layout.GetSpread(0)->GetAt(2));
    EXPECT_NEAR(layout.GetSpread(0)->GetAt(2)->GetPageFrame().top - before.top, 7200, UnitsPerPixel());
    EXPECT_EQ(DrawnAt(CPoint(2000, 2000 + 7200)), QColor(Qt::red));

    // A single image placed freely moves with Ctrl held, and no copy is made.
    layout.m_mode = CPrintLayoutDoc::SingleImage;
    layout.m_centreImage = false;
    // The copy is still selected from the first half, so the selection is set back to the first
    // picture.
    view.Select(first, 0);
    Drag(CPoint(2000, 2000), CSize(720, 0), Qt::ControlModifier);
    EXPECT_EQ(layout.GetSpread(0)->GetCount(), 3);
    EXPECT_NEAR(first->GetPageFrame().left - before.left, 720, UnitsPerPixel());
}

TEST_F(PrintLayoutViewTest, CancelPutsTheResizedPictureBackExactly)
{
    Click(CPoint(2000, 2000));
    // Transform, scale and frame are compared exactly afterwards, without a tolerance: cancelling
    // has to bring back saved values, not compute the way back.
    const O2DLtGeneral transform = first->GetTransform(), scale = first->GetScale();
    const CRect frame = first->GetFrame(false);
    const CRect handle = view.GetTool().GetHandleRect(4, CPrintSelectTool::kHandleHit);
    const QPoint start(handle.CenterPoint().x, handle.CenterPoint().y);
    QTest::mouseMove(&view, start);
    QTest::mousePress(&view, Qt::LeftButton, {}, start);
    QTest::mouseMove(&view, start + QPoint(60, 40));
    // Makes sure the resize had taken effect; without it a drag that never began would pass the
    // checks below.
    ASSERT_NE(first->GetFrame(false), frame);
    // Cancelled while the button is still down. The release that follows must not apply the resize
    // after all.
    view.SendMessage(WM_COMMAND, CPrintLayoutView::kCancelTracking);
    QTest::mouseRelease(&view, Qt::LeftButton, {}, start + QPoint(60, 40));
    EXPECT_TRUE(first->GetTransform() == transform);
    EXPECT_TRUE(first->GetScale() == scale);
    EXPECT_EQ(first->GetFrame(false), frame);
    EXPECT_FALSE(view.GetTool().IsTracking());
}

TEST_F(PrintLayoutViewTest, KeysNudgeAndDelete)
{
    Click(CPoint(2000, 2000));
    const CRect before = first->GetPageFrame();
    QTest::keyClick(&view, Qt::Key_Right);
    // A nudge is one view pixel in page units, rounded, and at least 1 so that a strong zoom
    // cannot make it vanish.
    const LONG step = std::max<LONG>(1, LayoutGeometry::RoundToLong(UnitsPerPixel()));
    EXPECT_EQ(first->GetPageFrame().left - before.left, step);
    // The first key press moved one step and this call adds three, hence four in total.
    view.GetTool().OnKeyDown(Qt::Key_Right, 3); // an auto-repeated key counts its repeats
    EXPECT_EQ(first->GetPageFrame().left - before.left, 4 * step);

    QTest::keyClick(&view, Qt::Key_Delete);
    EXPECT_EQ(view.GetSelectedPicture(), nullptr);
    ASSERT_EQ(layout.GetSpread(0)->GetCount(), 1);
    // The remaining picture moves up to index 0, and the selection is empty rather than passed on
    // to it.
    EXPECT_EQ(layout.GetSpread(0)->GetAt(0), second);
    EXPECT_EQ(DrawnAt(CPoint(2000, 2000)), QColor(Qt::white));
}

} // namespace

namespace {

// The print sheet the view runs, replaced for one test.
class FakePrintSheet {
public:
    explicit FakePrintSheet(int result)
    {
        // The hook is global and captures this object, so it must not outlive it; the destructor
        // clears it. The result given to the constructor stands for the button the user would have
        // pressed.
        GetPrintLayoutHooks().runPrintSheet = [this, result](CKPrintInfo& settings, QWidget*) {
            ++runs;
            // Records the page range the view prepared before it ran the sheet.
            maxPage = settings.m_maxPage;
            return PrintSheetResult{result, false, {}};
        };
    }
    ~FakePrintSheet() { GetPrintLayoutHooks().runPrintSheet = nullptr; }
    int runs = 0;
    int maxPage = 0;
};

TEST(PrintLayoutViewPrinting, PrintRunsTheSheetAndNeedsAPrinter)
{
    CPrintLayoutDoc layout;
    layout.m_mode = CPrintLayoutDoc::ContactSheet;
    layout.SetPageSize(CSize(12240, 15840));
    CKPrintInfo settings(&layout, {});
    CPrintLayoutView view(&settings);
    view.SetLayoutDocument(&layout);
    std::vector<std::string> messages;
    // The handler collects texts in a local list, so it is taken out again before the list goes
    // away.
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    {
        FakePrintSheet sheet(PrintSheetResult::Cancelled);
        view.SendMessage(WM_COMMAND, CPrintLayoutView::kPrint);
        EXPECT_EQ(sheet.runs, 1);
        // An empty contact sheet still counts as one page.
        EXPECT_EQ(sheet.maxPage, 1);
        EXPECT_TRUE(messages.empty());
    }
    // Checked only where the system has no printer; elsewhere a confirmed sheet would start a real
    // job.
    if (OCSystemPrinters::CurrentName().empty()) {
        FakePrintSheet sheet(PrintSheetResult::Print);
        view.SendMessage(WM_COMMAND, CPrintLayoutView::kPrint);
        EXPECT_EQ(messages, std::vector<std::string>{"There is no printer to print on."});
    }
    OCSetMessageHandler({});

    // The printer's paper becomes the page, its margins the printable margins; the grid refits.
    view.ApplyPrinterPaper(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 20, 30, 40)));
    // A4 is 210 x 297 mm: 210 / 25.4 x 1440 = 11905.5, rounded to 11906, and 297 gives 16838.
    EXPECT_EQ(layout.GetPageSize(), CSize(11906, 16838));
    // The margins are given in points and stored in units of 1/20 point, so left 10, top 20, right
    // 30 and bottom 40 become 200, 400, 600 and 800.
    EXPECT_EQ(layout.m_printableMargins, CRect(200, 400, 600, 800));
    // The gap agrees with three columns of 2880 between margins of 720: (11906 - 1440 - 8640) / 2
    // = 913.
    EXPECT_EQ(layout.m_gapX, 913.0);
}

// The main window's progress as the view reports to it.
class ProgressLog : public IProgressSink {
public:
    // Registers itself as the process's progress sink and withdraws on destruction, so no pointer
    // to a dead object is left behind.
    ProgressLog() { SetProgressSink(this); }
    ~ProgressLog() override { SetProgressSink(nullptr); }
    void SetProgressText(const std::string& caption) override { log.push_back("text " + caption); }
    // Amounts are ignored, so the log holds just the caption and the end and can be compared
    // whole.
    void SendProgress(long long, long long) override {}
    void EndProgress() override { log.push_back("end"); }
    std::vector<std::string> log;
};

TEST(PrintLayoutViewPrinting, AJobShowsPrintingDocumentWhileItsSheetsArePrinted)
{
    CPrintLayoutDoc layout;
    layout.m_mode = CPrintLayoutDoc::ContactSheet;
    layout.SetPageSize(CSize(12240, 15840));
    CKPrintInfo settings(&layout, {});
    settings.m_printToFile = true;
    CPrintLayoutView view(&settings);
    view.SetLayoutDocument(&layout);
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "print-layout-progress.pdf";
    // A file left by an earlier run would satisfy the size check at the end.
    std::filesystem::remove(file);
    // Stands in for a user who confirms the sheet and chooses this file. It refers to a local
    // path, so the hook is cleared once the command has returned.
    GetPrintLayoutHooks().runPrintSheet = [&](CKPrintInfo&, QWidget*) {
        return PrintSheetResult{PrintSheetResult::Print, false, file.string()};
    };
    ProgressLog progress;
    view.SendMessage(WM_COMMAND, CPrintLayoutView::kPrint);
    GetPrintLayoutHooks().runPrintSheet = nullptr;
    // Exactly one caption and one end are expected, in this order, so a job that never ends its
    // progress or announces itself twice fails.
    EXPECT_EQ(progress.log, (std::vector<std::string>{"text Printing document", "end"}));
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    std::filesystem::remove(file);
}

} // namespace
