/*
 * Runs the brush and pattern commands with hooks that record what they are given instead of
 * storing it. The tests look at the mask, size and spacing of a brush, at the pixels of a pattern,
 * and at the results for refused input. None of these runs may leave an undo step where the steps
 * are counted.
 */
#include "src/commands/edit/paint/DefineBrushCmd.h"

#include "platform/common/OCMessage.h"
#include "src/drawingengine/viruv/VirUVBitmapBrushTip.h"
#include "src/commands/edit/paint/tests/PaintTestDoc.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

struct DefineBrushCmdTest : PaintDocTest {
    // The canvas is wider than 1000 pixels so that a selection can exceed the limit.
    DefineBrushCmdTest() : PaintDocTest(CSize(1200, 20), CRect(0, 0, 1200, 20)) {}
    ~DefineBrushCmdTest() override
    {
        // The hooks and the message handler outlive the test, and their lambdas refer to its
        // locals, so both are reset here.
        GetBrushCommandHooks() = {};
        OCSetMessageHandler({});
    }
};

TEST_F(DefineBrushCmdTest, ASelectionWiderThanAThousandPixelsIsRefusedWithTheMessage)
{
    std::vector<std::string> messages;
    OCSetMessageHandler([&](OCMessageKind, std::string_view text) { messages.emplace_back(text); });
    int added = 0;
    GetBrushCommandHooks().addBrush = [&](VirUVBitmapBrushTip&) { return ++added > 0; };
    // At 1001 by 10 only the width is too large, by one pixel, which is enough for a refusal.
    Select(CRect(0, 0, 1001, 10));
    EXPECT_EQ(Run(new CDefineBrushCmd), CmdResult::NothingDone);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Unable to create brush because the selected area is larger than 1000 x 1000 pixels.");
    EXPECT_EQ(added, 0);
}

TEST_F(DefineBrushCmdTest, BlackPaintsFullyWhiteNotAtAllAndNoStepIsLeft)
{
    // The left half of the layer black, the right half clear (white under it).
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x) std::memcpy(layer->GetBitmap()->GetRow(y) + x * 4, "\0\0\0\xFF", 4);
    std::vector<int> tip;
    GetBrushCommandHooks().addBrush = [&](VirUVBitmapBrushTip& made) {
        const LockedBitmap& mask = *made.GetSource();
        // Records the first and last mask bytes of the top row, then the tip's width and spacing.
        tip = {mask.GetRow(0)[0], mask.GetRow(0)[mask.Width() - 1], made.GetSize().cx, int(made.GetSpacing())};
        return true;
    };
    Select(CRect(0, 0, 20, 10));
    EXPECT_EQ(Run(new CDefineBrushCmd), CmdResult::Done);
    // Pixel 0 is black and gives 255; pixel 19 is clear, counts as white and gives 0. The width of
    // 20 is the selection's.
    EXPECT_EQ(tip, (std::vector<int>{255, 0, 20, 5}));
    EXPECT_EQ(Steps(), 0);
    // A hook that refuses the brush turns the result into Cancelled.
    GetBrushCommandHooks().addBrush = [](VirUVBitmapBrushTip&) { return false; };
    EXPECT_EQ(Run(new CDefineBrushCmd), CmdResult::Cancelled);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(DefineBrushCmdTest, APatternIsThePictureOnWhiteOrTheSelectionWithTransparencyOutsideIt)
{
    std::vector<std::vector<int>> patterns;
    GetBrushCommandHooks().addPattern = [&](LockedBitmap& picture) {
        // Points at the last pixel of the top row. A picture without a fourth byte per pixel has
        // no alpha, so 255 is noted for it.
        const BYTE* right = picture.GetRow(0) + (picture.Width() - 1) * picture.GetBytesPerPixel();
        patterns.push_back({picture.Width(), right[0], picture.GetBytesPerPixel() == 4 ? right[3] : 255});
        return true;
    };
    EXPECT_EQ(Run(new CCreatePatternCmd), CmdResult::Done);
    // The region is built by hand because one pixel of its mask has to differ from the rest of the
    // rectangle.
    auto partly = std::make_unique<CRegion>(8);
    partly->Create(CRect(0, 0, 20, 10), 255, 8);
    partly->GetBitmap()->GetRow(0)[19] = 0; // the corner is not selected
    doc.SetSelectionRegion(std::move(partly));
    EXPECT_EQ(Run(new CCreatePatternCmd), CmdResult::Done);
    ASSERT_EQ(patterns.size(), 2u);
    EXPECT_EQ(patterns[0], (std::vector<int>{1200, 255, 255})); // clear pixels show white
    EXPECT_EQ(patterns[1][0], 20);
    // The corner taken out of the mask arrives with alpha 0, though it lies inside the selection's
    // bounds.
    EXPECT_EQ(patterns[1][2], 0);
    EXPECT_EQ(Steps(), 0);
}

} // namespace
