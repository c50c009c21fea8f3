#include "src/view/scroll/BaseScrollView.h"

#include "platform/ui/view/DC.h"
#include "src/view/scroll/ScrollBarCodes.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

// The colour a test view shows at a document pixel.
QRgb Pattern(int x, int y) { return qRgb((x * 7) & 0xFF, (y * 5) & 0xFF, ((x / 64) * 40 + (y / 64) * 20) & 0xFF); }

// A view of a document at 100 % that paints every document pixel in a colour of its position.
class PatternView : public CBaseScrollView {
public:
    PatternView()
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(600, 400);
    }
    int zoomChanges = 0;
    CSize lastScroll;

protected:
    void OnDraw(CDC* dc) override
    {
        CRect clip;
        dc->GetClipBox(&clip);
        QImage image(clip.Width(), clip.Height(), QImage::Format_RGB32);
        for (int y = 0; y < clip.Height(); ++y)
            for (int x = 0; x < clip.Width(); ++x) image.setPixel(x, y, Expected(clip.left + x, clip.top + y));
        dc->GetPainter()->drawImage(clip.left, clip.top, image);
    }
    void OnZoomChanged() override { ++zoomChanges; }
    void OnScrolled(CSize delta) override { lastScroll = delta; }

public:
    // What the view must show at a view pixel: the pattern inside the document, grey outside.
    QRgb Expected(int x, int y) const
    {
        const CSize d = CPoint(x, y) - GetDocumentPlacement().TopLeft();
        return GetDocumentPlacement().PtInRect({x, y}) ? Pattern(d.cx, d.cy) : qRgb(128, 128, 128);
    }
    // Compares what the window shows (its pixels as painted and scrolled, not a fresh
    // rendering) in the client area with what it must show.
    int WrongPixels()
    {
        QCoreApplication::processEvents();
        const QImage shown = screen()->grabWindow(winId()).toImage().convertToFormat(QImage::Format_RGB32);
        CRect client;
        GetClientRect(&client);
        int wrong = 0;
        for (int y = 0; y < client.bottom; ++y)
            for (int x = 0; x < client.right; ++x) wrong += (shown.pixel(x, y) & 0xFFFFFF) != (Expected(x, y) & 0xFFFFFF);
        return wrong;
    }
};

} // namespace

TEST(BaseScrollView, ScrollingRepaintsWhatItUncovers)
{
    PatternView view;
    view.SetDocumentRect(CRect(0, 0, 40000, 3000));
    view.show();
    EXPECT_FALSE(view.GetHorizontalBar()->isHidden());
    EXPECT_FALSE(view.GetVerticalBar()->isHidden());
    ASSERT_EQ(view.WrongPixels(), 0);

    // A small scroll moves the pixels and paints the strips it uncovers; 20,000 pixels repaint all.
    for (const CSize offset : {CSize(-37, -11), CSize(-20000, 0), CSize(13, 5)}) {
        ASSERT_TRUE(view.ScrollBy(offset, true));
        EXPECT_EQ(view.lastScroll, offset);
        EXPECT_EQ(view.WrongPixels(), 0) << "after scrolling by " << offset;
    }
    EXPECT_EQ(view.GetDocumentPlacement().TopLeft(), CPoint(-20024, -6));
}

TEST(BaseScrollView, DraggingTheThumbToTheMiddleScrollsHalfWay)
{
    PatternView view;
    view.resize(1000, 500);
    view.SetDocumentRect(CRect(0, 0, 3000, 100));
    QScrollBar* bar = view.GetHorizontalBar();
    ASSERT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->pageStep(), 5462);
    bar->setSliderPosition(8192); // as a drag does: the bar asks the view to follow
    EXPECT_EQ(view.GetDocumentPlacement().left, -1500);
    EXPECT_EQ(bar->value(), 8192);

    // The scroll commands send the bars' requests; a line is a tenth of the view area.
    view.SendMessage(WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(view.GetDocumentPlacement().left, -1400);
    view.SendMessage(WM_HSCROLL, SB_RIGHT);
    EXPECT_EQ(view.GetDocumentPlacement().right, 1000);
}

TEST(BaseScrollView, ZoomChangesLayOutAgainAndAreReported)
{
    PatternView view;
    view.show();
    view.SetDocumentRect(CRect(0, 0, 4000, 3000));
    const int before = view.zoomChanges;
    view.SetZoom(1, 2);
    EXPECT_EQ(view.GetDocumentPlacement().Size(), CSize(2000, 1500));
    view.SetZoom(2, 4);
    EXPECT_TRUE(view.GetZoomX().IsSamePair(OCFraction(2, 4)));
    view.SetZoom(2, 4);
    EXPECT_EQ(view.zoomChanges, before + 3) << "reported even when nothing changed";

    view.ZoomToRect(view.GetDocumentRect(), true);
    EXPECT_EQ(view.ScaleByZoom(1000), 133) << "400 / 3000 of the height";
    EXPECT_TRUE(view.GetHorizontalBar()->isHidden());
    view.resize(800, 800);
    EXPECT_EQ(view.ScaleByZoom(1000), 200) << "fitting follows the window";
}
