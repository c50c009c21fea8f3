// New layers and groups, promoting the background and rasterizing a text layer.
#include "src/commands/layers/stack/tests/LayerTestDoc.h"

#include "platform/prosel/Commands.h"
#include "src/commands/layers/edit/NewLayerCmds.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/frames/Frame.h"
#include "src/document/text/TypeLayer.h"
#include "src/document/text/TypeLayerLayout.h"

#include <cstring>

namespace {

// Stands in for the layer options dialog: it notes the name each command offers and accepts it
// unchanged. The hook captures this and lives in a global table, so the destructor must clear the
// table or a later command would call into a destroyed fixture.
struct NewLayerTest : LayerDocTest {
    std::vector<std::string> offered;
    NewLayerTest()
    {
        doc.SetSize(CSize(40, 24));
        GetLayerCommandHooks().layerOptionsDialog = [this](LayerOptionsChoice& choice) {
            offered.push_back(choice.name);
            return true;
        };
    }
    ~NewLayerTest() override { GetLayerCommandHooks() = {}; }
};

} // namespace

TEST_F(NewLayerTest, NewLayerProposesTheNextNumberAndStartsOnePixelTransparent)
{
    Add(MakeLayer("Layer 1"));
    Add(MakeLayer("Layer 3"));
    EXPECT_EQ(Run(new CNewLayerCmd), CmdResult::Done);
    // The number follows the highest one in use, not the first gap: with 1 and 3 taken the offer
    // is 4, not 2.
    EXPECT_EQ(offered, std::vector<std::string>{"Layer 4"});
    CLayer* made = doc.GetCurrentLayer();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetName(), "Layer 4");
    EXPECT_EQ(made->GetSize(), CSize(1, 1));
    EXPECT_TRUE(made->IsTransparent());
    // The top byte of a pixel is its alpha, so a zero there means fully transparent.
    EXPECT_EQ(made->GetPixelAt(made->GetBounds().TopLeft()) >> 24, 0u);
    Undo();
    EXPECT_EQ(Names(doc), "Layer 1 Layer 3");

    // Replaces the recording hook with a dialog that is cancelled; no layer may be left behind.
    GetLayerCommandHooks().layerOptionsDialog = [](LayerOptionsChoice&) { return false; };
    EXPECT_EQ(Run(new CNewLayerCmd), CmdResult::Cancelled);
    EXPECT_EQ(Names(doc), "Layer 1 Layer 3");
}

TEST_F(NewLayerTest, GroupLayersRefusesTheBackgroundElseGroupsTheSelectionAsCrossfadeAtFullOpacity)
{
    CLayer* background = Add(MakeOpaqueLayer("Background"));
    CLayer* a = Add(MakeLayer("A"));
    CLayer* b = Add(MakeLayer("B"));
    // One background in the selection is enough to refuse the whole group, even though A could be
    // grouped.
    Select({background, a});
    auto refused = Kernel::CPtr<CCmd>(new CNewLayerGroupCmd(true));
    refused->SetInteractive(false);
    EXPECT_EQ(Run(refused.get()), CmdResult::NothingDone);

    Select({a, b});
    auto grouping = Kernel::CPtr<CCmd>(new CNewLayerGroupCmd(true));
    grouping->SetInteractive(false);
    EXPECT_EQ(Run(grouping.get()), CmdResult::Done);
    // Names lists layers from the bottom up and puts a group's children in brackets after its
    // name.
    EXPECT_EQ(Names(doc), "Background Group 1[A B]");
    CLayer* group = doc.GetTopLayer();
    EXPECT_EQ(group->GetBlendMode(), 35);
    EXPECT_EQ(group->GetOpacity(), 100);
    // The group takes over the selection from A and B. Making it and moving both layers in is a
    // single step, so one undo restores the flat stack.
    EXPECT_EQ(doc.GetSelectedLayers().GetCount(), 1);
    EXPECT_EQ(doc.GetCurrentLayer(), group);
    EXPECT_EQ(Steps(), 1);
    Undo();
    EXPECT_EQ(Names(doc), "Background A B");
}

TEST_F(NewLayerTest, PromoteOnlyTakesTheBackgroundAndUndoRestoresItsNameSettingsAndState)
{
    CLayer* background = Add(MakeOpaqueLayer("Background"));
    CLayer* top = Add(MakeLayer("Top"));
    Select({top});
    // The background exists here but isn't selected; the command doesn't go looking for it.
    EXPECT_EQ(Run(new CPromoteToLayerCmd(false)), CmdResult::NothingDone);

    Select({background});
    // The dialog answers through the choice it is handed, so these three values must reach the
    // layer.
    GetLayerCommandHooks().layerOptionsDialog = [](LayerOptionsChoice& choice) {
        choice.name = "Paper";
        choice.opacity = 60;
        choice.blendMode = 3;
        return true;
    };
    EXPECT_EQ(Run(new CPromoteToLayerCmd(true)), CmdResult::Done);
    // The checks go on using the background pointer, so promotion has to change the layer in
    // place, and undo has to return its background state along with the name, opacity and blend
    // mode.
    EXPECT_FALSE(doc.IsBackgroundLayer(background));
    EXPECT_EQ(background->GetName(), "Paper");
    EXPECT_EQ(background->GetOpacity(), 60);
    EXPECT_EQ(background->GetBlendMode(), 3);
    Undo();
    EXPECT_TRUE(doc.IsBackgroundLayer(background));
    EXPECT_EQ(background->GetName(), "Background");
    EXPECT_EQ(background->GetOpacity(), 100);
    EXPECT_EQ(background->GetBlendMode(), 0);
}

TEST_F(NewLayerTest, RasterizedTextKeepsItsLookInEveryFrame)
{
    Add(MakeOpaqueLayer("Background", CRect(0, 0, 40, 24)));
    auto text = std::make_unique<CTypeLayer>();
    text->SetDocument(&doc);
    text->InitProsel(doc.GetTextRoot(), 14 * 32, RGB(0, 0, 0));
    Prosel::CCmdInsertText(text->GetLayout()->GetSelection(), U"Hi").Do();
    // The text went straight into the layout, so any bitmap the layer already had is dropped
    // before the document is flattened.
    text->DiscardBitmap();
    text->SetName("Words");
    CLayer* words = Add(std::move(text));
    Select({words});
    doc.SetAnimated(true);
    auto frame = std::make_unique<CFrame>();
    // Every value differs from what a fresh layer would show, so the checks below can tell whether
    // the raster layer took over this item's place, opacity, blend mode and mask state.
    frame->AddItem(*words, 5, 3, 70, 3, nullptr, false, false, CPoint(2, 2));
    CFrame* shown = frame.get();
    doc.AddFrame(std::move(frame));
    auto other = std::make_unique<CFrame>();
    // This frame has no item for the text, so the raster layer must stay hidden in it as well.
    CFrame* hidden = other.get();
    doc.AddFrame(std::move(other));

    const Kernel::CPtr<LockedBitmap> before = CDocumentFlattener(&doc).FlattenToBitmap();
    EXPECT_EQ(Run(new CRenderLayerCmd), CmdResult::Done);
    // Fetched anew, because the raster layer takes the text layer's place in the stack; words
    // isn't used after this.
    CLayer* raster = doc.GetTopLayer();
    EXPECT_FALSE(raster->IsVectorLayer());
    EXPECT_EQ(raster->GetName(), "Words");
    const Kernel::CPtr<LockedBitmap> after = CDocumentFlattener(&doc).FlattenToBitmap();
    ASSERT_TRUE(before && after);
    // Compares the flattened pictures row by row without any row padding; a failure stops at the
    // first differing row and prints its number.
    for (int y = 0; y < 24; ++y)
        ASSERT_EQ(0, std::memcmp(before->GetRow(y), after->GetRow(y), size_t(before->Width() * before->GetBytesPerPixel()))) << y;
    // Stops the test if the frame doesn't show the layer, before the item pointer is read below.
    ASSERT_TRUE(shown->IsLayerVisible(*raster));
    const FrameItem* item = shown->GetItem(*raster);
    EXPECT_EQ(item->m_opacity, 70);
    EXPECT_EQ(item->m_blendMode, 3);
    EXPECT_EQ(item->m_position, CPoint(5, 3));
    EXPECT_FALSE(item->m_maskEnabled);
    EXPECT_FALSE(hidden->IsLayerVisible(*raster));
    Undo();
    EXPECT_TRUE(doc.GetTopLayer()->IsVectorLayer());
}
