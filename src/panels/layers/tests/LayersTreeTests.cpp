// The Layers tree without a window: drops become layer-order commands or refusals, clicks
// select layers by their modifier keys, thumbnails act on release, groups collapse onto
// their selection, and updates rebuild, resynchronise or flip single toggles.
#include "src/panels/layers/tests/LayersTreeFixture.h"

#include "platform/ui/view/MouseFlags.h"
#include "src/document/hints/DocumentHints.h"
#include "src/document/hints/HintCodes.h"
#include "src/document/doc/EditTarget.h"
#include "src/panels/layers/LayersTabStrings.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/region/Region.h"

#include <gtest/gtest.h>

namespace {

// The centre of the row's name button. The rows must exist and be laid out, so tests call this
// after an update has reached the tree.
CPoint NameOf(const CLayerItem* row)
{
    const CRect& r = row->GetNameButton()->GetRect();
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The mask spans the whole 8 x 8 layer that TreeTestLayer makes, with one value throughout.
void GiveMask(CLayer& layer, BYTE value)
{
    auto mask = std::make_unique<CRegion>();
    mask->Create(CRect(0, 0, 8, 8), value, 8);
    layer.SetMask(std::move(mask));
}

// A point dy pixels below the top of the row, near the right of the 200-pixel client. In a row 36
// pixels high, the tests use 5 for its upper part, 18 for its middle and 30 for its lower part.
CPoint AtHeight(const CLXTreeCtrlItem* row, int dy)
{
    return CPoint(150, row->GetRect().top + dy);
}

TEST(LayersTree, ADropBelowTheBackgroundIsRefusedAndAboveItMovesTheLayer)
{
    LayersTreeFixture f;
    CLayer* background = f.Add(TreeTestLayer("Background", true));
    f.Add(TreeTestLayer("A"));
    CLayer* b = f.Add(TreeTestLayer("B"));
    f.Select(b);
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    const CLXTreeCtrlItem* bottom = f.Row(background);
    // 30 of 36 pixels down means below the background row, so the drop is refused: one message is
    // told and the order stays as it was.
    f.Drag(NameOf(f.Row(b)), AtHeight(bottom, 30));
    EXPECT_EQ(f.told, std::vector<std::string>{"You cannot move a layer below the background layer\n"});
    EXPECT_EQ(f.Names(), "Background A B");
    // 5 pixels down means above the background row. B lands directly on top of the background and
    // under A, which reads "Background B A" because Names lists the bottom layer first.
    f.Drag(NameOf(f.Row(b)), AtHeight(f.Row(background), 5));
    EXPECT_EQ(f.Names(), "Background B A");
    // The count is still the one from the refused drop, so the accepted drop told nothing.
    EXPECT_EQ(f.told.size(), 1u);
    // One undo step puts it back.
    GetCommandStack(&f.doc)->Undo();
    EXPECT_EQ(f.Names(), "Background A B");
}

TEST(LayersTree, ADropIntoTheMiddleOfAGroupPutsTheLayerAtItsBottom)
{
    LayersTreeFixture f;
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName("G");
    group->AddLayer(TreeTestLayer("Inside"));
    CLayer* g = f.Add(std::move(group));
    CLayer* a = f.Add(TreeTestLayer("A"));
    f.Select(a);
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    // 18 is half of the 36-pixel row, which the tree takes as a drop into the group and not beside
    // it.
    f.Drag(NameOf(f.Row(a)), AtHeight(f.Row(g), 18));
    EXPECT_EQ(f.Names(), "G");
    // Index 0 is the bottom of the group, under "Inside". Comparing pointers also shows that the
    // layer itself was moved and not a copy of it.
    EXPECT_EQ(g->AsGroup()->GetLayer(0), a);
}

TEST(LayersTree, ClickModesFollowTheModifierKeys)
{
    struct Case { UINT flags; bool selected; int mode; };
    // Shift gives 3, with or without Ctrl. Ctrl alone depends on the row: 2 when it is already
    // selected, 1 when it is not. A click without modifiers and one with Alt both give 0.
    for (const Case& c : {Case{MK_SHIFT, false, 3}, Case{MK_SHIFT | MK_CONTROL, true, 3}, Case{MK_CONTROL, true, 2},
                          Case{MK_CONTROL, false, 1}, Case{0, true, 0}, Case{kLXTreeAltKey, false, 0}})
        EXPECT_EQ(CLayerItem::ClickMode(c.flags, c.selected), c.mode) << c.flags << c.selected;
}

TEST(LayersTree, ClickingANameSelectsTheLayerAndCtrlAddsIt)
{
    LayersTreeFixture f;
    CLayer* a = f.Add(TreeTestLayer("A"));
    CLayer* b = f.Add(TreeTestLayer("B"));
    // B starts as the current layer, so the plain click on A has something to change.
    f.Select(b);
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    f.Click(NameOf(f.Row(a)));
    EXPECT_EQ(f.doc.GetCurrentLayer(), a);
    EXPECT_EQ(f.tree.GetSelectedItem(), f.Row(a));
    // A alone is selected at this point and B is not, so the Ctrl click adds B. Both the
    // document's list and the tree's own selection must then hold two.
    f.Click(NameOf(f.Row(b)), MK_CONTROL);
    EXPECT_EQ(f.doc.GetSelectedLayers().GetCount(), 2);
    EXPECT_EQ(f.tree.GetSelection().size(), 2u);
}

TEST(LayersTree, AThumbnailActsOnlyWhenReleasedOnIt)
{
    LayersTreeFixture f;
    CLayer* a = f.Add(TreeTestLayer("A"));
    // The mask is set before the update that builds the rows, because the test needs the row's
    // mask thumbnail.
    GiveMask(*a, 255);
    f.Select(a);
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    const CRect thumb = f.Row(a)->FindControl(CLayerItem::kMaskThumbnail)->GetRect();
    const CPoint on((thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2);
    f.tree.OnLButtonDown(0, on);
    // y = 400 is just past the 400-pixel client, so the press on the thumbnail ends away from it
    // and the edit target must stay on the pixels.
    f.tree.OnLButtonUp(0, CPoint(on.x + 2, 400));
    EXPECT_EQ(f.doc.GetEditTarget(), EditTarget::LayerPixels);
    f.Click(on);
    EXPECT_EQ(f.doc.GetEditTarget(), EditTarget::LayerMask);
}

TEST(LayersTree, CollapsingAGroupWithSelectedChildrenSelectsTheGroup)
{
    LayersTreeFixture f;
    auto group = std::make_unique<CCompositeLayer>();
    group->SetName("G");
    auto child = TreeTestLayer("Inside");
    // The raw pointers to the child and the group stay valid after the moves, since only ownership
    // changes hands.
    CLayer* inside = child.get();
    group->AddLayer(std::move(child));
    CLayer* g = f.Add(std::move(group));
    f.Select(inside);
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    const CRect expander = f.Row(g)->FindControl(CLayerItem::kGroupExpander)->GetRect();
    f.Click(CPoint(expander.left + 5, expander.top + 5));
    EXPECT_FALSE(g->AsGroup()->IsGroupExpanded());
    EXPECT_EQ(f.doc.GetSelectedLayers().GetCount(), 1);
    // The collapsed group hides the child's row, so the group replaces the child in the selection
    // and does not join it.
    EXPECT_EQ(f.doc.GetSelectedLayers().GetFirstLayer(), g);
    EXPECT_EQ(f.tree.GetSelectedItem(), f.Row(g));
}

TEST(LayersTree, LinkHintsFlipOneToggleWithoutRebuilding)
{
    LayersTreeFixture f;
    CLayer* a = f.Add(TreeTestLayer("A"));
    GiveMask(*a, 0);
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    CLayerItem* row = f.Row(a);
    ASSERT_TRUE(row->GetMaskLink()->IsChecked());
    // This changes the layer alone. The row's toggle is expected to follow once the hint below
    // names the layer.
    a->SetMaskLinked(false);
    CDocumentLayer hint;
    hint.AddLayer(a);
    f.doc.UpdateAllViews(nullptr, Hint::MaskLinked, &hint);
    // The same row address before and after the hint shows that the row was kept and not built
    // again.
    EXPECT_EQ(f.Row(a), row);
    EXPECT_FALSE(row->GetMaskLink()->IsChecked());
}

TEST(LayersTree, AnotherDocumentResetsTheScrollAndTheSameKeepsIt)
{
    LayersTreeFixture f;
    for (int i = 0; i < 20; ++i) f.Add(TreeTestLayer("L" + std::to_string(i)));
    // Twenty rows of 36 pixels make 720, far more than the 100-pixel client, so there is room to
    // scroll.
    f.tree.SetClientSize(CSize(200, 100));
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    f.tree.Scroll(CLXTreeModel::PageDown);
    f.doc.UpdateAllViews(nullptr, Hint::LayersAddedOrRemoved);
    // Two whole rows fit into 100 pixels, so a page is 2 * 36 = 72, and the update for the same
    // document must not lose it.
    EXPECT_EQ(f.tree.GetScrollPos(), 72);
    CTavrinDoc other;
    other.SetSize(CSize(8, 8));
    for (int i = 0; i < 20; ++i) other.AddLayer(TreeTestLayer("M"), false);
    // The other document has no view attached, so the tree is told about it directly.
    f.tree.OnUpdate(nullptr, &other, Hint::ViewActivated, nullptr);
    EXPECT_EQ(f.tree.GetScrollPos(), 0);
}

TEST(LayersTree, NamesShowAsTheyReadAndTipsNameTheButtons)
{
    LayersTreeFixture f;
    CLayer* a = f.Add(TreeTestLayer("Salt & Pepper"));
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    // The ampersand must be neither doubled nor swallowed as a shortcut mark.
    EXPECT_EQ(f.Row(a)->GetNameButton()->GetText(), "Salt & Pepper");
    EXPECT_EQ(f.tree.GetToolTipText(CLayerItem::kEye), "Hide/Show Layer");
    EXPECT_EQ(f.tree.GetToolTipText(CLayerItem::kName), "");
}

TEST(LayersTree, TheStatusHintNamesTheEyeOrTheNameUnderTheCursor)
{
    LayersTreeFixture f;
    CLayer* a = f.Add(TreeTestLayer("A"));
    f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
    const CRect eye = f.Row(a)->GetEye()->GetRect();
    using namespace LayersTabStrings;
    // The second argument is the text to fall back on. It comes back unchanged for (2, 2), which
    // lies on neither the eye nor the name.
    EXPECT_EQ(f.tree.StatusHintAt(CPoint(eye.left + 2, eye.top + 2), "x"), Text(IDS_HINT_EYE));
    EXPECT_EQ(f.tree.StatusHintAt(NameOf(f.Row(a)), "x"), Text(IDS_HINT_NAME));
    EXPECT_EQ(f.tree.StatusHintAt(CPoint(2, 2), "x"), "x");
}

TEST(LayersTree, ARebuildRendersOnlyTheThumbnailsOfTheLayersTheUpdateChanged)
{
    LayersTreeFixture f;
    CLayer* a = f.Add(TreeTestLayer("A"));
    CLayer* b = f.Add(TreeTestLayer("B"));
    // QImage copies that share their pixels have the same cache key, while a newly rendered image
    // gets another. An equal key therefore means the thumbnail was kept.
    auto key = [&](const CLayer* layer) { return f.Row(layer)->GetLayerThumbnail()->GetImage().cacheKey(); };
    // With B named, a layer change renders B again and keeps A; without a named layer both are
    // rendered. A link change keeps both although B's pixels differ, and EverythingChanged renders
    // both even when it names B.
    const struct {
        int hint;
        bool namesB;
        bool keepsA;
        bool keepsB;
    } cases[] = {
        {Hint::LayerChanged, true, true, false},   {Hint::LayersAddedOrRemoved, true, true, false},
        {Hint::LayersLinked, false, true, true},   {Hint::LayerChanged, false, false, false},
        {Hint::PixelsChanged, false, false, false}, {Hint::EverythingChanged, true, false, false},
    };
    for (const auto& c : cases) {
        // A full update first gives both layers fresh thumbnails, so the keys do not depend on the
        // case before.
        f.doc.UpdateAllViews(nullptr, Hint::EverythingChanged);
        const qint64 keyA = key(a), keyB = key(b);
        b->FillColour(0x0000FF, 100, nullptr, 7);
        CDocumentLayer named;
        named.AddLayer(b);
        f.doc.UpdateAllViews(nullptr, c.hint, c.namesB ? &named : nullptr);
        EXPECT_EQ(key(a) == keyA, c.keepsA) << c.hint << c.namesB;
        EXPECT_EQ(key(b) == keyB, c.keepsB) << c.hint << c.namesB;
        if (!c.keepsB) {
            // The colour has red in its low byte, so 0x0000FF shows red 255. The earlier fill
            // 0x336699 has red 0x99 = 153, so a stale thumbnail would fail here.
            const QColor shown = f.Row(b)->GetLayerThumbnail()->GetImage().pixelColor(2, 2);
            EXPECT_EQ(shown.red(), 255) << c.hint;
        }
        // Restores the first colour. Otherwise the next case would start with a red B and its
        // colour check would pass on an old image.
        b->FillColour(0x336699, 100, nullptr, 7);
    }
}

} // namespace
