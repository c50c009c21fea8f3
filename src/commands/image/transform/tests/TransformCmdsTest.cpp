// Flip, rotate and image size on small documents: geometry, pixels moved whole, undo.
#include "src/commands/image/transform/FlipCmd.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/commands/image/transform/StraightenCmd.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/guides/Guides.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The comma expression runs the registration during static initialisation, before a test body
// executes, so the commands under test find their undo records registered.
const bool kTransformRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);

// The fixture owns one document with one layer. Open builds both, Run executes a command on them,
// and doc and layer only point into what owner holds, so a test must call Open before using
// either.
struct TransformCmdsTest : ::testing::Test {
    std::unique_ptr<CTavrinDoc> owner;
    CTavrinDoc* doc = nullptr;
    CLayer* layer = nullptr;

    // A new document of the size with one opaque layer, 72.5 dpi.
    void Open(CSize size)
    {
        // Assigning a new document destroys the one from an earlier Open, which gives each case of
        // a looped test a fresh start.
        owner = std::make_unique<CTavrinDoc>();
        doc = owner.get();
        InstallCommandStack(*doc, kUndoSteps.defaultValue);
        doc->SetSize(size);
        doc->SetResolution(72.5);
        auto owned = std::make_unique<CLayer>();
        owned->CreateBitmap(size, ColourMode::RGB, 8, false);
        // Every pixel its own colour: blue x, green y, red x + y.
        LockedBitmap& bitmap = *owned->GetBitmap();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x) {
                // Bytes lie in the order blue, green, red, alpha, and the casts wrap at 256: at
                // (199, 149) red is 348 - 256 = 92. Colours stay unique while neither side exceeds
                // 256 pixels; the larger 640 x 480 test compares no pixels.
                BYTE* p = bitmap.GetRow(y) + x * 4;
                p[0] = BYTE(x), p[1] = BYTE(y), p[2] = BYTE(x + y), p[3] = 255;
            }
        // The plain pointer is taken before the move below hands the layer to the document.
        layer = owned.get();
        doc->AddLayer(std::move(owned), true);
        doc->SetCurrentLayer(layer);
    }
    // Takes a command fresh from new and holds it for the length of the call. A test that reads
    // the command's fields afterwards needs its own CPtr on it. Interactive mode is switched off
    // so that the command works from its constructor values.
    int Run(CCmd* command)
    {
        Kernel::CPtr<CCmd> held(command);
        held->SetInteractive(false);
        held->SetDocument(doc);
        CmdSession session(doc);
        return session.Execute(held);
    }
    // Sorting drops the positions, so two results are equal when a transform merely moved pixels
    // about. A blended, lost or doubled colour makes them differ.
    std::vector<DWORD> SortedPixels() const
    {
        std::vector<DWORD> pixels;
        const CRect bounds = layer->GetBounds();
        for (int y = bounds.top; y < bounds.bottom; ++y)
            for (int x = bounds.left; x < bounds.right; ++x) pixels.push_back(layer->GetPixelAt(CPoint(x, y)));
        std::sort(pixels.begin(), pixels.end());
        return pixels;
    }
    // The colour Open gave the pixel at (x, y).
    static DWORD Original(int x, int y) { return 0xFF000000u | DWORD(BYTE(x)) << 16 | DWORD(BYTE(y)) << 8 | BYTE(x + y); }
};

} // namespace

TEST_F(TransformCmdsTest, TheRotationPivotKeepsQuarterTurnsOnThePixelGrid)
{
    struct Case {
        CRect bounds;
        O2DDblPoint pivot;
    };
    // An anticlockwise quarter turn about (px, py) takes (x, y) to (y + px - py, px + py - x), so
    // pixel corners stay whole only if px + py and px - py are whole. The true centre (50.5, 50)
    // of 101 x 100 sums to 100.5, hence the expected (50, 50). The centre (50.5, 50.5) of 101 x
    // 101 gives 101 and 0 and is kept.
    const Case cases[] = {
        {CRect(0, 0, 101, 100), {50.0, 50.0}},
        {CRect(0, 0, 101, 101), {50.5, 50.5}},
        {CRect(0, 0, 100, 101), {50.0, 50.0}},
        {CRect(2, 4, 12, 10), {7.0, 7.0}},
    };
    for (const Case& c : cases) EXPECT_EQ(CRotateCmd::Pivot(c.bounds), c.pivot) << c.bounds.right << 'x' << c.bounds.bottom;
}

TEST_F(TransformCmdsTest, AQuarterTurnAnticlockwiseMovesEveryPixelWholeAndUndoTurnsItBack)
{
    // Sides of unequal parity put the true centre half a pixel off the grid, the case where
    // resampling would blend neighbours.
    Open(CSize(101, 100));
    const std::vector<DWORD> before = SortedPixels();
    // Angles count hundredths of a degree, positive anticlockwise, so 9000 is a quarter turn.
    ASSERT_EQ(Run(new CRotateCmd(9000, TransformTarget::WholeImage)), CmdResult::Done);
    EXPECT_EQ(doc->GetSize(), CSize(100, 101));
    EXPECT_EQ(layer->GetBounds(), CRect(0, 0, 100, 101));
    EXPECT_EQ(SortedPixels(), before);
    // The top-right corner comes to the top-left, the top-left to the bottom-left.
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 0)), Original(100, 0));
    // Pixel (x, y) lands at (y, 100 - x): (0, 0) goes to (0, 100), and (100, 99) goes to (99, 0).
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 100)), Original(0, 0));
    EXPECT_EQ(layer->GetPixelAt(CPoint(99, 0)), Original(100, 99));

    GetCommandStack(doc)->Undo();
    EXPECT_EQ(doc->GetSize(), CSize(101, 100));
    EXPECT_EQ(layer->GetPixelAt(CPoint(100, 0)), Original(100, 0));
    EXPECT_EQ(doc->GetResolution(), 72.5);
}

TEST_F(TransformCmdsTest, FlippingTheImageMirrorsItInPlace)
{
    Open(CSize(5, 3));
    ASSERT_EQ(Run(new CFlipCmd(0, TransformTarget::WholeImage)), CmdResult::Done);
    EXPECT_EQ(doc->GetSize(), CSize(5, 3));
    // Direction 0 mirrors left to right, taking x to 4 - x, so column 0 now shows the old column
    // 4.
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 1)), Original(4, 1));
    ASSERT_EQ(Run(new CFlipCmd(1, TransformTarget::WholeImage)), CmdResult::Done);
    // Direction 1 mirrors top to bottom on top of the first flip: row 0 comes from row 2 and
    // column 0 from column 4, hence (4, 2).
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 0)), Original(4, 2));
}

TEST_F(TransformCmdsTest, ImageSizeComputesTheDependentSizeOrScalesByPercent)
{
    struct Case {
        const char* name;
        bool resample;
        int unit;
        int width, height;
        CSize size;       // the canvas afterwards
        int storedHeight; // the command's height afterwards
    };
    // With width 300 the height follows the proportions: 480 * 300 / 640 = 225, and the command
    // stores it in place of -1. In percent both sides are halved and the stored height remains 50.
    // Without resampling the 10 x 10 is ignored and only the resolution changes.
    const Case cases[] = {
        {"width leads", true, 7, 300, -1, CSize(300, 225), 225},
        {"percent", true, CImageSizeCmd::kPercentUnit, 50, 50, CSize(320, 240), 50},
        {"resolution only", false, 7, 10, 10, CSize(640, 480), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(CSize(640, 480));
        auto* command = new CImageSizeCmd(CSize(c.width, c.height), 300.0, c.unit);
        command->m_resample = c.resample;
        // This second holder keeps the command alive after Run lets go of it, because m_height is
        // read below.
        Kernel::CPtr<CImageSizeCmd> held(command);
        ASSERT_EQ(Run(command), CmdResult::Done);
        EXPECT_EQ(doc->GetSize(), c.size);
        EXPECT_EQ(command->m_height, c.storedHeight);
        EXPECT_EQ(doc->GetResolution(), 300.0);
        // Size and resolution change together as one step, so a single Undo has to restore both.
        EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 1);
        GetCommandStack(doc)->Undo();
        EXPECT_EQ(doc->GetSize(), CSize(640, 480));
        EXPECT_EQ(doc->GetResolution(), 72.5);
    }
}

TEST_F(TransformCmdsTest, AnImageSizeThatCannotScaleChangesNothing)
{
    Open(CSize(8, 6));
    auto* command = new CImageSizeCmd(CSize(0, 0), 300.0, 7);
    // With the proportions unlocked, neither zero side can be worked out from the other. The
    // command must then refuse as a whole: the resolution of 300 is not applied either, and no
    // undo step appears.
    command->m_keepAspect = false;
    EXPECT_EQ(Run(command), CmdResult::NothingDone);
    EXPECT_EQ(doc->GetSize(), CSize(8, 6));
    EXPECT_EQ(doc->GetResolution(), 72.5);
    EXPECT_EQ(GetCommandStack(doc)->UndoSize(), 0);
}

TEST_F(TransformCmdsTest, StraightenCropsToTheLargestCentredRectangleOfTheCanvasProportions)
{
    // 10 degrees on 400 x 300: the crop is 0.822 of the canvas, centred.
    const CRect crop = CStraightenCmd::CropToFit(CSize(400, 300), 1000);
    // The height is the tighter limit: 300 / (400 sin 10 + 300 cos 10) = 300 / 364.9 = 0.822,
    // against 0.897 for the width. That leaves about 329 x 247, so the left edge is near (400 -
    // 329) / 2 = 35.5; the tolerance of 1 absorbs the rounding.
    EXPECT_NEAR(crop.left, 35, 1);
    EXPECT_NEAR(crop.top, 26, 1);
    EXPECT_NEAR(crop.right, 364, 1);
    EXPECT_NEAR(crop.bottom, 273, 1);
    EXPECT_EQ(CStraightenCmd::CropToFit(CSize(400, 300), 36000 - 1000), crop) << "the same turn the other way";
}

TEST_F(TransformCmdsTest, StraightenCropsGrowsOrKeepsTheCanvasAsOneStep)
{
    // Growing needs 200 cos 10 + 150 sin 10 = 223.01 by 200 sin 10 + 150 cos 10 = 182.45, which
    // rounds up to 224 x 183. Mode 2 keeps the canvas, and so does a straighten of less than the
    // whole image, even when cropping is asked for.
    const struct {
        bool wholeImage;
        int canvasMode;
        CSize size;
    } cases[] = {
        {true, CStraightenCmd::kCropToFit, CStraightenCmd::CropToFit(CSize(200, 150), 1000).Size()},
        {true, CStraightenCmd::kGrowToFit, CSize(224, 183)},
        {true, 2, CSize(200, 150)},
        {false, CStraightenCmd::kCropToFit, CSize(200, 150)},
    };
    for (const auto& c : cases) {
        Open(CSize(200, 150));
        LumivexCmdStack& stack = *GetCommandStack(doc);
        ASSERT_EQ(Run(new CStraightenCmd(1000, c.wholeImage, c.canvasMode)), CmdResult::Done);
        EXPECT_NEAR(doc->GetSize().cx, c.size.cx, 1) << c.wholeImage << " " << c.canvasMode;
        EXPECT_NEAR(doc->GetSize().cy, c.size.cy, 1) << c.wholeImage << " " << c.canvasMode;
        // Turning and resizing the canvas must share one undo entry, so that one Undo brings back
        // both the size and the pixels.
        ASSERT_EQ(stack.UndoSize(), 1);
        EXPECT_EQ(stack.GetUndo(0)->GetDescription(0), "Straighten");
        stack.Undo();
        EXPECT_EQ(doc->GetSize(), CSize(200, 150));
        EXPECT_EQ(layer->GetPixelAt(CPoint(7, 5)), Original(7, 5));
    }
    Open(CSize(20, 10));
    // A zero angle still reports Done, but the canvas keeps its size.
    EXPECT_EQ(Run(new CStraightenCmd(0, true, 0)), CmdResult::Done);
    EXPECT_EQ(doc->GetSize(), CSize(20, 10));
}

TEST_F(TransformCmdsTest, WholeImageTransformsMapGuidesHotspotsAndSlicesOnceThroughUndoAndRedo)
{
    // A 200 x 100 image with guides at y 50 and x 100, a hotspot, slice lines at y 40 and x 120
    // and a link in the cell above and right of them. A quarter turn anticlockwise maps (x, y)
    // to (y, 200 - x), so horizontal guides and lines become vertical ones.
    struct Case {
        const char* name;
        // A function instead of a ready command, so that each case creates its command only when
        // it is about to run.
        CCmd* (*make)();
        CSize size;
        CRect hotspot;
        double horizontalGuide, verticalGuide;
        std::int32_t horizontalSlice, verticalSlice;
        int linkRow, linkColumn;
    };
    // For the quarter turn the hotspot's x range 20 to 60 becomes y 140 to 180, and its y range 10
    // to 30 becomes x. The slice line at x 120 becomes the horizontal one at y 80, and the linked
    // cell ends up top left. The flip takes x to 200 - x, so the line at 120 moves to 80 and the
    // link changes column. Halving keeps the link in its cell.
    const Case cases[] = {
        {"quarter turn", [] { return static_cast<CCmd*>(new CRotateCmd(9000, TransformTarget::WholeImage)); },
         CSize(100, 200), CRect(10, 140, 30, 180), 100, 50, 80, 40, 0, 0},
        {"flip", [] { return static_cast<CCmd*>(new CFlipCmd(0, TransformTarget::WholeImage)); }, CSize(200, 100),
         CRect(140, 10, 180, 30), 50, 100, 40, 80, 0, 0},
        {"half size", [] { return static_cast<CCmd*>(new CImageSizeCmd(CSize(50, 50), 72.5, CImageSizeCmd::kPercentUnit)); },
         CSize(100, 50), CRect(10, 5, 30, 15), 25, 50, 20, 60, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(CSize(200, 100));
        // False selects the horizontal guides, placed by y, and true the vertical ones, placed by
        // x; the slice lines below follow the same convention.
        doc->GetGuides(false).Positions() = {50};
        doc->GetGuides(true).Positions() = {100};
        GetImageMaps(*doc).AddImageMap(std::make_unique<CImageMap>(CImageMap::Rectangle, CRect(20, 10, 60, 30), nullptr));
        CSliceGrid& grid = GetSliceGrid(*doc);
        grid.AddImageSliceLine(false, 40);
        grid.AddImageSliceLine(true, 120);
        // Two crossing lines make four cells, and the URL marks row 0, column 1 so that its path
        // through the transform can be followed.
        grid.GetImageSlice(0, 1)->url = "link";
        const auto check = [&](CSize size, const CRect& hotspot, double horizontalGuide, double verticalGuide,
                               std::int32_t horizontalSlice, std::int32_t verticalSlice, int linkRow, int linkColumn) {
            EXPECT_EQ(doc->GetSize(), size);
            EXPECT_EQ(GetImageMaps(*doc).GetImageMap(0)->GetRect(), hotspot);
            EXPECT_EQ(doc->GetGuides(false).Positions(), std::vector<double>{horizontalGuide});
            EXPECT_EQ(doc->GetGuides(true).Positions(), std::vector<double>{verticalGuide});
            EXPECT_EQ(grid.GetSlices(false).Positions(), std::vector<std::int32_t>{horizontalSlice});
            EXPECT_EQ(grid.GetSlices(true).Positions(), std::vector<std::int32_t>{verticalSlice});
            // Testing the other three cells for an empty URL shows that the link moved instead of
            // being copied.
            for (int row = 0; row < 2; ++row)
                for (int column = 0; column < 2; ++column)
                    EXPECT_EQ(grid.GetImageSlice(row, column)->url, row == linkRow && column == linkColumn ? "link" : "");
        };
        ASSERT_EQ(Run(c.make()), CmdResult::Done);
        check(c.size, c.hotspot, c.horizontalGuide, c.verticalGuide, c.horizontalSlice, c.verticalSlice, c.linkRow,
              c.linkColumn);
        // Edit > Undo and Redo run inside an edit of the document, as the hotspot records need.
        doc->BeginEdit();
        GetCommandStack(doc)->Undo();
        // These are the values set up above, so a guide, hotspot or slice restored twice or not at
        // all fails here.
        check(CSize(200, 100), CRect(20, 10, 60, 30), 50, 100, 40, 120, 0, 1);
        GetCommandStack(doc)->Redo();
        doc->EndEdit();
        check(c.size, c.hotspot, c.horizontalGuide, c.verticalGuide, c.horizontalSlice, c.verticalSlice, c.linkRow,
              c.linkColumn);
        // Called while the document still exists, because the next Open replaces it.
        ForgetWebMaps(*doc);
    }
}

TEST_F(TransformCmdsTest, FlippingTheSelectionMirrorsOnlyTheSelectedPixelsAndTheSelection)
{
    Open(CSize(6, 4));
    auto selection = std::make_unique<CRegion>(8);
    selection->Create(CRect(0, 0, 2, 1), 255, 8);
    doc->SetSelectionRegion(std::move(selection));
    // The mirror axis is the centre of the selection, x = 1, not that of the canvas, x = 3. Pixels
    // 0 and 1 therefore swap, pixel 3 stays, and the selection maps onto itself.
    ASSERT_EQ(Run(new CFlipCmd(0, TransformTarget::Selection)), CmdResult::Done);
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 0)), Original(1, 0));
    EXPECT_EQ(layer->GetPixelAt(CPoint(1, 0)), Original(0, 0));
    EXPECT_EQ(layer->GetPixelAt(CPoint(3, 0)), Original(3, 0));
    EXPECT_EQ(doc->GetSelectionRegion()->GetBounds(), CRect(0, 0, 2, 1));
    GetCommandStack(doc)->Undo();
    EXPECT_EQ(layer->GetPixelAt(CPoint(0, 0)), Original(0, 0));
    EXPECT_EQ(doc->GetSize(), CSize(6, 4));
}
