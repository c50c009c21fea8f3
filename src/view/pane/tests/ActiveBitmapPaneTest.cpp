/*
 * Drives panes by sending them mouse events directly and checks positions, composed pixels, status
 * texts and owner notices; one test works on the status stack alone. Helpers build one-colour
 * pictures and send clicks, moves and single button events in window coordinates, while small
 * recording types count what is called back. Tools are declared after their pane, so they are
 * destroyed first and a tool's status entry is popped from a pane that still exists.
 */
#include "src/view/pane/ActiveBitmapPane.h"

#include "platform/afx/Exceptions.h"
#include "platform/kernel/MemoryBaseBitmap.h"
#include "src/util/region/Region.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A 32-bit picture of one colour (blue, green, red bytes given as 0xRRGGBB), opaque.
Kernel::CPtr<Kernel::CBaseBitmap> Picture(CSize size, QRgb rgb)
{
    Kernel::CPtr<Kernel::CBaseBitmap> bitmap(new Kernel::CMemoryBaseBitmap);
    bitmap->Create(size.cx, size.cy, 32, 1, 0);
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            BYTE* p = bitmap->GetBits(CPoint(x, y));
            // Alpha 255 makes the blend take the picture's colour alone: (c * 255 + t * 0) / 255 =
            // c.
            p[0] = BYTE(qBlue(rgb)), p[1] = BYTE(qGreen(rgb)), p[2] = BYTE(qRed(rgb)), p[3] = 255;
        }
    return bitmap;
}

QRgb CompositeAt(const CActiveBitmapPane& pane, CPoint at)
{
    const BYTE* p = pane.GetComposite()->GetBits(at);
    // qRgb sets alpha to 255, so comparisons with this value leave the composite's alpha byte out.
    return qRgb(p[2], p[1], p[0]);
}

struct Owner : CActiveBitmapPaneOwner {
    std::vector<int> codes;
    void Notify(int code, LPARAM) override { codes.push_back(code); }
    int Count(int code) const { return int(std::count(codes.begin(), codes.end(), code)); }
};

void Click(CActiveBitmapPane& pane, CPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF p(at.x, at.y);
    QMouseEvent press(QEvent::MouseButtonPress, p, pane.mapToGlobal(p), button, button, modifiers);
    // Qt's button mask describes the state after the event, so the release carries none.
    QMouseEvent release(QEvent::MouseButtonRelease, p, pane.mapToGlobal(p), button, Qt::NoButton, modifiers);
    // sendEvent delivers before it returns, so a test can check the effects right after the call.
    QApplication::sendEvent(&pane, &press);
    QApplication::sendEvent(&pane, &release);
}

void Move(CActiveBitmapPane& pane, CPoint at, Qt::MouseButtons buttons)
{
    const QPointF p(at.x, at.y);
    // A move has no button of its own; the ones held go in the mask.
    QMouseEvent move(QEvent::MouseMove, p, pane.mapToGlobal(p), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&pane, &move);
}

// Sends one half of a click, so that moves can be placed between press and release.
void Press(CActiveBitmapPane& pane, CPoint at, QEvent::Type type)
{
    const QPointF p(at.x, at.y);
    QMouseEvent event(type, p, pane.mapToGlobal(p), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&pane, &event);
}

// Counts the drags a pan tool begins.
struct CountingPanTool : CActivePaneMoveTool {
    int drags = 0;
    void OnBeginDrag(UINT flags, CPoint point) override
    {
        ++drags;
        // Without the base call the scroll position at the start of the drag would not be
        // recorded.
        CActivePaneMoveTool::OnBeginDrag(flags, point);
    }
};

struct RecordingCallback : CProxyPaneLayerCallback {
    int draws = 0, viewChanges = 0;
    // Draws nothing, so the pixels of the layers below stay as they were.
    void DrawLayer(Kernel::CBaseBitmap&, const CRect&) override { ++draws; }
    void OnViewChanged() override { ++viewChanges; }
};

} // namespace

TEST(ActiveBitmapPane, ASmallImageIsCentredAndDoesNotScrollOnThatAxis)
{
    CActiveBitmapPane pane;
    pane.resize(200, 100);
    auto picture = Picture({50, 400}, 0xFF0000);
    pane.SetImage(picture.get(), nullptr);
    // (200 - 50) / 2 = 75 across; the height of 400 exceeds the window's 100, so there is no
    // offset down.
    EXPECT_EQ(pane.GetImageOffset(), CPoint(75, 0));
    pane.ScrollTo(CPoint(10, 30));
    // The 50-pixel width fits the window, so the column asked for is dropped.
    EXPECT_EQ(pane.GetScrollPosition(), CPoint(0, 30));
    pane.ScrollTo(CPoint(10, 1000));
    // 400 - 100 = 300 is the furthest row at which the picture still fills the window.
    EXPECT_EQ(pane.GetScrollPosition(), CPoint(0, 300));
    // 80 - 75 = 5 across and 10 + 300 = 310 down.
    EXPECT_EQ(pane.ClientToImage(CPoint(80, 10)), CPoint(5, 310));

    const QImage shown = pane.grab().toImage();
    // The picture covers window columns 75 to 124, so 100 is inside and 10 in the margin. The mask
    // drops the alpha that pixel() returns.
    EXPECT_EQ(shown.pixel(100, 50) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shown.pixel(10, 50) & 0xFFFFFF, CActiveBitmapPane::kMarginColour);
}

TEST(ActiveBitmapPane, ZoomingKeepsTheAnchorUnderItsClientPosition)
{
    CActiveBitmapPane pane;
    pane.resize(200, 150);
    auto picture = Picture({400, 300}, 0x00FF00);
    pane.SetImage(picture.get(), nullptr);
    pane.ScrollTo(CPoint(50, 40));
    const CPoint anchor(120, 90);
    // The anchor starts at 120 - 50 = 70 across and 90 - 40 = 50 down. At zoom 3, keeping it there
    // takes a scroll of 120 - 70 / 3 = 96.67 columns; rounding to a whole one moves the anchor by
    // less than 3 window pixels, so the tolerance grows with the zoom.
    const CRect before = pane.ImageToClient(CRect(anchor, CSize(1, 1)));
    for (double zoom : {2.0, 3.0, 1.5}) {
        pane.SetZoom(zoom, anchor);
        const CRect after = pane.ImageToClient(CRect(anchor, CSize(1, 1)));
        EXPECT_NEAR(after.left, before.left, zoom + 1) << zoom; // the scroll holds whole image pixels
        EXPECT_NEAR(after.top, before.top, zoom + 1) << zoom;
    }
}

TEST(ActiveBitmapPane, BelowZoomOneInvalidationWidensByAnImagePixel)
{
    CActiveBitmapPane pane;
    pane.resize(300, 300);
    auto picture = Picture({1000, 1000}, 0xFFFFFF);
    pane.SetImage(picture.get(), nullptr);
    pane.SetZoom(0.125, CPoint(-1, -1));
    pane.Compose(CRect()); // nothing pending
    const CRect part(400, 400, 416, 416);
    CRect expected = pane.ImageToClient(part);
    // The 8 is 1 / 0.125, the number of image pixels along one window pixel; the 16-pixel part
    // itself is just 2 window pixels wide.
    expected.InflateRect(8, 8);
    EXPECT_EQ(pane.InvalidateImageRect(part), expected);
}

TEST(ActiveBitmapPane, OutsideTheRegionPixelsShowFiftyOf255OfTheirColour)
{
    CActiveBitmapPane pane;
    pane.resize(100, 100);
    auto picture = Picture({40, 40}, 0xFF0000);
    CRegion region(8);
    region.Create(CRect(5, 5, 15, 15), 0, 8);
    pane.SetImage(picture.get(), &region);
    // The image is cut to the region's bounds, 5 to 15 on both axes, so composite pixel (3, 3) is
    // picture pixel (8, 8).
    ASSERT_EQ(pane.GetComposite()->GetSize(), CSize(10, 10));
    // Red sums to 159 * 205 + 255 * 50 = 45345, green and blue to 159 * 205 = 32595; the scaling
    // below turns these into 177 and 127.
    pane.Compose(CRect());
    // ((margin × 205 + own × 50) × 257 + 256) >> 16 with the margin 0x9F9F9F.
    EXPECT_EQ(CompositeAt(pane, {3, 3}), qRgb(177, 127, 127));
}

TEST(ActiveBitmapPane, LayersComposeInOrderAndAProxyDrawsThroughItsHost)
{
    CActiveBitmapPane pane;
    pane.resize(100, 100);
    auto picture = Picture({20, 20}, 0x0000FF);
    pane.SetImage(picture.get(), nullptr);
    RecordingCallback host;
    // The pane keeps its own copies, so temporaries will do as prototypes.
    const int plain = pane.AddLayer(CActivePaneLayer());
    pane.AddLayer(CProxyPaneLayer(&host));
    pane.Compose(CRect());
    EXPECT_TRUE(pane.GetLayer(plain)->IsPrepared());
    ASSERT_NE(pane.GetLayerBitmap(plain), nullptr);
    // The layer was added without a bitmap, so this one is the copy of the image region that
    // Prepare makes.
    EXPECT_EQ(pane.GetLayerBitmap(plain)->GetSize(), CSize(20, 20));
    EXPECT_EQ(host.draws, 1);
    // The plain layer puts the same blue over the image and the host draws nothing, so the colour
    // is unchanged.
    EXPECT_EQ(CompositeAt(pane, {4, 4}), qRgb(0, 0, 255));
    EXPECT_EQ(pane.GetComposite()->GetBits(CPoint(4, 4))[3], 0) << "the layers zero the alpha";
    pane.ScrollTo(CPoint(1, 1));
    // The 20-pixel picture fits the window and cannot scroll, yet the layers are still told of the
    // call.
    EXPECT_EQ(host.viewChanges, 1);
    // The pane's own layer and the two added ones take indexes 0 to 2.
    EXPECT_THROW(pane.GetLayer(3), CInvalidArgException);
}

TEST(PaneStatusStack, PoppingBelowTheTopKeepsTheTopShown)
{
    CPaneStatusStack stack;
    // The ids are 0, 1 and 2 at positions 1, 2 and 3, since position 0 holds the base text.
    const int a = stack.Push("first");
    const int b = stack.Push("second");
    const int c = stack.Push("third");
    stack.Pop(b);
    EXPECT_EQ(stack.GetShownText(), "third");
    // Popping position 2 moves "third" from 3 to 2; its id still finds it there.
    EXPECT_EQ(stack.GetTop(), 2);
    stack.Update(c, "changed");
    EXPECT_EQ(stack.GetShownText(), "changed");
    // Id 1 is free again, but its new text goes on top, at position 3, above the one with id 2.
    EXPECT_EQ(stack.Push("again"), b); // the smallest free id
    stack.Pop(c);
    stack.Pop(b);
    stack.Pop(a);
    EXPECT_EQ(stack.GetShownText(), "");
    // Popping the last entry removed its id, so a second pop finds nothing.
    EXPECT_THROW(stack.Pop(a), CInvalidArgException);
}

TEST(ActiveBitmapPane, SettingNoToolRemovesThePanesTextAndTheNextToolPushesItAgain)
{
    CActiveBitmapPane pane;
    CActivePaneZoomTool zoom;
    pane.AddTool(&zoom, 0);
    pane.SetTool(&zoom);
    EXPECT_EQ(pane.GetShownStatusText(), zoom.GetStatusText());
    // The count starts at 1, so a single show brings it to 0; setting no tool hides the feedback
    // and restores the 1.
    EXPECT_EQ(zoom.GetFeedbackHideCount(), 0);
    pane.SetTool(nullptr);
    EXPECT_EQ(pane.GetShownStatusText(), "");
    EXPECT_EQ(zoom.GetFeedbackHideCount(), 1);
    pane.SetTool(&zoom);
    EXPECT_EQ(pane.GetShownStatusText(), zoom.GetStatusText());
}

TEST(ActivePaneZoomTool, ClicksStepThroughTheLevels)
{
    CActiveBitmapPane pane;
    pane.resize(100, 100);
    auto picture = Picture({40, 40}, 0xFFFFFF);
    pane.SetImage(picture.get(), nullptr);
    CActivePaneZoomTool zoom;
    pane.AddTool(&zoom, 0);
    pane.SetTool(&zoom);
    // Eight levels from 1/9 to 1/2, then 1, then eight from 2 to 9.
    ASSERT_EQ(zoom.GetLevels().size(), 17u);
    struct Case {
        double from;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
        double to;
    };
    // The value 0.3 is no level itself and lies between 1/4 and 1/3, so a step lands on a
    // neighbour. The last two cases stand at the ends of the list and stay there.
    for (const Case& c : {Case{1, Qt::LeftButton, Qt::NoModifier, 2}, Case{1, Qt::LeftButton, Qt::ShiftModifier, 0.5},
                          Case{1, Qt::RightButton, Qt::NoModifier, 0.5}, Case{1, Qt::RightButton, Qt::ShiftModifier, 2},
                          Case{0.3, Qt::LeftButton, Qt::NoModifier, 1.0 / 3}, Case{0.3, Qt::RightButton, Qt::NoModifier, 0.25},
                          Case{9, Qt::LeftButton, Qt::NoModifier, 9}, Case{1.0 / 9, Qt::RightButton, Qt::NoModifier, 1.0 / 9}}) {
        // Sets the start without an anchor, so a case does not depend on where the one before it
        // ended.
        pane.SetZoom(c.from, CPoint(-1, -1));
        Click(pane, CPoint(50, 50), c.button, c.modifiers);
        EXPECT_DOUBLE_EQ(pane.GetZoom(), c.to) << c.from << " button " << int(c.button);
    }
}

TEST(ActivePaneMoveTool, TellsTheOwnerOnlyWhenItsAbilityToScrollChanges)
{
    CActiveBitmapPane pane;
    pane.resize(100, 100);
    Owner owner;
    pane.SetOwner(&owner);
    auto picture = Picture({80, 80}, 0xFFFFFF);
    pane.SetImage(picture.get(), nullptr);
    CActivePaneZoomTool zoom;
    CActivePaneMoveTool pan;
    pane.AddTool(&zoom, 0);
    pane.AddTool(&pan, 0);
    // The pan tool is registered but not current; it has to notice zoom changes made by another
    // tool.
    pane.SetTool(&zoom);
    Click(pane, CPoint(50, 50), Qt::LeftButton); // 2: 160 pixels, wider than the window
    EXPECT_EQ(owner.Count(CActiveBitmapPaneOwner::kScrollAbilityChanged), 1);
    Click(pane, CPoint(50, 50), Qt::LeftButton); // 3: still wider
    EXPECT_EQ(owner.Count(CActiveBitmapPaneOwner::kScrollAbilityChanged), 1);
    pane.SetZoom(1, CPoint(-1, -1));
    Click(pane, CPoint(50, 50), Qt::RightButton); // 1/2: fits
    // Going from 3 to 1 and on to 1/2 gives widths of 240, 80 and 40 against a window of 100: the
    // limit is crossed once, so one more notice is due.
    EXPECT_EQ(owner.Count(CActiveBitmapPaneOwner::kScrollAbilityChanged), 2);
    // The zoom was set four times, to 2, 3, 1 and 1/2.
    EXPECT_GE(owner.Count(CActiveBitmapPaneOwner::kZoomChanged), 4);
}

TEST(ActivePaneMoveTool, ADragStartsOnlyOutsideTheSquareAroundThePressAndMovesThePicture)
{
    CActiveBitmapPane pane;
    pane.resize(100, 100);
    auto picture = Picture({400, 400}, 0xFFFFFF);
    pane.SetImage(picture.get(), nullptr);
    CountingPanTool pan;
    pane.AddTool(&pan, 0);
    pane.SetTool(&pan);
    // At zoom 1 the threshold of 3 image pixels is also 3 window pixels, and the press lands on
    // image point (150, 150).
    pane.ScrollTo(CPoint(100, 100));
    Press(pane, CPoint(50, 50), QEvent::MouseButtonPress);
    Move(pane, CPoint(49, 50), Qt::LeftButton); // one pixel left
    Move(pane, CPoint(53, 47), Qt::LeftButton);
    // The second move is exactly 3 away on both axes, and the drag needs more than 3 on one of
    // them.
    EXPECT_EQ(pan.drags, 0);
    // 54 - 50 = 4 across is enough, although the pointer has not moved down at all.
    Move(pane, CPoint(54, 50), Qt::LeftButton);
    EXPECT_EQ(pan.drags, 1);
    EXPECT_TRUE(pan.IsDragging());
    Press(pane, CPoint(54, 50), QEvent::MouseButtonRelease);
    EXPECT_FALSE(pan.IsDragging());
    QCursor cursor;
    // The tool picks its cursor from the drag state, which the release has just cleared.
    ASSERT_TRUE(pan.GetCursor(cursor));
    EXPECT_EQ(cursor.shape(), Qt::OpenHandCursor);
}

TEST(ActiveBitmapPane, AboveZoomOneThePartlyVisibleEdgePixelIsDrawn)
{
    CActiveBitmapPane pane;
    pane.resize(25, 10);
    Kernel::CPtr<Kernel::CBaseBitmap> stripes = Picture({20, 5}, 0x000000);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 20; ++x) stripes->GetBits(CPoint(x, y))[1] = BYTE(x * 10); // green by column
    pane.SetImage(stripes.get(), nullptr);
    // The picture is now 40 by 10 in a 25 by 10 window, so 12 columns show whole and a thirteenth
    // shows half.
    pane.SetZoom(2, CPoint(-1, -1));
    ASSERT_EQ(pane.GetScrollPosition(), CPoint(0, 0));
    const QImage shown = pane.grab().toImage();
    // Green is ten times the column, so the value names the column drawn: 22 / 2 = 11 gives 110.
    EXPECT_EQ(qGreen(shown.pixel(22, 3)), 110);
    EXPECT_EQ(qGreen(shown.pixel(24, 3)), 120) << "image column 12, half in the window";
}

TEST(ActiveBitmapPane, LeavingTheWindowPopsTheToolsTextAndComingBackPushesIt)
{
    CActiveBitmapPane pane;
    pane.resize(100, 100);
    auto picture = Picture({50, 50}, 0xFFFFFF);
    pane.SetImage(picture.get(), nullptr);
    CActivePaneMoveTool pan;
    pane.AddTool(&pan, 0);
    pane.SetTool(&pan);
    // No button is held in these moves, so no drag is involved.
    Move(pane, CPoint(50, 50), Qt::NoButton);
    ASSERT_NE(pan.GetStatusEntry(), nullptr);
    EXPECT_EQ(pane.GetShownStatusText(), pan.GetStatusText());
    // Column 150 is outside the 100-pixel window; the tool's entry is destroyed, which pops its
    // text.
    Move(pane, CPoint(150, 50), Qt::NoButton);
    EXPECT_EQ(pan.GetStatusEntry(), nullptr);
    Move(pane, CPoint(40, 50), Qt::NoButton);
    // The tool stayed current while the pointer was away, so a new entry appears without another
    // SetTool.
    EXPECT_NE(pan.GetStatusEntry(), nullptr);
}
