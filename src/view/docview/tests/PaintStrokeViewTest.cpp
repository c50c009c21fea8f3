// A stroke of the drawing engine laid into the document's edit paint context shows in the
// view once the changed area is hinted.
#include "ViewTestSupport.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/drawingengine/viruv/VirUVBrush.h"
#include "src/drawingengine/viruv/VirUVRoundBrushTip.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/view/scroll/ScrollBarCodes.h"

#include <QCoreApplication>
#include <QImage>
#include <QScreen>

#include <gtest/gtest.h>

TEST(PaintStrokeView, AStrokeInTheEditPaintContextShowsAfterItsHint)
{
    auto document = MakeViewDocument({200, 100}, 0xFFFFFF);
    auto view = ShowView(*document);
    view->SetZoom(1, 1);
    // The low byte holds the horizontal scroll code and the next byte the vertical one; this goes
    // to the left and top ends.
    view->OnScroll(SB_LEFT | (SB_TOP << 8), 0, true);
    const auto shownAt = [&](CPoint documentPoint) {
        QCoreApplication::processEvents();
        // Reads the window as it stands after its pending paints. QWidget::grab would draw the
        // view anew and so hide an update that the hint failed to cause.
        const QImage shown = view->screen()->grabWindow(view->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        // Adding the placement is enough only because the zoom is 1:1.
        const CPoint at = documentPoint + view->GetDocumentPlacement().TopLeft();
        return shown.pixel(at.x, at.y) & 0xFFFFFF;
    };
    ASSERT_EQ(shownAt(CPoint(100, 50)), 0xFFFFFFu);

    WinPaintContext* context = document->GetEditPaintContext(false);
    ASSERT_NE(context, nullptr);
    Kernel::CPtr<VirUVRoundBrushTip> tip(new VirUVRoundBrushTip(20, 100, 25));
    VirUVBrush brush(tip.get());
    brush.SetColour(0x0000FF); // red
    context->m_brush = &brush;
    // Stroke points come in 1/32 document pixels.
    context->PushTransform(O2DLtScale(1.0 / 32));
    // Scaled by 1/32, (640, 1600) is the document point (20, 50).
    context->BeginStroke(CPoint(20 * 32, 50 * 32));
    CRect changed = brush.GetDirtyRect();
    context->StrokeTo(CPoint(180 * 32, 50 * 32));
    // Joined with the rectangle taken after BeginStroke, so that the hint covers the stroke's
    // start as well.
    changed |= brush.GetDirtyRect();
    context->PopTransform();
    // The context belongs to the document and outlives the local brush, so it must not keep the
    // pointer.
    context->m_brush = nullptr;

    O2DLtBase toDocument;
    // The brush's rectangle is in the context's coordinates. With the 1/32 scale popped, the
    // inverse leads back to whole document pixels.
    ASSERT_TRUE(context->GetTransform().GetInverse(toDocument));
    const CRect area = toDocument.ApplyToMaxRect(changed);
    // The tip is 20 wide, so the stroke from x 20 to 180 at y 50 reaches 10 pixels further on each
    // side.
    EXPECT_EQ(area, CRect(10, 40, 190, 60));
    CDocumentRect hint(&area);
    document->UpdateAllViews(nullptr, Hint::PixelsChanged, &hint);
    EXPECT_EQ(shownAt(CPoint(100, 50)), 0xFF0000u);
    EXPECT_EQ(shownAt(CPoint(100, 80)), 0xFFFFFFu);
}
