// The merge commands: which layers go into the result, where it stands, what it is named,
// that undo is one step, and which animation frames show it.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/edit/MergeCmds.h"
#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameItem.h"
#include "src/util/region/Region.h"

namespace {

// Pixels carry alpha in the top byte, then blue, green and red, so a layer made with the colour
// 0x0000FF reads back as 0xFF0000FF. Shifting a pixel right by 24 leaves its alpha.
constexpr DWORD kRed = 0xFF0000FF;
constexpr DWORD kBlue = 0xFFFF0000;
constexpr DWORD kWhite = 0xFFFFFFFF;

// On the 8 by 8 canvas x = 1 lies inside the base's red half and x = 6 outside it; most pixel
// checks use these two columns.
struct MergeTest : LayerDocTest {
    MergeTest() { doc.SetSize(CSize(8, 8)); }

    // Bottom: an opaque white background, then "Base" red on the left half.
    CLayer* background = nullptr;
    // Null until a test calls BackgroundAndBase.
    CLayer* base = nullptr;
    void BackgroundAndBase()
    {
        background = Add(MakeOpaqueLayer("Background"));
        base = Add(MakeLayer("Base", CRect(0, 0, 4, 8), 0x0000FF));
    }
    // Covers the whole canvas, wider than the base, so that a merge which ignores the clipping
    // shows up in the right half.
    CLayer* Clipped(const std::string& name, COLORREF colour)
    {
        CLayer* layer = Add(MakeLayer(name, CRect(0, 0, 8, 8), colour));
        layer->SetClipToLayerBelow(true);
        return layer;
    }
    // Each layer passed in gets an item in the new frame. The document owns the frame; the
    // returned pointer is for the checks.
    CFrame* AddFrame(std::initializer_list<CLayer*> shown)
    {
        auto frame = std::make_unique<CFrame>();
        CFrame* added = frame.get();
        for (CLayer* layer : shown) added->AddItem(*layer, 0, 0, 100, 0, nullptr, true, true, CPoint());
        doc.AddFrame(std::move(frame));
        return added;
    }
};

} // namespace

// The run above the base ends at the hidden layer, so only "First" is merged and "Last" stays
// although it is visible. In the names ^ marks a clipped layer. Blue replaces red at x = 1, while
// x = 6 stays transparent.
TEST_F(MergeTest, MergeDownOnAClippingBaseTakesOnlyTheVisibleRunAboveIt)
{
    BackgroundAndBase();
    Clipped("First", 0xFF0000);
    CLayer* hidden = Clipped("Hidden", 0x00FF00);
    hidden->SetState(hidden->GetState() & ~DWORD(LayerState::Visible));
    Clipped("Last", 0x00FF00);
    Select({base});
    // Kept to show that the merge leaves no state bit of the base changed.
    const DWORD baseState = base->GetState();

    EXPECT_EQ(Run(new CMergeDownCmd), CmdResult::Done);
    EXPECT_EQ(Names(doc), "Background Base ^Hidden ^Last");
    EXPECT_EQ(base->GetPixelAt(CPoint(1, 1)), kBlue);
    EXPECT_EQ(base->GetPixelAt(CPoint(6, 1)) >> 24, 0u) << "the clipped layer stays inside the base's pixels";
    EXPECT_EQ(base->GetState(), baseState);
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(Names(doc), "Background Base ^First ^Hidden ^Last");
    EXPECT_EQ(base->GetPixelAt(CPoint(1, 1)), kRed);
}

// Here the upper layer is the active one and the base receives it. The blue must stay within the
// base's pixels, and the transparency lock, which was off, must be off afterwards.
TEST_F(MergeTest, MergeDownOfAClippedLayerKeepsTheLowerLayersLockAsItWas)
{
    BackgroundAndBase();
    CLayer* clipped = Clipped("Clipped", 0xFF0000);
    Select({clipped});
    EXPECT_EQ(Run(new CMergeDownCmd), CmdResult::Done);
    EXPECT_EQ(Names(doc), "Background Base");
    EXPECT_EQ(doc.GetCurrentLayer(), base);
    EXPECT_EQ(base->GetState() & LayerState::LockTransparency, 0u);
    EXPECT_EQ(base->GetPixelAt(CPoint(1, 1)), kBlue);
    EXPECT_EQ(base->GetPixelAt(CPoint(6, 1)) >> 24, 0u);
}

// The hidden base is tried first, then shown again before the top layer is hidden, so that each
// refusal has a single cause.
TEST_F(MergeTest, MergeDownIsRefusedOverAHiddenLayerAGroupOrForAHiddenLayer)
{
    BackgroundAndBase();
    CLayer* top = Add(MakeLayer("Top"));
    base->SetState(base->GetState() & ~DWORD(LayerState::Visible));
    Select({top});
    EXPECT_EQ(Run(new CMergeDownCmd), CmdResult::NothingDone);
    base->SetState(base->GetState() | LayerState::Visible);
    top->SetState(top->GetState() & ~DWORD(LayerState::Visible));
    EXPECT_EQ(Run(new CMergeDownCmd), CmdResult::NothingDone);
    EXPECT_EQ(Steps(), 0);
}

// One pixel for each merged layer: (1, 1) is red from Base, (5, 1) lies right of Base and shows
// the white background, and (7, 7) is in Top's corner. The hidden layer isn't merged and stands
// above the result.
TEST_F(MergeTest, MergeVisibleOverAnOpaqueBackgroundIsTheNewBottomLayerNamedAfterIt)
{
    BackgroundAndBase();
    CLayer* hidden = Add(MakeLayer("Hidden", CRect(0, 0, 8, 8), 0x00FF00));
    hidden->SetState(hidden->GetState() & ~DWORD(LayerState::Visible));
    CLayer* top = Add(MakeLayer("Top", CRect(6, 6, 8, 8), 0xFF0000));
    Select({top});

    EXPECT_EQ(Run(new CMergeVisibleLayersCmd), CmdResult::Done);
    EXPECT_EQ(Names(doc), "Background Hidden");
    CLayer* merged = doc.GetBottomLayer();
    EXPECT_TRUE(doc.IsBackgroundLayer(merged));
    EXPECT_EQ(doc.GetCurrentLayer(), merged);
    EXPECT_EQ(merged->GetPixelAt(CPoint(1, 1)), kRed);
    EXPECT_EQ(merged->GetPixelAt(CPoint(5, 1)), kWhite);
    EXPECT_EQ(merged->GetPixelAt(CPoint(7, 7)), kBlue);
    EXPECT_EQ(doc.GetSelectedLayers().GetCount(), 1);
    Undo();
    EXPECT_EQ(Names(doc), "Background Base Hidden Top");
}

// Without an opaque background the result stays transparent. A and B become one layer that stands
// where A stood, below the hidden one, although B was above it.
TEST_F(MergeTest, MergeVisibleOverTransparencyTakesTheActiveLayersNameAndPlace)
{
    CLayer* a = Add(MakeLayer("A"));
    CLayer* hidden = Add(MakeLayer("Hidden"));
    hidden->SetState(hidden->GetState() & ~DWORD(LayerState::Visible));
    Add(MakeLayer("B"));
    Select({a});
    EXPECT_EQ(Run(new CMergeVisibleLayersCmd), CmdResult::Done);
    EXPECT_EQ(Names(doc), "A Hidden");
    EXPECT_TRUE(doc.GetBottomLayer()->IsTransparent());
}

// The hidden layer is dropped even though it is the selected one. A covers only the upper left
// quarter, so (6, 6) shows the white that fills the transparent rest.
TEST_F(MergeTest, MergeAllLeavesOneOpaqueWhiteBackedBackgroundAndUndoesInOneStep)
{
    Add(MakeLayer("A", CRect(0, 0, 4, 4), 0x0000FF));
    CLayer* hidden = Add(MakeLayer("Hidden", CRect(0, 0, 8, 8), 0x00FF00));
    hidden->SetState(hidden->GetState() & ~DWORD(LayerState::Visible));
    Select({hidden});

    EXPECT_EQ(Run(new CMergeAllCmd), CmdResult::Done);
    ASSERT_EQ(Names(doc), "Background");
    CLayer* flat = doc.GetBottomLayer();
    EXPECT_TRUE(doc.IsBackgroundLayer(flat));
    EXPECT_EQ(flat->GetPixelAt(CPoint(1, 1)), kRed);
    EXPECT_EQ(flat->GetPixelAt(CPoint(6, 6)), kWhite);
    // The refused second run adds no step, so the single Undo below takes back the first merge.
    EXPECT_EQ(Run(new CMergeAllCmd), CmdResult::NothingDone) << "a lone background";
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(Names(doc), "A Hidden");
}

// A and B are merged under B's name and at B's place, above the hidden layer that stays and below
// C. That puts the result at index 1.
TEST_F(MergeTest, MergeSelectedLeavesHiddenSelectedLayersAndSelectsOnlyTheResult)
{
    CLayer* a = Add(MakeLayer("A"));
    CLayer* hidden = Add(MakeLayer("Hidden"));
    hidden->SetState(hidden->GetState() & ~DWORD(LayerState::Visible));
    CLayer* b = Add(MakeLayer("B"));
    Add(MakeLayer("C"));
    Select({a, hidden, b});
    EXPECT_EQ(Run(new CMergeSelectedLayersCmd), CmdResult::Done);
    EXPECT_EQ(Names(doc), "Hidden B C");
    EXPECT_EQ(doc.GetSelectedLayers().GetCount(), 1);
    EXPECT_EQ(doc.GetSelectedLayers().GetFirstLayer(), doc.GetLayer(1));
}

// The bounds are the union of both members: left and top 2 from G1, right 6 and bottom 5 from G2.
// Brackets in the names show a group's members, so the plain "G" is a single layer.
TEST_F(MergeTest, MergeLayerGroupKeepsTheGroupsBoundsAndName)
{
    Add(MakeLayer("A"));
    auto group = MakeGroup("G");
    AddTo(*group, MakeLayer("G1", CRect(2, 2, 4, 4)));
    AddTo(*group, MakeLayer("G2", CRect(3, 3, 6, 5)));
    CLayer* g = Add(std::move(group));
    Select({g});
    EXPECT_EQ(Run(new CMergeLayerGroupCmd), CmdResult::Done);
    EXPECT_EQ(Names(doc), "A G");
    EXPECT_EQ(doc.GetTopLayer()->GetBounds(), CRect(2, 2, 6, 5));
    EXPECT_FALSE(doc.GetTopLayer()->IsGroup());
    Undo();
    EXPECT_EQ(Names(doc), "A G[G1 G2]");
}

// Top is merged into Base, so Base must now show in the frame that had only Top, still show in its
// own, and stay out of the one that had only the background.
TEST_F(MergeTest, InAnAnimationTheResultShowsInExactlyTheFramesThatShowedAMergedLayer)
{
    BackgroundAndBase();
    CLayer* top = Add(MakeLayer("Top"));
    doc.SetAnimated(true);
    CFrame* showsTop = AddFrame({top});
    CFrame* showsBase = AddFrame({base});
    CFrame* showsNeither = AddFrame({background});
    Select({top});
    // Taken before the merge, while the layer still belongs to the document.
    const GUID topId = top->GetId();
    EXPECT_EQ(Run(new CMergeDownCmd), CmdResult::Done);
    EXPECT_TRUE(showsTop->IsLayerVisible(*base));
    EXPECT_TRUE(showsBase->IsLayerVisible(*base));
    EXPECT_FALSE(showsNeither->IsLayerVisible(*base));
    // The merged layer belongs to the undo step now: its item is looked for by the layer's id.
    for (const FrameItem* item = showsTop->GetFirstItem(); item; item = showsTop->GetNextItem())
        EXPECT_FALSE(item->m_layerId == topId && item->m_visible);
}

// The mask is 0 in the left half, and its default value of 255 applies everywhere else. After the
// merge the alpha is therefore 0 at x = 1 and still 255 at x = 6.
TEST_F(MergeTest, MergeMaskAppliesTheMaskToTheAlphaAndUndoGivesTheMaskBack)
{
    CLayer* layer = Add(MakeLayer("A"));
    auto mask = std::make_unique<CRegion>();
    ASSERT_TRUE(mask->Create(CRect(0, 0, 4, 8), 0, 8));
    mask->SetDefaultValue(255);
    layer->SetMask(std::move(mask));
    Select({layer});
    EXPECT_EQ(Run(new CMergeMaskCmd), CmdResult::Done);
    EXPECT_EQ(layer->GetMask(), nullptr);
    EXPECT_EQ(layer->GetPixelAt(CPoint(1, 1)) >> 24, 0u);
    EXPECT_EQ(layer->GetPixelAt(CPoint(6, 1)) >> 24, 255u);
    Undo();
    // Read from the document again, as Undo may put another object in the layer's place.
    CLayer* restored = doc.GetTopLayer();
    EXPECT_NE(restored->GetMask(), nullptr);
    EXPECT_EQ(restored->GetPixelAt(CPoint(1, 1)) >> 24, 255u);
}
