// Adding and deleting masks and depth maps: their contents, the edit target, and undo that
// works while undo is switched off.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "src/commands/layers/stack/MaskCmds.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/settings/tests/ScopedPreference.h"
#include "src/util/region/Region.h"

namespace {

// One 10 by 10 layer at the origin, selected and current, so that points in the tests can be
// chosen inside or outside its bitmap.
struct MaskTest : LayerDocTest {
    CLayer* layer = nullptr;

    MaskTest()
    {
        layer = Add(MakeLayer("L", CRect(0, 0, 10, 10)));
        Select({layer});
    }
    // A void helper, which lets it use ASSERT_TRUE. The document takes over the region as its
    // selection.
    void SelectRect(const CRect& rect)
    {
        auto selection = std::make_unique<CRegion>();
        ASSERT_TRUE(selection->Create(rect, 255, 8));
        doc.SetSelectionRegion(std::move(selection));
    }
};

} // namespace

TEST_F(MaskTest, HideSelectionHidesInsideRevealsTheRestOfTheLayerAndHidesOutsideItsBitmap)
{
    // The second argument asks for the mask to be made from the selection, and without a selection
    // the command is refused.
    EXPECT_EQ(Run(new CAddMaskCmd(false, true)), CmdResult::NothingDone);
    SelectRect(CRect(2, 2, 5, 5));
    EXPECT_EQ(Run(new CAddMaskCmd(false, true)), CmdResult::Done);
    const CRegion* mask = layer->GetMask();
    ASSERT_TRUE(mask);
    // Three zones: (3, 3) lies in the selection, whose right and bottom edge 5 is exclusive, and
    // is hidden; (8, 8) is outside it but on the 10 by 10 bitmap and is revealed; (500, 500) is
    // off the bitmap and hidden.
    EXPECT_EQ(mask->GetValueAt(CPoint(3, 3)), 0);
    EXPECT_EQ(mask->GetValueAt(CPoint(8, 8)), 255);
    EXPECT_EQ(mask->GetValueAt(CPoint(500, 500)), 0);
    EXPECT_TRUE(layer->IsMaskEnabled());
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerMask);

    // Undo removes the mask and returns the edit target to the pixels, as the mask being edited is
    // gone. The mask pointer above is not used after this; the mask is fetched again from the
    // layer after Redo.
    Undo();
    EXPECT_EQ(layer->GetMask(), nullptr);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    Redo();
    ASSERT_TRUE(layer->GetMask());
    // A layer with a mask takes no second one.
    EXPECT_EQ(Run(new CAddMaskCmd(false, false)), CmdResult::NothingDone);
}

TEST_F(MaskTest, RevealAllOnEmptyBoundsGivesAOnePixelMaskAtTheOrigin)
{
    // A layer without a bitmap has empty bounds, so the mask falls back to a single pixel at the
    // origin. Outside its bounds a reveal-all mask reads 255, so (40, 40) counts as revealed.
    CLayer* empty = Add(std::make_unique<CLayer>());
    Select({empty});
    EXPECT_EQ(Run(new CAddMaskCmd(true, false)), CmdResult::Done);
    ASSERT_TRUE(empty->GetMask());
    EXPECT_EQ(empty->GetMask()->GetBounds(), CRect(0, 0, 1, 1));
    EXPECT_EQ(empty->GetMask()->GetValueAt(CPoint(40, 40)), 255);
}

TEST_F(MaskTest, MasksAndDepthMapsUndoWhileUndoIsSwitchedOff)
{
    // Given a name so that it lasts to the end of the test; an unnamed object would be destroyed
    // at the end of this statement.
    ScopedPreference undo(&CPreferences::GetUndoEnabled, &CPreferences::SetUndoEnabled, false);
    EXPECT_EQ(Run(new CAddMaskCmd(true, false)), CmdResult::Done);
    EXPECT_EQ(Run(new CDeleteMaskCmd), CmdResult::Done);
    EXPECT_EQ(layer->GetMask(), nullptr);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    // Steps come back in reverse: this one restores the deleted mask, the next removes the added
    // one.
    Undo();
    ASSERT_TRUE(layer->GetMask());
    Undo();
    EXPECT_EQ(layer->GetMask(), nullptr);

    EXPECT_EQ(Run(new CAddHeightMapCmd), CmdResult::Done);
    ASSERT_TRUE(layer->GetHeightMap());
    // A new depth map starts at 0, whereas a reveal-all mask starts at 255.
    EXPECT_EQ(layer->GetHeightMap()->GetValueAt(CPoint(4, 4)), 0);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::HeightMap);
    EXPECT_EQ(Run(new CDeleteHeightMapCmd), CmdResult::Done);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    Undo();
    EXPECT_TRUE(layer->GetHeightMap());
    Undo();
    EXPECT_EQ(layer->GetHeightMap(), nullptr);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
}

TEST_F(MaskTest, DeletingAMaskWhilePaintingPixelsLeavesTheEditTarget)
{
    EXPECT_EQ(Run(new CDeleteMaskCmd), CmdResult::NothingDone);
    Run(new CAddMaskCmd(true, false));
    // Adding the mask has moved the edit target onto it, so the test sets it back by hand to have
    // a mask present while the pixels are being edited.
    doc.SetEditTarget(EditTarget::LayerPixels);
    doc.SetCurrentChannelId(0);
    EXPECT_EQ(Run(new CDeleteMaskCmd), CmdResult::Done);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
}

TEST_F(MaskTest, AnExecutedCommandClonesWithItsParametersButWithoutItsRecords)
{
    Kernel::CPtr<CAddMaskCmd> add(new CAddMaskCmd(false, false));
    ASSERT_EQ(Run(add.get()), CmdResult::Done);
    // A precondition: only if the original holds records does the clone's count of zero show that
    // they were left behind.
    ASSERT_GT(add->GetUndoEventCount(), 0);
    const Kernel::CPtr<CCmd> clone = add->Clone();
    EXPECT_EQ(clone->GetUndoEventCount(), 0);
    EXPECT_TRUE(clone->GetPagedOutFile().empty());
    // Played on another layer, the clone hides it as the original did.
    CLayer* other = Add(MakeLayer("Other"));
    Select({other});
    ASSERT_EQ(Run(clone.get()), CmdResult::Done);
    EXPECT_EQ(other->GetMask()->GetValueAt(CPoint(1, 1)), 0);
}

TEST_F(MaskTest, SelectingTheMaskOfALayerWithoutOneChangesNothing)
{
    doc.SetEditTarget(EditTarget::LayerPixels);
    EXPECT_EQ(Run(new CSelectChannelCmd(EditTarget::LayerMask, false, true)), CmdResult::NothingDone);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    Run(new CAddMaskCmd(true, false));
    // The added mask is the edit target by now, so this really switches to the pixels, and the
    // next call goes back to the mask, which is allowed now that there is one.
    EXPECT_EQ(Run(new CSelectChannelCmd(EditTarget::LayerPixels, false, true)), CmdResult::Done);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    EXPECT_EQ(Run(new CSelectChannelCmd(EditTarget::LayerMask, false, true)), CmdResult::Done);
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerMask);
}
