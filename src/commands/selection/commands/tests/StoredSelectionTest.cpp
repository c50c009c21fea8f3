// Stored selections across documents, and selections from channels and layers.
#include "src/commands/selection/commands/tests/SelectionTestDoc.h"

#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/commands/selection/commands/StoredSelectionCmds.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/layer/Layer.h"

namespace {

// Two documents count as open: the fixture's own and a second one. Commands that look for another
// document find it through the hook set here.
struct StoredTest : SelectionTest {
    StoredTest()
    {
        GetSelectionCommandHooks().openDocuments = [this] { return std::vector<CTavrinDoc*>{&doc, &other.doc}; };
    }
    // The hooks are shared by the whole program and their lambdas capture this fixture. Resetting
    // all of them also drops a dialog that a test installed, which would otherwise be called with
    // a dangling pointer.
    ~StoredTest() override { GetSelectionCommandHooks() = SelectionCommandHooks(); }

    // Appends a channel whose mask is 255 throughout the rectangle. A failed assertion returns
    // from this helper only, and the test that called it goes on.
    void AddChannel(CTavrinDoc& document, const std::string& name, const CRect& rect)
    {
        auto region = std::make_unique<CRegion>(8);
        ASSERT_TRUE(region->Create(rect, 255, 8));
        document.AddChannel(std::make_unique<CSelectionChannel>(std::move(region), name));
    }
    // A replayed step: no dialog.
    static CCmd* Quiet(CCmd* command)
    {
        command->SetInteractive(false);
        return command;
    }

    // Constructed before the constructor body runs, so its address is valid when the hook hands it
    // out.
    SelectionDoc other;
};

std::vector<std::string> ChannelNames(const CTavrinDoc& document)
{
    std::vector<std::string> names;
    for (int i = 0; i < document.GetChannelCount(); ++i) names.push_back(document.GetChannel(i)->GetName());
    return names;
}

} // namespace

// The new number is one above the highest in use: with 1 and 3 present it is 4, neither the gap at
// 2 nor the count plus one, which would be 3.
TEST_F(StoredTest, AnEmptyNameStoresTheNextAlphaNumber)
{
    AddChannel(doc, "Alpha 1", CRect(0, 0, 5, 5));
    AddChannel(doc, "Alpha 3", CRect(0, 0, 5, 5));
    Select(CRect(10, 10, 20, 20));
    EXPECT_EQ(Execute(Quiet(new CSaveSelectionCmd)), CmdResult::Done);
    EXPECT_EQ(ChannelNames(doc), (std::vector<std::string>{"Alpha 1", "Alpha 3", "Alpha 4"}));
    EXPECT_EQ(doc.GetChannel(2)->GetRegion()->GetBounds(), CRect(10, 10, 20, 20));
    stack->Undo();
    EXPECT_EQ(doc.GetChannelCount(), 2);
}

// The command is left interactive so that it calls the dialog hook, which supplies both the name
// and the target document.
TEST_F(StoredTest, AStoreIntoAnotherDocumentIsUndoneThereAndLeavesTheActiveOnesChannels)
{
    AddChannel(doc, "Mine", CRect(0, 0, 5, 5));
    Select(CRect(10, 10, 20, 20));
    GetSelectionCommandHooks().saveSelectionDialog = [this](SaveSelectionChoice& choice) {
        choice.name = "Kept";
        choice.document = &other.doc;
        return true;
    };
    EXPECT_EQ(Execute(new CSaveSelectionCmd), CmdResult::Done);
    ASSERT_EQ(ChannelNames(other.doc), std::vector<std::string>{"Kept"});
    // The other document's first channel and the active one's share the id 1000.
    EXPECT_EQ(other.doc.GetChannel(0)->GetChannelId(), doc.GetChannel(0)->GetChannelId());
    // The step belongs to the stack of the document that gained the channel. Since both documents
    // use the id 1000, an undo aimed at the wrong one would remove "Mine", which the last line
    // rules out.
    ASSERT_EQ(other.Steps(), 1);
    other.stack->Undo();
    EXPECT_EQ(other.doc.GetChannelCount(), 0);
    EXPECT_EQ(ChannelNames(doc), std::vector<std::string>{"Mine"});
}

// Mode 7 is no known way to combine. Both the old selection at (15, 15) and the loaded channel at
// (65, 65) end up selected, so it acts as an addition.
TEST_F(StoredTest, LoadingCombinesTheLaterChannelOfTheNameAndAnUnknownModeAdds)
{
    AddChannel(other.doc, "Spot", CRect(0, 0, 5, 5));
    AddChannel(other.doc, "Spot", CRect(60, 60, 70, 70));
    other.doc.SetTitle("Other.png");
    Select(CRect(10, 10, 20, 20));

    // Run directly on a local object, so the document has to be set by hand and no undo stack is
    // involved.
    CLoadSelectionCmd load(&other.doc, other.doc.GetChannel(1)->GetChannelId(), 7);
    load.SetDocument(&doc);
    const Kernel::CPtr<CCmd> replay = ReadBack(Store(*Kernel::CPtr<CCmd>(load.Clone())));
    EXPECT_EQ(load.Do(), CmdResult::Done);
    EXPECT_EQ(At(15, 15), 255);
    EXPECT_EQ(At(65, 65), 255);

    // The step stored after it ran names the channel and the document by text.
    const Kernel::CPtr<CCmd> named = ReadBack(Store(load));
    Select(CRect(10, 10, 20, 20));
    EXPECT_EQ(Execute(named->Clone().get()), CmdResult::Done);
    // (2, 2) lies only in the first "Spot" channel. A zero here shows that looking the name up
    // again found the later one.
    EXPECT_EQ(At(2, 2), 0);
    EXPECT_EQ(At(65, 65), 255);
    EXPECT_EQ(At(15, 15), 255);
}

// With two channels, index 5 is past the end. Index -1 stands for the channel being edited, so it
// is refused until one is.
TEST_F(StoredTest, DeletingPastTheListIsRefusedAndDeletingTheEditedChannelEditsTheComposite)
{
    AddChannel(doc, "A", CRect(0, 0, 5, 5));
    AddChannel(doc, "B", CRect(0, 0, 5, 5));
    EXPECT_EQ(Execute(new CDeleteAlphaChannelCmd(5)), CmdResult::NothingDone);
    EXPECT_EQ(Execute(new CDeleteAlphaChannelCmd(-1)), CmdResult::NothingDone);

    // Both the current id and the edit target are needed before -1 names a channel. Once "B" is
    // gone, the edit target falls back to the layer's pixels.
    doc.SetCurrentChannelId(doc.GetChannel(1)->GetChannelId());
    doc.SetEditTarget(EditTarget::AlphaChannel);
    EXPECT_EQ(Execute(new CDeleteAlphaChannelCmd(-1)), CmdResult::Done);
    EXPECT_EQ(ChannelNames(doc), std::vector<std::string>{"A"});
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    stack->Undo();
    EXPECT_EQ(ChannelNames(doc), (std::vector<std::string>{"A", "B"}));
}

// The fill 0x0000FF has 255 in its lowest byte, so channel 0 gives a full mask and channel 1 an
// empty one. Undo brings back the mask made from channel 0.
TEST(SelectionSources, AColourChannelOfASixteenBitDocumentGivesAnEightBitMask)
{
    SelectionDoc deep(CSize(20, 20), 16, 0x0000FF);
    ActiveDocument active(deep.doc);
    EXPECT_EQ(deep.Execute(new CCreateSelectionFromChannelCmd(0)), CmdResult::Done);
    EXPECT_EQ(deep.doc.GetSelectionRegion()->GetBitDepth(), 8);
    EXPECT_EQ(deep.At(5, 5), 255);
    EXPECT_EQ(deep.Execute(new CCreateSelectionFromChannelCmd(1)), CmdResult::Done);
    EXPECT_EQ(deep.At(5, 5), 0);
    deep.stack->Undo();
    EXPECT_EQ(deep.At(5, 5), 255);
}

TEST_F(StoredTest, LayerAlphaAndMaskBecomeTheSelection)
{
    auto layer = std::make_unique<CLayer>();
    ASSERT_TRUE(layer->CreateBitmap(CSize(10, 10), ColourMode::RGB, 8, true));
    layer->FillColour(0x00FF00, 100, nullptr, 7);
    layer->MoveTo(CPoint(30, 40));
    // Kept before the move, since the document owns the layer afterwards.
    CLayer* top = layer.get();
    doc.AddLayer(std::move(layer), false);
    doc.SetCurrentLayer(top);
    EXPECT_EQ(Execute(new CCreateSelectionFromLayerAlphaCmd), CmdResult::Done);
    // The 10 by 10 layer sits at (30, 40), so its opaque pixels span (30, 40) to (40, 50) in the
    // document.
    EXPECT_EQ(Bounds(), CRect(30, 40, 40, 50));

    // A layer without a mask is refused, and the selection made from its alpha stays for the undo
    // check at the end.
    EXPECT_EQ(Execute(new CCreateSelectionFromLayerMaskCmd), CmdResult::NothingDone);
    auto mask = std::make_unique<CRegion>(8);
    ASSERT_TRUE(mask->Create(CRect(32, 42, 35, 45), 255, 8));
    top->SetMask(std::move(mask));
    EXPECT_EQ(Execute(new CCreateSelectionFromLayerMaskCmd), CmdResult::Done);
    // The mask's rectangle comes back unchanged although the layer stands at (30, 40): masks are
    // held in document coordinates.
    EXPECT_EQ(Bounds(), CRect(32, 42, 35, 45));
    stack->Undo();
    EXPECT_EQ(Bounds(), CRect(30, 40, 50, 50) & CRect(30, 40, 40, 50));
}
