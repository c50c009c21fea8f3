// The histogram window offscreen: the pane's header, collapse and channel selector, and the
// pane in the session dialog's column as tool modes come and go.
#include "src/corvane/workspace/HistogramDlg.h"
#include "src/corvane/workspace/tests/BuiltDialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/engine/tests/Pictures.h"
#include "src/corvane/panels/RegisterCorvanePanels.h"
#include "src/corvane/workspace/CorvaneDlg.h"
#include "src/corvane/workspace/CvnControlDialog.h"
#include "src/corvane/workspace/Theme.h"
#include "src/corvane/workspace/ToolsAndViews.h"
#include "src/corvane/workspace/tests/GallerySession.h"
#include "src/corvane/engine/CorvaneCommandIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace OndixCorvane;

namespace {

// A pane made in a parent 200 px wide; resizable gives it the channel selector.
struct HistogramPane {
    ThemeManager themes;
    Corvane session{nullptr};
    QWidget parent;
    // Declared after session and parent, so it is destroyed before both, which it was given
    // pointers to.
    std::unique_ptr<HistogramDlg> pane;
    // Counts the calls of the pane's m_onExpand, which the constructor hooks up after Create. The
    // tests read it to see that collapsing and expanding ask the owner for a new layout.
    int expanded = 0;

    explicit HistogramPane(bool resizable, int minimized = 0)
    {
        // The settings are written before the pane is made, so that its constructor and Create
        // already find them.
        session.GetUISettings().m_bHistogramPanel = true;
        session.GetUISettings().m_bHistogramResizable = resizable;
        HistogramDlg::InstallTemplates();
        parent.resize(200, 300);
        parent.show();
        pane = std::make_unique<HistogramDlg>(&session, minimized, &parent);
        pane->Create(&parent, CRect());
        pane->m_onExpand = [this] { ++expanded; };
        // The pane takes the full width of the parent and the height it asks for itself, as a
        // column would place it.
        pane->SetPos(CRect(0, 0, 200, pane->GetSize().cy));
    }
};

// Whether a rectangle of a picture holds a pixel of another colour than its first.
bool HasVariedPixel(const QImage& picture, const QRect& area)
{
    // The top-left pixel stands for the background. QRect's right() and bottom() still belong to
    // the rectangle, hence the <= in both loops; an area of one pixel gives false.
    const QRgb first = picture.pixel(area.topLeft());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (picture.pixel(x, y) != first) return true;
    return false;
}

} // namespace

TEST(HistogramDlg, ThePaneShowsItsTitleAndCollapsesToItsHeaderWithTheExpandButton)
{
    HistogramPane fixture(false);
    HistogramDlg& pane = *fixture.pane;
    EXPECT_TRUE(pane.IsEnabled());
    // Taken while the pane is expanded, to compare with its size after it was collapsed and
    // expanded again.
    const CSize full = pane.GetFullSize();
    const QRect control = pane.GetHistogramControl()->geometry();
    // Without the selector the pane ends as far below the histogram as it starts beside it.
    EXPECT_EQ(full.cy, control.bottom() + 1 + control.left());
    // right() + 1 is the first column after the control. Adding the left margin once more must
    // give the pane's width of 200, so both margins are equal to within a pixel.
    EXPECT_NEAR(control.right() + 1 + control.left(), 200, 1) << "the histogram stretches with the pane";
    EXPECT_TRUE(pane.GetChannelControl() == nullptr || pane.GetChannelControl()->isHidden());

    const QImage picture = pane.grab().toImage();
    // A strip of the header where the title lies: from 4 px right of the button, 60 px wide, and 2
    // px clear of the header's top and bottom. The button and the header's edges stay out of it,
    // so a varied pixel comes from the text.
    const QRect title(pane.GetExpandButton()->geometry().right() + 4, 2, 60, pane.GetMinSize().cy - 4);
    EXPECT_TRUE(HasVariedPixel(picture, title)) << "the title is drawn";

    QTest::mouseClick(pane.GetExpandButton(), Qt::LeftButton);
    EXPECT_EQ(pane.IsMinimized(), 1);
    EXPECT_EQ(pane.GetSize(), pane.GetMinSize());
    EXPECT_EQ(pane.height(), pane.GetMinSize().cy);
    EXPECT_TRUE(pane.GetExpandButton()->IsPressed());
    // The callback runs when the pane collapses as well as when it expands, so the second click
    // below brings the count to 2.
    EXPECT_EQ(fixture.expanded, 1) << "the column is laid out again";
    QTest::mouseClick(pane.GetExpandButton(), Qt::LeftButton);
    EXPECT_EQ(pane.GetSize(), full);
    EXPECT_EQ(fixture.expanded, 2);
}

// Switches the selector from four colour entries to five ink entries, picks one, and switches
// back. Index 0 is the entry for all channels, and index n shows channel n - 1 alone. An index the
// shorter list lacks falls to its last entry.
TEST(HistogramDlg, TheSelectorFollowsThePicturesInksAndKeepsAChoiceThatStillExists)
{
    struct Case {
        const char* what;
        bool fromInks;
        int selected;
        int expectedSelection;
        // One bit per channel: Blues at index 3 gives 1 << 2 = 4, and all four channels give 15.
        unsigned expectedMask;
    };
    const Case cases[] = {
        {"Blacks on a colour picture becomes Blues", true, 4, 3, 4},
        {"Cyans becomes Reds, the mask stays", true, 1, 1, 1},
        {"All Colours stays", true, 0, 0, 15},
    };
    for (const Case& c : cases) {
        HistogramPane fixture(true);
        HistogramDlg& pane = *fixture.pane;
        CComboBox* selector = pane.GetChannelControl();
        ASSERT_NE(selector, nullptr);
        EXPECT_EQ(selector->GetCount(), 4) << "colours at first";
        // Without a bitmap there is nothing to count; the call serves to switch the selector
        // between inks and colours.
        pane.UpdateHistogram(nullptr, c.fromInks);
        ASSERT_EQ(selector->GetCount(), 5) << "inks";
        EXPECT_EQ(selector->GetLBText(4), "Blacks");
        selector->setCurrentIndex(c.selected); // as the user picks it
        // Qt emits activated for a user's choice but not for setCurrentIndex, so the test emits it
        // by hand. Without it the control would not hear of the new channel.
        Q_EMIT selector->activated(c.selected);
        // Blacks at index 4 gives 1 << 3 = 8 while the inks are listed. Back among colours the
        // same choice must become index 3 with mask 4, as the first case expects.
        EXPECT_EQ(pane.GetHistogramControl()->GetChannels(), c.selected ? 1u << (c.selected - 1) : 15u) << c.what;
        pane.UpdateHistogram(nullptr, false);
        EXPECT_EQ(selector->GetCount(), 4) << c.what;
        EXPECT_EQ(selector->GetCurSel(), c.expectedSelection) << c.what;
        EXPECT_EQ(pane.GetHistogramControl()->GetChannels(), c.expectedMask) << c.what;
    }
}

// Follows one dialog through crop mode and back, watching three things together: the histogram
// pointer held by dialog and session, the OK button, and the top of the control stack below the
// pane.
TEST(HistogramDlg, AToolModeTakesThePaneFromTheColumnAndLeavingItBringsItBackExpanded)
{
    RegisterCorvanePanels();
    CCorvaneDlg::InstallTemplates();
    Corvane session(nullptr);
    session.GetUISettings().m_bHistogramPanel = true;
    session.AddImage(::Picture(60, 40, 0xFF202020), nullptr);
    session.PostInit(false);
    // Made by the session, which tells its dialog of mode changes.
    const SessionWindowFactory kept = SessionWindowMaker();
    SessionWindowMaker() = [](Corvane& owner, UINT templateId, CWnd*) -> std::unique_ptr<SessionWindow> {
        return std::make_unique<CCorvaneDlg>(owner, templateId, nullptr);
    };
    // Asking for the window makes the session call the factory set above. The former factory goes
    // back at once, before the assertion that could leave the test early, so later tests do not
    // inherit this one.
    auto* made = dynamic_cast<CCorvaneDlg*>(session.GetWindow());
    SessionWindowMaker() = kept;
    ASSERT_NE(made, nullptr);
    CCorvaneDlg& dialog = *made;
    BuildShown(dialog);

    ASSERT_NE(dialog.GetHistogram(), nullptr);
    EXPECT_EQ(session.GetHistogram(), dialog.GetHistogram());
    // Kept as a copy of the geometry, because the dialog has no histogram pane in crop mode. For
    // the same reason the pane is fetched anew through GetHistogram at each use.
    const QRect pane = dialog.GetHistogram()->geometry();
    EXPECT_EQ(dialog.GetControlDialog()->geometry().top(), pane.bottom() + 1) << "the stack goes under the histogram";
    // Collapsed before the mode changes, so that finding it expanded afterwards shows that the
    // collapsed state was not carried over.
    QTest::mouseClick(dialog.GetHistogram()->GetExpandButton(), Qt::LeftButton);
    const int collapsed = dialog.GetHistogram()->height();
    EXPECT_EQ(dialog.GetControlDialog()->geometry().top(), pane.top() + collapsed);

    session.SetMode(Corvane::ModeCrop, Corvane::Keep);
    EXPECT_EQ(dialog.GetHistogram(), nullptr);
    EXPECT_EQ(session.GetHistogram(), nullptr);
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->GetWidget()->isEnabled());
    // With the pane gone the stack moves up to where the pane began.
    EXPECT_EQ(dialog.GetControlDialog()->geometry().top(), pane.top());

    session.SetMode(Corvane::ModeNone, Corvane::Keep);
    ASSERT_NE(dialog.GetHistogram(), nullptr);
    EXPECT_EQ(dialog.GetHistogram()->IsMinimized(), 0) << "back expanded";
    EXPECT_EQ(session.GetHistogram(), dialog.GetHistogram());
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->GetWidget()->isEnabled());
    EXPECT_EQ(dialog.GetControlDialog()->geometry().top(), pane.bottom() + 1);
}

TEST(HistogramDlg, TheFloatingFormShowsAtItsKeptPlaceAndKeepsWhereItWasWhenHidden)
{
    ThemeManager themes;
    Corvane session(nullptr);
    HistogramDlg::InstallTemplates();
    QWidget owner;
    // Made without a call to Create, unlike the pane in the fixture: the object exists, but it
    // stays without a window until the first OnHistogram.
    HistogramDlg floating(&session, 0, &owner);
    EXPECT_FALSE(floating.IsEnabled()) << "no window until the command";
    // A CRect holds left, top, right and bottom, so this is a window of 300 x 200 at (40, 50), as
    // the QRect below spells out.
    floating.SetDefaultPosition(CRect(40, 50, 340, 250));
    floating.OnHistogram();
    ASSERT_TRUE(floating.IsEnabled());
    EXPECT_TRUE(floating.isWindow());
    EXPECT_EQ(floating.geometry(), QRect(40, 50, 300, 200));
    floating.move(70, 80);
    const QRect moved = floating.geometry();
    floating.OnHistogram();
    EXPECT_FALSE(floating.IsEnabled());
    // Hiding stores the place the window was moved to, with its size unchanged. After the move to
    // (70, 80) the kept rectangle is (70, 80, 370, 280).
    EXPECT_EQ(floating.GetDefaultPosition(), CRect(moved.left(), moved.top(), moved.left() + 300, moved.top() + 200));
    floating.OnHistogram();
    EXPECT_TRUE(floating.IsEnabled());
}

TEST(HistogramDlg, TheBarsHistogramButtonShowsAndHidesTheWindowAndIsCheckedWhileItShows)
{
    // Settings with the button and without the pane.
    GallerySession gallery;
    // The fixture has made the dialog object but not built it, so these settings must be in place
    // before Build creates the bar and its button.
    gallery.session.GetUISettings().m_bHistogramButton = true;
    gallery.session.GetUISettings().m_bHistogramPanel = false;
    gallery.Build();
    CToolsAndViews& bar = *gallery.dialog->GetToolsAndViews();
    bar.UpdateControls();
    QAbstractButton* button = bar.GetButton(ID_CRVN_HISTOGRAM);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    // The look of the unpressed button, taken before the first click, is the reference for each
    // round of the loop.
    const QImage off = button->grab().toImage();
    HistogramDlg* histogram = gallery.dialog->GetHistogram();
    ASSERT_NE(histogram, nullptr);
    for (const bool shown : {true, false, true}) {
        button->click();
        QApplication::processEvents();
        EXPECT_EQ(histogram->IsEnabled(), shown);
        EXPECT_EQ(button->isChecked(), shown);
        EXPECT_EQ(button->grab().toImage() == off, !shown) << "the button looks pressed while the window shows";
        if (shown) EXPECT_FALSE(histogram->grab().toImage().isNull());
    }
}

TEST(HistogramDlg, ABurstOfPreviewsIsCountedOnceWhenTheSessionDialogsTimerEnds)
{
    struct CountingHistogram : SessionHistogram {
        int counted = 0;
        bool IsEnabled() const override { return true; }
        // Adds one for a call that brings a bitmap and nothing for a call with null, which clears
        // rather than counts.
        void UpdateHistogram(const LockedBitmap* bitmap, const CFilterParams*) override { counted += bitmap != nullptr; }
        void OnHistogram() override {}
    } histogram;
    RegisterCorvanePanels();
    CCorvaneDlg::InstallTemplates();
    Corvane session(nullptr);
    session.GetUISettings().m_bHistogramButton = false;
    session.AddImage(::Picture(60, 40, 0xFF202020), nullptr);
    session.PostInit(false);
    const SessionWindowFactory kept = SessionWindowMaker();
    SessionWindowMaker() = [](Corvane& owner, UINT templateId, CWnd*) -> std::unique_ptr<SessionWindow> {
        return std::make_unique<CCorvaneDlg>(owner, templateId, nullptr);
    };
    auto* made = dynamic_cast<CCorvaneDlg*>(session.GetWindow());
    SessionWindowMaker() = kept;
    ASSERT_NE(made, nullptr);
    // Ends the dialog as soon as it runs, with a result that is neither OK nor Cancel. The hook is
    // static and is cleared after DoModal, so it does not reach later dialogs.
    CDialog::SetRunHook([](CDialog& shown) { shown.EndDialog(IDCANCEL + 100); });
    made->DoModal();
    CDialog::SetRunHook({});
    session.SetHistogram(&histogram);
    // Set to zero after the stub is installed, so that calls made while installing it do not
    // count.
    histogram.counted = 0;
    for (int i = 0; i < 3; ++i) session.EndOperation(true, ::Picture(30, 20), session.GetCurrentResource());
    EXPECT_EQ(histogram.counted, 0) << "not while the previews come";
    ASSERT_TRUE(QTest::qWaitFor([&] { return histogram.counted > 0; }, 2000));
    // Waits three more delays after the first count, so a second count from the same burst would
    // show up as 2.
    QTest::qWait(3 * CCorvaneDlg::kHistogramDelayMs);
    EXPECT_EQ(histogram.counted, 1);
    session.SetHistogram(nullptr);
}
