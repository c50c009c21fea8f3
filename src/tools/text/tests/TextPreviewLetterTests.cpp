// The letter the text tool shows while a text frame is dragged: an "A" of DejaVu Sans whose
// em is the dragged height, standing on the baseline above the box's bottom.
#include "src/tools/text/TextPreviewLetter.h"

#include <gtest/gtest.h>

TEST(TextPreviewLetter, TheLetterFillsTheDraggedHeightAboveItsBaseline)
{
    const PreviewLetter letter = MakePreviewLetter("DejaVu Sans");
    ASSERT_FALSE(letter.contours.empty());
    EXPECT_GT(letter.descent, 0.1);
    EXPECT_LT(letter.descent, 0.4);
    for (const CRect& box : {CRect(10, 20, 60, 120), CRect(-5, 0, 10, 40)}) {
        const O2DOutline placed = PlacePreviewLetter(letter, box);
        ASSERT_FALSE(placed.IsEmpty());
        const CRect drawn = placed.GetBBox();
        const int baseline = box.bottom - int(letter.descent * box.Height() + 0.5);
        // A capital stands on the baseline and reaches most of the way up the em.
        EXPECT_NEAR(drawn.bottom, baseline, 1) << box.left;
        EXPECT_LT(drawn.top, baseline - box.Height() / 2) << box.left;
        EXPECT_GE(drawn.top, box.top) << box.left;
        EXPECT_GE(drawn.left, box.left) << box.left;
        // "A" is about two thirds of an em wide.
        EXPECT_NEAR(drawn.Width(), 0.68 * box.Height(), 0.1 * box.Height()) << box.left;
    }
}
