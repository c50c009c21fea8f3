// Moving layers, selected pixels and filters.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "platform/ui/KeyboardHook.h"
#include "src/commands/layers/edit/MoveCmds.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/document/layer/FilterLayer.h"
#include "src/settings/tests/ScopedPreference.h"
#include "src/util/region/Region.h"
#include "src/util/units/UnitTable.h"

#include <QKeyEvent>

#include <climits>
#include <cstring>

namespace {

// Value for the page-unit preference under which a move's distance is kept in inches.
constexpr int kInches = 14;

// The pixels member sets the page units to kBaseUnit before a test body runs, so the distances are
// plain pixels unless a test overrides it. The destructor puts back 1440 units per inch, because
// the inch test changes that global setting and later tests would otherwise inherit it.
struct MoveTest : LayerDocTest {
    ScopedPreference pixels{&CPreferences::GetPrintLayoutPageUnits, &CPreferences::SetPrintLayoutPageUnits, kBaseUnit};
    MoveTest() { doc.SetSize(CSize(30, 20)); }
    ~MoveTest() override { SetUnitsPerInch(1440); }
    // Copies only Width() * GetBytesPerPixel() bytes of each row, so padding at a row's end can't
    // make two equal pictures differ. The result is a snapshot that later edits to the bitmap
    // don't touch.
    std::vector<BYTE> Bytes(const CLayer& layer)
    {
        const LockedBitmap& bitmap = *layer.GetBitmap();
        std::vector<BYTE> bytes;
        for (int y = 0; y < bitmap.Height(); ++y)
            bytes.insert(bytes.end(), bitmap.GetRow(y), bitmap.GetRow(y) + bitmap.Width() * bitmap.GetBytesPerPixel());
        return bytes;
    }
};

} // namespace

TEST_F(MoveTest, ALinkedUnselectedLayerMovesAlongAndUndoPutsBothBack)
{
    CLayer* a = Add(MakeLayer("A", CRect(0, 0, 4, 4)));
    CLayer* b = Add(MakeLayer("B", CRect(10, 10, 14, 14)));
    // Linking takes both layers: a opens the group and b joins it. C stays out, so it must not
    // move although it starts at the same place as a.
    b->SetLinkGroup(a->NewLinkGroup());
    Add(MakeLayer("C", CRect(0, 0, 4, 4)));
    Select({a});
    EXPECT_EQ(Run(new CMoveLayerCmd(CPoint(3, 2), true)), CmdResult::Done);
    EXPECT_EQ(a->GetBounds().TopLeft(), CPoint(3, 2));
    EXPECT_EQ(b->GetBounds().TopLeft(), CPoint(13, 12));
    EXPECT_EQ(doc.GetTopLayer()->GetBounds().TopLeft(), CPoint(0, 0));
    Undo();
    EXPECT_EQ(b->GetBounds().TopLeft(), CPoint(10, 10));
    // With nothing selected the link alone moves nothing, and the command answers NothingNeeded
    // rather than Done.
    doc.GetSelectedLayers().Clear();
    EXPECT_EQ(Run(new CMoveLayerCmd(CPoint(3, 2), true)), CmdResult::NothingNeeded);
}

TEST_F(MoveTest, InAnAnimationCtrlShiftsTheSelectedFramesPositionsElseSetsThemToTheNewPlace)
{
    CLayer* a = Add(MakeLayer("A", CRect(2, 2, 6, 6)));
    Select({a});
    doc.SetAnimated(true);
    auto frame = std::make_unique<CFrame>();
    // The item's place (10, 10) differs on purpose from the layer's corner (2, 2). A plain move by
    // (3, 0) must give the item the layer's new corner (5, 2), not its own place shifted to (13,
    // 10).
    frame->AddItem(*a, 10, 10, 100, 0, nullptr, true, true, CPoint());
    CFrame* selected = frame.get();
    doc.AddFrame(std::move(frame));
    doc.GetFrameSelection().AddFrame(selected, true);

    EXPECT_EQ(Run(new CMoveLayerCmd(CPoint(3, 0), true)), CmdResult::Done);
    EXPECT_EQ(selected->GetItem(*a)->m_position, CPoint(5, 2));
    // The command sees Ctrl through the keyboard hooks, so the press must come before Run. The
    // release after it keeps the key from counting as held in later tests.
    RunKeyboardHooks(QKeyEvent(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier));
    EXPECT_EQ(Run(new CMoveLayerCmd(CPoint(3, 0), true)), CmdResult::Done);
    RunKeyboardHooks(QKeyEvent(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier));
    EXPECT_EQ(selected->GetItem(*a)->m_position, CPoint(8, 2));
    EXPECT_EQ(a->GetBounds().TopLeft(), CPoint(8, 2));
}

TEST_F(MoveTest, AMoveRecordedInInchesReplaysByTheSameDistanceAtAnotherResolution)
{
    CLayer* a = Add(MakeLayer("A", CRect(0, 0, 4, 4)));
    Select({a});
    // Overrides the fixture's base unit until this test ends; it has to be in force before the
    // command is made.
    ScopedPreference inches(&CPreferences::GetPrintLayoutPageUnits, &CPreferences::SetPrintLayoutPageUnits, kInches);
    SetUnitsPerInch(150);
    // 150 pixels at 150 per inch is one inch. Replayed at 300 per inch, the same inch must move
    // the layer 300 pixels, not 150.
    const Kernel::CPtr<CCmd> recorded(new CMoveLayerCmd(CPoint(150, 0), true));
    SetUnitsPerInch(300);
    const Kernel::CPtr<CCmd> replay = recorded->Clone();
    ASSERT_TRUE(replay);
    EXPECT_EQ(Run(replay.get()), CmdResult::Done);
    EXPECT_EQ(a->GetBounds().left, 300);
}

TEST_F(MoveTest, MovingSelectedPixelsUndoesByteExactlyAndRedoes)
{
    CLayer* layer = Add(MakeLayer("A", CRect(0, 0, 30, 20), 0x336699));
    // Gives neighbouring columns different bytes, so a shifted block can't look unchanged: three
    // columns differ by 21. The largest value is 29 * 7 + 19 = 222, which fits a byte without
    // wrapping.
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x) layer->GetBitmap()->GetRow(y)[x * 4] = BYTE(x * 7 + y);
    Select({layer});
    auto selection = std::make_unique<CRegion>();
    ASSERT_TRUE(selection->Create(CRect(5, 5, 15, 15), 255, 8));
    doc.SetSelectionRegion(std::move(selection));
    const std::vector<BYTE> before = Bytes(*layer);

    EXPECT_EQ(Run(new MoveRegionCmd(CPoint(3, 0), true, false, true)), CmdResult::Done);
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(8, 5, 18, 15));
    // Read through the document's top layer, so the comparison doesn't rely on the command keeping
    // the same layer object.
    const std::vector<BYTE> after = Bytes(*doc.GetTopLayer());
    EXPECT_NE(after, before);
    Undo();
    EXPECT_EQ(Bytes(*doc.GetTopLayer()), before);
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(5, 5, 15, 15));
    Redo();
    EXPECT_EQ(Bytes(*doc.GetTopLayer()), after);

    // The third argument is the merge flag. This move follows the redone one directly, so both
    // count as a single undo step.
    EXPECT_EQ(Run(new MoveRegionCmd(CPoint(1, 0), true, true, true)), CmdResult::Done);
    EXPECT_EQ(Steps(), 1) << "a move with the merge flag joins the one before";
    doc.SetSelectionRegion(nullptr);
    EXPECT_EQ(Run(new MoveRegionCmd(CPoint(1, 0), true, false, true)), CmdResult::NothingDone);
}

TEST_F(MoveTest, AFilterGroupMovedOntoItsOwnPlaceIsNothingToDo)
{
    auto filter = std::make_unique<CFilterLayer>();
    const std::unique_ptr<CLayer> source = MakeLayer("source", CRect(0, 0, 30, 20));
    filter->SetSourceBitmap(source->GetBitmap());
    auto* layer = static_cast<CFilterLayer*>(Add(std::move(filter)));
    layer->AddFilterGroup(std::make_unique<FilterGroup>("First", 100, 0, nullptr));
    layer->AddFilterGroup(std::make_unique<FilterGroup>("Second", 100, 0, nullptr));
    // The target index is a gap between groups, counted before the group is taken out. Moving 0 to
    // 0 changes nothing; a source of 2 doesn't exist, as there are only groups 0 and 1; moving 0
    // to 2 puts "First" behind "Second".
    EXPECT_EQ(Run(new CMoveFilterLayerFilterCmd(layer, 0, -1, layer, 0, -1)), CmdResult::NothingNeeded);
    EXPECT_EQ(Run(new CMoveFilterLayerFilterCmd(layer, 2, -1, layer, 0, -1)), CmdResult::NothingDone);
    EXPECT_EQ(Run(new CMoveFilterLayerFilterCmd(layer, 0, -1, layer, 2, -1)), CmdResult::Done);
    EXPECT_EQ(layer->GetFilterGroup(0)->GetName(), "Second");
    Undo();
    EXPECT_EQ(layer->GetFilterGroup(0)->GetName(), "First");
}

TEST_F(MoveTest, AnyDistanceAskedKeepsTheLayersCornerWithinReachAndUndoesExactly)
{
    CLayer* a = Add(MakeLayer("A", CRect(5, 5, 9, 9)));
    Select({a});
    constexpr int kFarthest = 1 << 24;
    // The cases run on from each other, each starting at the corner the one before left. The third
    // starts at (2^24, 2^24): x becomes 2^24 - 7, and y stops at -2^24. Adding INT_MAX to the
    // first corner, 5, would overflow an int, so the distance has to be limited before it is
    // added.
    const struct { CPoint asked; CPoint corner; } cases[] = {
        {CPoint(INT_MAX, INT_MIN), CPoint(kFarthest, -kFarthest)},
        {CPoint(INT_MAX, INT_MAX), CPoint(kFarthest, kFarthest)},
        {CPoint(-7, INT_MIN), CPoint(kFarthest - 7, -kFarthest)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(new CMoveLayerCmd(c.asked, true)), CmdResult::Done);
        EXPECT_EQ(a->GetBounds().TopLeft(), c.corner);
        // Only the corner is held within reach; the far edges may pass the limit by the layer's
        // size, so the size survives.
        EXPECT_EQ(a->GetBounds().Size(), CSize(4, 4));
    }
    // One undo for each case. Each has to take back the distance really moved, not the one asked
    // for, or the layer would miss (5, 5).
    for (int i = 0; i < 3; ++i) Undo();
    EXPECT_EQ(a->GetBounds().TopLeft(), CPoint(5, 5));
}
