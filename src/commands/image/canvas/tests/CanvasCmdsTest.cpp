// Canvas size, crop and reveal all on small documents: offsets, what moves and what stays,
// the background colour, and undo.
#include "src/commands/image/canvas/CanvasSizeCmd.h"
#include "src/commands/image/canvas/CropCmd.h"
#include "src/commands/image/canvas/RevealAllCmd.h"

#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"
#include "src/document/layer/Layer.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/CmdSession.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// The comma expression turns the call into an initialiser, so the record types are registered
// during static initialisation, before gtest starts the first test.
const bool kCanvasRecordsRegistered = (RegisterUndoRecords(ProgramUndoRecords()), true);

// gtest builds a new fixture for each test, so a test starts with its own empty document and
// command stack.
struct CanvasCmdsTest : ::testing::Test {
    CTavrinDoc doc;
    CLayer* background = nullptr;

    CanvasCmdsTest()
    {
        InstallCommandStack(doc, kUndoSteps.defaultValue);
        // Green is used for no layer here, so a green pixel in a result can only be area filled
        // with the background colour.
        GetPreferences().SetBackColour(0x00FF00, EditTarget::LayerPixels);
    }
    // The plain pointer is taken before the move, because the document owns the layer afterwards;
    // it is good only while the document keeps that layer.
    CLayer* Add(CSize size, COLORREF colour, bool transparent, CPoint place = CPoint(0, 0))
    {
        auto owned = std::make_unique<CLayer>();
        owned->CreateBitmap(size, ColourMode::RGB, 8, transparent);
        owned->FillColour(colour, 100, nullptr, 7);
        owned->Offset(place);
        CLayer* added = owned.get();
        doc.AddLayer(std::move(owned), true);
        return added;
    }
    // ASSERT_TRUE needs a function returning void, so the layer is handed over through the member.
    // Call this before adding other layers: the bottom, opaque layer is the one expected to count
    // as the background.
    void OpenWithBackground(CSize size)
    {
        doc.SetSize(size);
        doc.SetResolution(72.5);
        background = Add(size, 0x0000FF, false);
        ASSERT_TRUE(doc.IsBackgroundLayer(background));
    }
    // Takes a freshly allocated command and holds it by reference count until the run ends.
    // Interaction is switched off so that no dialog can open, and the document must be set before
    // the session executes the command.
    int Run(CCmd* command)
    {
        Kernel::CPtr<CCmd> held(command);
        held->SetInteractive(false);
        held->SetDocument(&doc);
        CmdSession session(&doc);
        return session.Execute(held);
    }
    // An 8-bit region with one value over the rectangle. A value of 0 gives a blank mask of that
    // size, which a test can then paint itself.
    std::unique_ptr<CRegion> Region(const CRect& rect, BYTE value = 255)
    {
        auto region = std::make_unique<CRegion>(8);
        region->Create(rect, value, 8);
        return region;
    }
};

} // namespace

TEST_F(CanvasCmdsTest, AnchorsMoveTheContentByHalvesRoundedTowardZero)
{
    struct Case {
        CSize from, to;
        int anchor;
        CPoint offset;
    };
    // The anchors count row by row from the top left, so 4 is the centre, 2 the top right and 8
    // the bottom right. The centre takes half the difference: 103 - 100 = 3 gives 1, and 97 - 100
    // = -3 gives -1, where rounding down would give -2. Anchor 9 lies past the last position and
    // moves nothing.
    const Case cases[] = {
        {CSize(100, 100), CSize(101, 101), 4, CPoint(0, 0)},
        {CSize(100, 100), CSize(103, 103), 4, CPoint(1, 1)},
        {CSize(100, 100), CSize(90, 90), 8, CPoint(-10, -10)},
        {CSize(100, 100), CSize(99, 97), 4, CPoint(0, -1)},
        {CSize(10, 10), CSize(20, 30), 2, CPoint(10, 0)},
        {CSize(10, 10), CSize(20, 30), 9, CPoint(0, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CCanvasSizeCmd::GetAnchorOffset(c.from, c.to, c.anchor), c.offset) << c.to.cx << ' ' << c.anchor;
}

TEST_F(CanvasCmdsTest, CanvasSizeMovesLayersAndChannelsFillsTheBackgroundAndUndoesWhole)
{
    OpenWithBackground(CSize(10, 10));
    CLayer* upper = Add(CSize(4, 4), 0xFF0000, true, CPoint(2, 2));
    doc.AddChannel(std::make_unique<CSelectionChannel>(Region(CRect(0, 0, 3, 3)), "Alpha 1"));
    doc.SetSelectionRegion(Region(CRect(1, 1, 5, 5)));

    // 10 - 6 leaves a canvas of 4 by 4, and anchor 8 shifts the content by the whole difference,
    // -6 on both axes.
    ASSERT_EQ(Run(new CCanvasSizeCmd(CSize(-6, -6), true, 8)), CmdResult::Done); // relative, content up-left
    EXPECT_EQ(doc.GetSize(), CSize(4, 4));
    // The upper layer goes from (2, 2) to (-4, -4) and keeps its full size although it is now
    // wholly off the canvas; the background is cut to the canvas instead.
    EXPECT_EQ(upper->GetBounds(), CRect(-4, -4, 0, 0));
    EXPECT_EQ(background->GetBounds(), CRect(0, 0, 4, 4));
    EXPECT_EQ(doc.GetChannel(0)->GetRegion()->GetBounds(), CRect(-6, -6, -3, -3));
    // Moved by -6 the selection would end at (-1, -1), outside the canvas, so none is left.
    EXPECT_EQ(doc.GetSelectionRegion(), nullptr);

    // This form takes the new size as it is, with an explicit offset. The old 4 pixels of width
    // land on columns 2 to 5, so columns 0 and 1 are new.
    ASSERT_EQ(Run(new CCanvasSizeCmd(CSize(6, 4), CPoint(2, 0))), CmdResult::Done);
    EXPECT_EQ(doc.GetSize(), CSize(6, 4));
    EXPECT_EQ(background->GetPixelAt(CPoint(0, 0)), 0xFF00FF00u) << "gained area in the background colour";
    // Pixels read back as the fill colour with alpha in the top byte: 0x0000FF becomes 0xFF0000FF.
    EXPECT_EQ(background->GetPixelAt(CPoint(3, 0)), 0xFF0000FFu);

    // One undo for each of the two commands, newest first.
    GetCommandStack(&doc)->Undo();
    GetCommandStack(&doc)->Undo();
    EXPECT_EQ(doc.GetSize(), CSize(10, 10));
    EXPECT_EQ(doc.GetResolution(), 72.5);
    EXPECT_EQ(upper->GetBounds(), CRect(2, 2, 6, 6));
    EXPECT_EQ(background->GetBounds(), CRect(0, 0, 10, 10));
    // The first command cut this pixel away, so it can only come back from pixels kept in the undo
    // record.
    EXPECT_EQ(background->GetPixelAt(CPoint(9, 9)), 0xFF0000FFu);
    EXPECT_EQ(doc.GetChannel(0)->GetRegion()->GetBounds(), CRect(0, 0, 3, 3));
    ASSERT_NE(doc.GetSelectionRegion(), nullptr);
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(1, 1, 5, 5));
}

TEST_F(CanvasCmdsTest, CropAtAPrintSizeSetsTheResolution)
{
    OpenWithBackground(CSize(1300, 1000));
    // The rectangle is 1200 by 900 pixels for a print size of 4 by 3, and 1200 / 4 = 900 / 3 =
    // 300.
    ASSERT_EQ(Run(new CCropCmd(CRect(50, 50, 1250, 950), 4.0, 3.0, 1, true)), CmdResult::Done);
    EXPECT_EQ(doc.GetSize(), CSize(1200, 900));
    EXPECT_DOUBLE_EQ(doc.GetResolution(), 300.0);
    EXPECT_EQ(background->GetBounds(), CRect(0, 0, 1200, 900));
}

TEST_F(CanvasCmdsTest, CropToAnEllipseClearsTheCornersTransparentOrInTheBackgroundColour)
{
    OpenWithBackground(CSize(20, 20));
    CLayer* upper = Add(CSize(20, 20), 0xFF0000, true);
    // A disc of diameter 12 from (4, 4).
    auto ellipse = Region(CRect(4, 4, 16, 16), 0);
    // Rows and columns count from the region's own corner, so the centre is at 5.5. Pixel (0, 0)
    // has a squared distance of 60.5, over 36, and stays 0; (6, 6) has 0.5 and is selected. The
    // disc still touches all four sides, so its bounds stay 12 by 12.
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x)
            if ((x - 5.5) * (x - 5.5) + (y - 5.5) * (y - 5.5) <= 36) ellipse->GetBitmap()->GetRow(y)[x] = 255;
    doc.SetSelectionRegion(std::move(ellipse));
    // Without a rectangle the command crops to the selection's bounds, and its shape decides which
    // pixels inside them are cleared.
    ASSERT_EQ(Run(new CCropCmd), CmdResult::Done);
    EXPECT_EQ(doc.GetSize(), CSize(12, 12));
    // A layer with transparency loses its alpha in the corners, while the background, which has
    // none to lose, takes the background colour.
    EXPECT_EQ(upper->GetPixelAt(CPoint(0, 0)) >> 24, 0u);
    EXPECT_EQ(upper->GetPixelAt(CPoint(6, 6)), 0xFFFF0000u);
    EXPECT_EQ(background->GetPixelAt(CPoint(0, 0)), 0xFF00FF00u);
    EXPECT_EQ(background->GetPixelAt(CPoint(6, 6)), 0xFF0000FFu);

    EXPECT_EQ(Run(new CCropCmd), CmdResult::NothingDone) << "no selection left to crop to";
}

TEST_F(CanvasCmdsTest, PixelsKeptOutsideACropComeBackWithRevealAll)
{
    doc.SetSize(CSize(10, 10));
    CLayer* layer = Add(CSize(10, 10), 0xFF0000, true);
    // The last argument keeps the pixels outside the rectangle: the layer slides 3 to the left and
    // stays 10 wide.
    ASSERT_EQ(Run(new CCropCmd(CRect(3, 0, 10, 10), 0, 0, 0, false)), CmdResult::Done);
    EXPECT_EQ(doc.GetSize(), CSize(7, 10));
    EXPECT_EQ(layer->GetBounds(), CRect(-3, 0, 7, 10));

    // The layer starts at -3 and ends at 7, so the canvas has to grow to 10 and the content shift
    // right by 3.
    ASSERT_EQ(Run(new RevealAllCmd), CmdResult::Done);
    EXPECT_EQ(doc.GetSize(), CSize(10, 10));
    EXPECT_EQ(layer->GetBounds(), CRect(0, 0, 10, 10));
}

TEST_F(CanvasCmdsTest, HotspotsAndSliceLinesMoveWithTheCanvasAreCroppedAndComeBackWithUndo)
{
    OpenWithBackground(CSize(10, 10));
    // Both references are read again after each command and undo, so the checks see the live
    // hotspots and grid, not copies.
    CImageMapList& maps = GetImageMaps(doc);
    CSliceGrid& grid = GetSliceGrid(doc);
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Rectangle, CRect(2, 2, 8, 6), nullptr));
    maps.AddImageMap(std::make_unique<CImageMap>(CImageMap::Ellipse, CRect(8, 8, 10, 10), nullptr));
    // The first argument is true for a vertical line. One line each way makes four cells, and cell
    // (1, 1) lies below the horizontal line and right of the vertical one.
    grid.AddImageSliceLine(false, 3);
    grid.AddImageSliceLine(true, 7);
    grid.GetImageSlice(1, 1)->url = "below-right";
    const auto lines = [&grid](bool vertical) { return grid.GetSlices(vertical).Positions(); };
    // Edit > Undo runs inside an edit of the document, as the hotspot records need.
    const auto undo = [this] {
        doc.BeginEdit();
        GetCommandStack(&doc)->Undo();
        doc.EndEdit();
    };

    // The offset has no vertical part, so the line at 7 moves to 9 and the horizontal one stays at
    // 3.
    ASSERT_EQ(Run(new CCanvasSizeCmd(CSize(12, 10), CPoint(2, 0))), CmdResult::Done);
    EXPECT_EQ(maps.GetImageMap(0)->GetRect(), CRect(4, 2, 10, 6));
    EXPECT_EQ(lines(false), std::vector<std::int32_t>{3});
    EXPECT_EQ(lines(true), std::vector<std::int32_t>{9});
    undo();
    EXPECT_EQ(maps.GetImageMap(0)->GetRect(), CRect(2, 2, 8, 6));
    EXPECT_EQ(lines(true), std::vector<std::int32_t>{7});

    // The first hotspot is clipped to (2, 2, 6, 6) and then moved by (-1, -1). The horizontal line
    // goes from 3 to 2; the vertical one at 7 lies beyond the right edge at 6.
    ASSERT_EQ(Run(new CCropCmd(CRect(1, 1, 6, 6), 0, 0, 0, true)), CmdResult::Done);
    ASSERT_EQ(maps.GetImageMapCount(), 1) << "the hotspot outside the crop is gone";
    EXPECT_EQ(maps.GetImageMap(0)->GetRect(), CRect(1, 1, 5, 5));
    EXPECT_EQ(lines(false), std::vector<std::int32_t>{2});
    EXPECT_TRUE(lines(true).empty()) << "the vertical line outside the crop is gone";
    undo();
    ASSERT_EQ(maps.GetImageMapCount(), 2);
    EXPECT_EQ(maps.GetImageMap(0)->GetRect(), CRect(2, 2, 8, 6));
    EXPECT_EQ(maps.GetImageMap(1)->GetRect(), CRect(8, 8, 10, 10));
    EXPECT_EQ(lines(true), std::vector<std::int32_t>{7});
    // Undo has to restore the contents of the removed cells as well as the line positions.
    EXPECT_EQ(grid.GetImageSlice(1, 1)->url, "below-right");
    ForgetWebMaps(doc);
}
