/*
 * Checks the colour read-out and the range picking without a dialog. RangeView plays the window,
 * the document and the owner of the parameters at once: a test sets the pointer or sends mouse
 * events, then reads the status text, the L limits in params or the refresh count. The picker test
 * is one sequence, in which each pick mode works on the limits that the step before left or that
 * the test wrote in between.
 */
#include "src/filters/tools/ColourPickerTool.h"

#include "platform/kernel/Colour.h"
#include "platform/raster/filters/OwnParams.h"
#include "platform/ui/Wnd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A colour-range view over a 10 x 10 document of one grey layer; window pixels are document
// pixels.
class RangeView : public QWidget, public CWnd, public IColourRangeToolView {
public:
    RangeView() : CWnd(this)
    {
        document.SetSize(CSize(10, 10));
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(CSize(10, 10), ColourMode::RGB, 8, false);
        LockedBitmap* bitmap = layer->GetBitmap();
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x) {
                BYTE* p = bitmap->GetBits(CPoint(x, y));
                // Column 3 differs from the rest, so the x of a pick alone decides which of the
                // two greys it meets.
                p[0] = p[1] = p[2] = BYTE(x == 3 ? 128 : 250);
                if (bitmap->GetBytesPerPixel() == 4) p[3] = 255;
            }
        document.AddLayer(std::move(layer), false);
        document.SetCurrentLayer(document.GetTopLayer());
    }
    CWnd& GetToolWindow() override { return *this; }
    void HideToolFeedback(int) override {}
    void ShowToolFeedback(int) override {}
    int GetToolFeedbackHideCount() const override { return 0; }
    // The interface wants a changeable document from a const method, inside which the member is
    // const, hence the cast.
    CTavrinDoc* GetToolDocument() const override { return const_cast<CTavrinDoc*>(&document); }
    CPoint ViewToDoc(CPoint p) const override { return p; }
    CPoint GetPointerPosition() const override { return pointer; }
    CReplaceColourParams* GetColourRangeParams() const override { return const_cast<CReplaceColourParams*>(&params); }
    void RefreshPreview() override { ++refreshes; }

    CTavrinDoc document;
    CReplaceColourParams params;
    CPoint pointer;
    int refreshes = 0;
};

} // namespace

TEST(ColourRangeReadOut, ShowsPositionAndColourOverTheDocumentOnly)
{
    RangeView view;
    CFilterTool tool(&view);
    std::string text;
    view.pointer = CPoint(3, 4);
    ASSERT_TRUE(tool.GetStatusText(text));
    EXPECT_EQ(text, "Pos: 3, 4   RGB: 128 128 128");
    // Column 12 lies outside the 10 columns. The text still holds the previous read-out, so the
    // empty result shows that the call clears it.
    view.pointer = CPoint(12, 4);
    tool.GetStatusText(text);
    EXPECT_EQ(text, "");
    EXPECT_EQ(tool.GetColourAt(CPoint(-1, 0)), 0u);
}

TEST(ColourRangePicker, SetsAddsAndSubtractsTheColoursOfADrag)
{
    RangeView view;
    CColourPickerTool picker(&view);
    float l128, a128, b128, l250, a250, b250;
    Kernel::RGBToLab(128, 128, 128, l128, a128, b128);
    Kernel::RGBToLab(250, 250, 250, l250, a250, b250);

    picker.OnLButtonDown(0, CPoint(3, 1));
    picker.OnLButtonUp(0, CPoint(3, 1));
    EXPECT_FLOAT_EQ(float(view.params.m_lMin), l128);
    EXPECT_FLOAT_EQ(float(view.params.m_lMax), l128);
    EXPECT_EQ(view.refreshes, 1);

    picker.SetPickMode(CColourPickerTool::Add);
    picker.OnLButtonDown(0, CPoint(3, 1));
    // The drag runs from grey 128 to grey 250 and raises the maximum, yet the refresh count goes
    // only from 1 to 2: one refresh for the whole gesture.
    picker.OnMouseMove(0, CPoint(6, 1));
    picker.OnLButtonUp(0, CPoint(6, 1));
    EXPECT_FLOAT_EQ(float(view.params.m_lMax), l250);
    EXPECT_EQ(view.refreshes, 2);

    // L of grey 128 lies strictly inside: the maximum drops to it; a colour at the minimum
    // changes nothing.
    view.params.m_lMin = 10;
    picker.SetPickMode(CColourPickerTool::Subtract);
    picker.PickAt(CPoint(3, 2));
    EXPECT_FLOAT_EQ(float(view.params.m_lMax), l128);
    // With the picked colour's own L as the minimum, the pick lies on the edge of the range
    // instead of inside it.
    view.params.m_lMin = l128;
    view.params.m_lMax = 90;
    picker.PickAt(CPoint(3, 2));
    EXPECT_EQ(view.params.m_lMax, 90);
}
