// The crop dialog's rules: the aspect it opens on, the crops the aspects fit, and the crop
// tool's drags.
#include "src/dialogs/printstudio/CropImageModel.h"

#include <gtest/gtest.h>

namespace {

// An aspect that is not in the list gives the list's size, an index past the end.
int IndexOf(const CropImageModel& model, CropAspect aspect)
{
    const auto& aspects = model.GetAspects();
    return int(std::find(aspects.begin(), aspects.end(), aspect) - aspects.begin());
}

// The tool pressed at from (after hovering there), dragged to to and let go.
void Drag(CCropTool& tool, CPoint from, CPoint to, UINT flags = 0)
{
    // Hovering comes first because it decides what the press takes hold of: a handle, the inside
    // of the crop or the area outside it. At scale 1.0 an image pixel is a view pixel.
    tool.Hover(from, 1.0);
    tool.BeginDrag(from);
    tool.DragTo(to, flags);
    tool.EndDrag();
}

} // namespace

// An empty cell size leaves the Cell entry out of the list, which shifts the entries after it;
// that is why the other tests look up indices with IndexOf. A crop that is already smaller than
// the image opens on Unconstrained, so it is shown unchanged instead of being refitted.
TEST(CropImageModel, OpensOnImageForTheWholeImageAndOnUnconstrainedForACrop)
{
    struct Case {
        const char* what;
        CRect crop;
        CSize cell;
        std::vector<CropAspect> list;
        CropAspect opened;
        CRect shown;
    };
    using A = CropAspect;
    const Case cases[] = {
        {"whole image, a cell", CRect(0, 0, 600, 400), CSize(1440, 2880), {A::Unconstrained, A::Cell, A::Image, A::Custom},
         A::Image, CRect(0, 0, 600, 400)},
        {"whole image, no cell", CRect(0, 0, 600, 400), CSize(), {A::Unconstrained, A::Image, A::Custom}, A::Image,
         CRect(0, 0, 600, 400)},
        {"cropped", CRect(10, 20, 110, 220), CSize(1440, 2880), {A::Unconstrained, A::Cell, A::Image, A::Custom},
         A::Unconstrained, CRect(10, 20, 110, 220)},
    };
    for (const Case& c : cases) {
        const CropImageModel model(CSize(600, 400), c.crop, c.cell);
        EXPECT_EQ(model.GetAspects(), c.list) << c.what;
        EXPECT_EQ(model.GetAspect(), c.opened) << c.what;
        EXPECT_EQ(model.GetCrop(), c.shown) << c.what;
        EXPECT_FALSE(model.AreTermsEnabled()) << c.what;
    }
}

// One model runs through all the cases, so their order matters: the last case expects the square
// left by the one before it. At 3:2 the full height of 300 gives a width of 450, starting at (600
// - 450) / 2 = 75. The 1440 x 2880 cell is 1:2, so 150 wide, starting at 225.
TEST(CropImageModel, EachAspectFitsTheLargestCentredCropOfItsProportions)
{
    struct Case {
        CropAspect aspect;
        double width, height;
        CRect crop;
        bool terms;
        bool constrained;
    };
    const Case cases[] = {
        {CropAspect::Custom, 3, 2, CRect(75, 0, 525, 300), true, true},   // 300:200 in 600 x 300
        {CropAspect::Cell, 1, 1, CRect(225, 0, 375, 300), false, true},   // a 1 x 2 cell
        {CropAspect::Image, 1, 1, CRect(0, 0, 600, 300), false, true},
        {CropAspect::Custom, 1, 1, CRect(150, 0, 450, 300), true, true},
        {CropAspect::Unconstrained, 1, 1, CRect(150, 0, 450, 300), false, false}, // keeps the crop
    };
    CropImageModel model(CSize(600, 300), CRect(0, 0, 600, 300), CSize(1440, 2880));
    for (const Case& c : cases) {
        // The terms are set for every case, even where the aspect ignores them; the Cell and Image
        // results show that they have no effect there.
        ASSERT_TRUE(model.SetCustomTerms(c.width, c.height));
        model.SetAspectIndex(IndexOf(model, c.aspect));
        EXPECT_EQ(model.GetCrop(), c.crop) << int(c.aspect) << " " << c.width << ":" << c.height;
        EXPECT_EQ(model.AreTermsEnabled(), c.terms) << int(c.aspect);
        EXPECT_EQ(model.GetTool().IsConstrained(), c.constrained) << int(c.aspect);
    }
    // Terms outside 1 to 30000 are refused.
    EXPECT_FALSE(model.SetCustomTerms(0.5, 2));
    EXPECT_FALSE(model.SetCustomTerms(2, 30001));
    // A refused pair is dropped whole: the valid width of 2 in the second call was not taken, and
    // the 1 from the last case remains.
    EXPECT_EQ(model.GetWidthTerm(), 1.0);
}

// In the first case the free drag gives 300 x 250, and the ratio cuts it to 250 x 250 with the
// opposite corner fixed. The move by (150, -50) would reach x 650 and y -50, so it is shifted back
// to end at 600 and start at 0. A crop newly drawn from outside is not held to the ratio: it comes
// out 50 x 350 after clamping. One with no width or height is discarded.
TEST(CropImageModel, TheToolDrawsMovesAndResizesInsideTheImage)
{
    struct Case {
        const char* what;
        CPoint from, to;
        UINT flags;
        CRect crop;
    };
    // The crop is the square (100, 0, 500, 400) of a 600 x 400 image, held to its ratio.
    const Case cases[] = {
        {"a corner keeps the ratio", CPoint(500, 400), CPoint(400, 250), 0, CRect(100, 0, 350, 250)},
        {"the top-left corner about the bottom-right", CPoint(100, 0), CPoint(250, 100), 0, CRect(250, 150, 500, 400)},
        {"Shift frees a corner", CPoint(500, 400), CPoint(400, 250), CConstrainMan::kShift, CRect(100, 0, 400, 250)},
        {"a side handle is never held", CPoint(500, 200), CPoint(400, 250), 0, CRect(100, 0, 400, 400)},
        {"a side stops at the image edge", CPoint(100, 200), CPoint(-90, 200), 0, CRect(0, 0, 500, 400)},
        {"a move is pushed back inside", CPoint(300, 200), CPoint(450, 150), 0, CRect(200, 0, 600, 400)},
        {"a new crop is clamped to the image", CPoint(50, 50), CPoint(-40, 900), 0, CRect(0, 50, 50, 400)},
        {"a click outside keeps the crop", CPoint(50, 50), CPoint(50, 50), 0, CRect(100, 0, 500, 400)},
        {"a flat new crop keeps the old one", CPoint(20, 50), CPoint(60, 50), 0, CRect(100, 0, 500, 400)},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh model, because a drag changes the crop that the next case would
        // start from.
        CropImageModel model(CSize(600, 400), CRect(0, 0, 600, 400), CSize());
        ASSERT_TRUE(model.SetCustomTerms(1, 1));
        model.SetAspectIndex(IndexOf(model, CropAspect::Custom));
        ASSERT_EQ(model.GetCrop(), CRect(100, 0, 500, 400));
        Drag(model.GetTool(), c.from, c.to, c.flags);
        EXPECT_EQ(model.GetCrop(), c.crop) << c.what;
    }
}

TEST(CropImageModel, HoverFindsHandlesByViewPixelsAndClearTakesTheWholeImage)
{
    CropImageModel model(CSize(600, 400), CRect(100, 100, 300, 300), CSize());
    CCropTool& tool = model.GetTool();
    // At half size a view pixel covers two image pixels: a handle reaches 8 pixels.
    tool.Hover(CPoint(308, 292), 2.0);
    EXPECT_EQ(tool.GetMode(), CCropTool::OnHandle);
    EXPECT_EQ(tool.GetHandle(), 7);
    tool.Hover(CPoint(308, 292), 1.0);
    EXPECT_EQ(tool.GetMode(), CCropTool::Outside);
    // Exactly 4 pixels above the middle of the top side, which is handle 1: the limit of the reach
    // still counts.
    tool.Hover(CPoint(200, 96), 1.0);
    EXPECT_EQ(tool.GetHandle(), 1);
    tool.Hover(CPoint(200, 200), 1.0);
    EXPECT_EQ(tool.GetMode(), CCropTool::Inside);

    model.Clear();
    EXPECT_EQ(model.GetCrop(), CRect(0, 0, 600, 400));
    EXPECT_EQ(model.GetAspect(), CropAspect::Image);
}
