// Colour mode conversion and Auto Levels / Auto Contrast on small documents.
#include "src/commands/image/colour/AutoLevelsCmd.h"
#include "src/commands/image/colour/SetImageColourModeCmd.h"

#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// The commands below create their undo records by type, so the types must be registered before the
// first one runs.
const bool kColourRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);

// A layer whose pixels cannot be converted, as when memory runs out.
struct RefusingLayer : CLayer {
    // Only the conversion is replaced, so the layer can be filled and added like an ordinary one.
    bool ConvertFormat(int, int) override { return false; }
};

struct ColourCmdsTest : ::testing::Test {
    CTavrinDoc doc;

    ColourCmdsTest()
    {
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        doc.SetSize(CSize(16, 8));
    }
    // The layer type is a parameter so that a test can add a RefusingLayer through the same steps.
    template <class Layer = CLayer>
    CLayer* Add(COLORREF colour)
    {
        auto owned = std::make_unique<Layer>();
        owned->CreateBitmap(CSize(16, 8), ColourMode::RGB, 8, true);
        owned->FillColour(colour, 100, nullptr, 7);
        CLayer* added = owned.get();
        doc.AddLayer(std::move(owned), true);
        // Auto Levels works on the active layer, so the newest layer is made current.
        doc.SetCurrentLayer(added);
        return added;
    }
    std::unique_ptr<CRegion> Region(const CRect& rect, BYTE value)
    {
        auto region = std::make_unique<CRegion>(8);
        region->Create(rect, value, 8);
        return region;
    }
    int Run(CCmd* command)
    {
        Kernel::CPtr<CCmd> held(command);
        held->SetInteractive(false);
        held->SetDocument(&doc);
        CmdSession session(&doc);
        return session.Execute(held);
    }
    // Lets a test check that a command added exactly one step, or none when it failed or had
    // nothing to do.
    int Steps() const { return GetCommandStack(&doc)->UndoSize(); }
    // A red ramp from 50 at the left to 200 at the right, green and blue at 100.
    void Ramp(CLayer& layer)
    {
        LockedBitmap& bitmap = *layer.GetBitmap();
        for (int y = 0; y < bitmap.Height(); ++y)
            for (int x = 0; x < bitmap.Width(); ++x) {
                // Four bytes a pixel in the order blue, green, red, alpha. Column 0 gets red 50
                // and column 15 gets 50 + 150 = 200.
                BYTE* p = bitmap.GetRow(y) + x * 4;
                p[0] = 100, p[1] = 100, p[2] = BYTE(50 + x * 10), p[3] = 255;
            }
    }
    // Red is the low byte of the value read. Row 4 is inside the selected rows 2 to 5 of the
    // selection test, so the same helper serves there.
    static int Red(const CLayer& layer, int x) { return int(layer.GetPixelAt(CPoint(x, 4)) & 0xFF); }
};

} // namespace

TEST_F(ColourCmdsTest, RgbToGrey16ConvertsLayersMasksChannelsAndSelectionAndUndoGivesTheEightBitsBack)
{
    CLayer* layer = Add(0x204060);
    layer->SetMask(Region(CRect(0, 0, 16, 8), 200));
    doc.AddChannel(std::make_unique<CSelectionChannel>(Region(CRect(0, 0, 4, 4), 100), "Alpha 1"));
    doc.SetSelectionRegion(Region(CRect(2, 2, 6, 6), 3));

    // Mode 3 is greyscale. Colour and depth change together, so one command has to carry both
    // through undo.
    ASSERT_EQ(Run(new CSetImageColourModeCmd(3, 16)), CmdResult::Done);
    EXPECT_EQ(doc.GetColourMode(), 3);
    EXPECT_EQ(doc.GetBitsPerChannel(), 16);
    EXPECT_EQ(layer->GetBitmap()->GetBitsPerChannel(), 16);
    EXPECT_EQ(layer->GetMask()->GetBitDepth(), 16);
    EXPECT_EQ(doc.GetChannel(0)->GetRegion()->GetBitDepth(), 16);
    const CRegion& selection = *doc.GetSelectionRegion();
    ASSERT_EQ(selection.GetBitDepth(), 16);
    // Going from 8 to 16 bits multiplies by 257, so 3 becomes 771 and 255 becomes exactly 65535.
    EXPECT_EQ(reinterpret_cast<const WORD*>(selection.GetBitmap()->GetRow(0))[0], 3 * 257);

    // The repeated command returns before it takes a record, so the count stays at one step.
    EXPECT_EQ(Run(new CSetImageColourModeCmd(3, 16)), CmdResult::NothingNeeded);
    EXPECT_EQ(Steps(), 1);

    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(doc.GetColourMode(), 0);
    EXPECT_EQ(doc.GetBitsPerChannel(), 8);
    EXPECT_EQ(layer->GetBitmap()->GetBitsPerChannel(), 8);
    // Grey pixels no longer hold the colour, so the exact value shows that undo restores stored
    // pixels and does not convert back.
    EXPECT_EQ(layer->GetPixelAt(CPoint(1, 1)), 0xFF204060u);
    EXPECT_EQ(layer->GetMask()->GetBitDepth(), 8);
    EXPECT_EQ(doc.GetChannel(0)->GetRegion()->GetBitDepth(), 8);
    EXPECT_EQ(doc.GetSelectionRegion()->GetBitDepth(), 8);
}

TEST_F(ColourCmdsTest, ALayerThatCannotBeConvertedLeavesTheDocumentAsItWas)
{
    CLayer* first = Add(0x204060);
    Add<RefusingLayer>(0x102030);
    // The ordinary layer could be converted, but the refusing one makes the whole command fail.
    // Both depths must still be 8 afterwards and no undo step may exist.
    EXPECT_EQ(Run(new CSetImageColourModeCmd(0, 16)), CmdResult::NothingDone);
    EXPECT_EQ(doc.GetBitsPerChannel(), 8);
    EXPECT_EQ(first->GetBitmap()->GetBitsPerChannel(), 8);
    EXPECT_EQ(first->GetPixelAt(CPoint(1, 1)), 0xFF204060u);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(ColourCmdsTest, AutoLevelsStretchesARampToTheFullRangeAsOneStep)
{
    CLayer* layer = Add(0);
    Ramp(*layer);
    // Each column holds 8 of the 128 pixels, well over the 0.5 % limit of 0.64, so the end columns
    // themselves set the points: 50 becomes 0 and 200 becomes 255.
    ASSERT_EQ(Run(new CAutoLevelsCmd(0)), CmdResult::Done);
    EXPECT_EQ(Red(*layer, 0), 0);
    EXPECT_EQ(Red(*layer, 15), 255);
    // The Levels effect runs nested inside the command and must not add a step of its own.
    EXPECT_EQ(Steps(), 1);
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(Red(*layer, 0), 50);
}

TEST_F(ColourCmdsTest, InsideASelectionOnlyTheSelectedPixelsAreMeasured)
{
    CLayer* layer = Add(0);
    Ramp(*layer);
    // Half-selected columns 4 to 11 (red 90 to 160), the middle half fully.
    auto selection = Region(CRect(4, 0, 12, 8), 0);
    // The region starts at (4, 0), so its column 0 lies over layer column 4. Rows 2 to 5 are
    // selected, 32 pixels in all.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) selection->GetBitmap()->GetRow(y)[x] = (y >= 2 && y < 6) ? 255 : 0;
    // Each selected column weighs 4 against a limit of 0.16, so the outermost ones count: 50 + 4 *
    // 10 = 90 and 50 + 11 * 10 = 160. Without the mask offset, other columns would be read.
    const MeasuredLevels measured =
        MeasureLevels(*layer->GetBitmap(), CRect(4, 0, 12, 8), selection->GetBitmap(), CRect(0, 0, 8, 8));
    EXPECT_EQ(measured.channel[0].low, 90);
    EXPECT_EQ(measured.channel[0].high, 160);
    // Green is 100 everywhere, so its low point is that value.
    EXPECT_EQ(measured.channel[1].low, 100);
    // Widening turns 255 into 65535, which still weighs 1, so the points must not change.
    ASSERT_TRUE(selection->SetBitDepth(16));
    const MeasuredLevels wide =
        MeasureLevels(*layer->GetBitmap(), CRect(4, 0, 12, 8), selection->GetBitmap(), CRect(0, 0, 8, 8));
    EXPECT_EQ(wide.channel[0].low, 90) << "a 16-bit mask weighs the same pixels";
    EXPECT_EQ(wide.channel[0].high, 160);

    // The document takes over the region, now 16 bits deep, so the command runs with a mask deeper
    // than the 8-bit layer.
    doc.SetSelectionRegion(std::move(selection));
    ASSERT_EQ(Run(new CAutoLevelsCmd(0)), CmdResult::Done);
    // The selected ends, 90 and 160, are stretched to 0 and 255, while the ends of the whole ramp
    // play no part.
    EXPECT_EQ(Red(*layer, 4), 0);
    EXPECT_EQ(Red(*layer, 11), 255);
    EXPECT_EQ(Red(*layer, 0), 50) << "outside the selection nothing changes";
}
