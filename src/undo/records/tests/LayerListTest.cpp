/*
 * Checks the undo records that change which layers the document has, where they stand and how they
 * are linked. The fixture builds a small tree with a group in the middle, and the tests compare
 * the names at the top level and inside groups after each undo and redo. Removal, adding,
 * grouping, reordering and linking each go through a command on the shared stack. Deleted layers
 * may page out with their record, so the tests find them again by index or through duplicates
 * instead of the old pointers.
 */
#include "src/undo/records/UndoAddLayer.h"
#include "src/undo/records/UndoLinkLayers.h"
#include "src/undo/records/UndoOrderLayer.h"
#include "src/undo/records/UndoRemLayer.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "src/document/frames/Frame.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

namespace {

struct UndoLayerListTest : UndoDocTest {
    // Bottom to top: "A", group "G" holding "G1" "G2" "G3", "B".
    CLayer* a = Add(MakeLayer("A"));
    // The cast down holds because the layer was made as a group on this same line.
    CCompositeLayer* g = static_cast<CCompositeLayer*>(Add(MakeGroup("G")));
    CLayer* b = Add(MakeLayer("B"));

    UndoLayerListTest()
    {
        for (const char* name : {"G1", "G2", "G3"}) g->AddLayer(MakeLayer(name));
        // The children join after the group is already in the document, so their document is set
        // here by hand.
        for (int i = 0; i < g->GetCount(); ++i) g->GetLayer(i)->SetDocument(&doc);
    }
    void Remove(std::vector<CLayer*> layers, bool withChildren = false)
    {
        Run([&](FunctionCmd& command) {
            const Kernel::CPtr<CUndoRemLayer> record = CreateUndoRecord<CUndoRemLayer>(&doc, UndoType::RemLayer);
            // The record itself takes the layers out of the document. Layers passed together share
            // one record, so a single undo brings them all back.
            for (CLayer* layer : layers) record->AddLayer(*layer, withChildren, true);
            command.AddUndoEvent(record.get());
        });
    }
};

} // namespace

TEST_F(UndoLayerListTest, ADeletedGroupComesBackInPlaceWithItsChildren)
{
    const std::uint64_t before = DocumentChecksum(doc);
    Remove({g});
    EXPECT_EQ(LayerNames(doc), "A B");

    stack->Undo();
    EXPECT_EQ(LayerNames(doc), "A G B");
    // Fetched by index, since g may no longer point to the group that came back.
    ASSERT_TRUE(doc.GetLayer(1)->IsGroup());
    EXPECT_EQ(ChildNames(*doc.GetLayer(1)->AsGroup()), "G1 G2 G3");
    EXPECT_EQ(DocumentChecksum(doc), before);
    EXPECT_EQ(hints.codes.back(), Hint::LayersAddedOrRemoved);

    stack->Redo();
    EXPECT_EQ(LayerNames(doc), "A B");
}

TEST_F(UndoLayerListTest, GroupingUndoesToTheFormerOrderAndRedoesIntoTheGroup)
{
    // "Group" A, G and B: the new group takes the three in.
    Run([&](FunctionCmd& command) {
        auto group = MakeGroup("New");
        CCompositeLayer* created = group.get();
        // Ownership passes from the document to the new group. Adding from the bottom up keeps the
        // order, so the children read "A G B".
        for (CLayer* layer : {a, static_cast<CLayer*>(g), b}) created->AddLayer(doc.RemoveLayer(layer, false));
        doc.InsertLayer(std::move(group), nullptr, nullptr, true);
        const Kernel::CPtr<CUndoAddLayer> record = CreateUndoRecord<CUndoAddLayer>(&doc, UndoType::AddLayer);
        // Recorded once the group is in place with its children. The true marks a group that took
        // in existing layers, which undo must put back in the list and not drop with the group;
        // plain additions pass false.
        record->AddLayer(*created, true);
        command.AddUndoEvent(record.get());
    });
    EXPECT_EQ(LayerNames(doc), "New");

    stack->Undo();
    EXPECT_EQ(LayerNames(doc), "A G B");
    EXPECT_EQ(ChildNames(*g), "G1 G2 G3");
    stack->Redo();
    ASSERT_EQ(LayerNames(doc), "New");
    EXPECT_EQ(ChildNames(*doc.GetLayer(0)->AsGroup()), "A G B");
    // A second undo shows that the redo left the record fit for use again.
    stack->Undo();
    EXPECT_EQ(LayerNames(doc), "A G B");
}

TEST_F(UndoLayerListTest, LayersRemovedTogetherComeBackEachInItsPlaceAndItsOwnFrames)
{
    // Bottom to top A G B C; A shows in frames 0 and 1, C only in frame 2.
    CLayer* c = Add(MakeLayer("C"));
    for (int i = 0; i < 3; ++i) {
        auto frame = std::make_unique<CFrame>();
        for (CLayer* layer : {a, c}) frame->AddItem(*layer, 0, 0, 100, 0, nullptr, true, true, CPoint());
        doc.AddFrame(std::move(frame));
    }
    doc.GetFrame(2)->MarkItemAbsent(*a);
    doc.GetFrame(0)->MarkItemAbsent(*c);
    doc.GetFrame(1)->MarkItemAbsent(*c);

    // The removed layers page out with the command; twins of the same ids stand for them.
    const std::unique_ptr<CLayer> twinA(a->Duplicate()), twinC(c->Duplicate());
    Remove({a, c});
    EXPECT_EQ(LayerNames(doc), "G B");
    // Clears both layers from every frame after the deletion, so whatever shows after the undo
    // must have come from the record.
    for (int i = 0; i < 3; ++i)
        for (const CLayer* layer : {twinA.get(), twinC.get()}) doc.GetFrame(i)->MarkItemAbsent(*layer);

    stack->Undo();
    EXPECT_EQ(LayerNames(doc), "A G B C");
    // One row for each frame, with A first and C second, matching the items marked absent above.
    const bool shown[3][2] = {{true, false}, {true, false}, {false, true}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(doc.GetFrame(i)->IsLayerVisible(*twinA), shown[i][0]) << i;
        EXPECT_EQ(doc.GetFrame(i)->IsLayerVisible(*twinC), shown[i][1]) << i;
    }
}

TEST_F(UndoLayerListTest, UndoingAnAddRepairsTheEditTarget)
{
    // belowHasMask is about B, which becomes current once the added layer is gone. The layer mask
    // stays the target only if B has a mask, while the filter mask gives way to the pixels even
    // then.
    struct Case {
        int target;
        bool belowHasMask;
        int expected;
    } cases[] = {
        {EditTarget::LayerMask, false, EditTarget::LayerPixels},
        {EditTarget::LayerMask, true, EditTarget::LayerMask},
        {EditTarget::FilterMask, true, EditTarget::LayerPixels},
    };
    for (const Case& c : cases) {
        b->SetMask(c.belowHasMask ? MakeRegion(CRect(0, 0, 4, 4), 255) : nullptr);
        Run([&](FunctionCmd& command) {
            CLayer* added = Add(MakeLayer("Top"));
            doc.SetCurrentLayer(added);
            const Kernel::CPtr<CUndoAddLayer> record = CreateUndoRecord<CUndoAddLayer>(&doc, UndoType::AddLayer);
            record->AddLayer(*added, false);
            command.AddUndoEvent(record.get());
        });
        // Set after the command, so that the undo meets this target while the added layer is still
        // current.
        doc.SetEditTarget(c.target);
        stack->Undo();
        EXPECT_EQ(doc.GetCurrentLayer(), b);
        EXPECT_EQ(doc.GetEditTarget(), c.expected) << c.target << " " << c.belowHasMask;
    }
}

TEST_F(UndoLayerListTest, OrderAndLinksUndoAndRedo)
{
    Run([&](FunctionCmd& command) {
        const Kernel::CPtr<CUndoOrderLayer> order = CreateUndoRecord<CUndoOrderLayer>(&doc, UndoType::OrderLayer);
        // Notes the place of B before it moves into the group.
        order->SetLayer(*b);
        command.AddUndoEvent(order.get());
        // With G1 as the reference and false at the end, B lands just above G1.
        doc.InsertLayer(doc.RemoveLayer(b, false), g, g->GetLayer(0), false);

        // A second record in the same command: one undo has to reverse both the move and the link.
        const Kernel::CPtr<CUndoLinkLayers> links = CreateUndoRecord<CUndoLinkLayers>(&doc, UndoType::LinkLayers);
        links->AddLayer(*a);
        command.AddUndoEvent(links.get());
        a->SetLinkGroup(4);
        a->SetStateFlag(2, true);
    });
    EXPECT_EQ(ChildNames(*g), "G1 B G2 G3");

    stack->Undo();
    EXPECT_EQ(LayerNames(doc), "A G B");
    EXPECT_EQ(doc.GetCurrentLayer(), b);
    // -1 is what A had before the command, as nothing had linked it.
    EXPECT_EQ(a->GetLinkGroup(), -1);
    EXPECT_FALSE(a->GetState() & LayerState::Linked);
    stack->Redo();
    EXPECT_EQ(ChildNames(*g), "G1 B G2 G3");
    EXPECT_EQ(a->GetLinkGroup(), 4);
    EXPECT_TRUE(a->GetState() & LayerState::Linked);
}

TEST_F(UndoLayerListTest, MemorySizesAndWhatStaysInMemory)
{
    // These records are built directly and join no command, so the undo stack plays no part in the
    // sizes.
    CUndoAddLayer added(&doc);
    for (CLayer* layer : {a, static_cast<CLayer*>(g), b}) added.AddLayer(*layer, false);
    EXPECT_EQ(added.GetMemorySize(), 48);
    CUndoOrderLayer order(&doc);
    EXPECT_EQ(order.GetMemorySize(), 88);
    CUndoRemLayer removed(&doc);
    removed.AddLayer(*a, false, false);
    EXPECT_FALSE(removed.KeepInMemory()); // no text layer
    // The size of the removed layer itself counts on top of the fixed part.
    EXPECT_EQ(removed.GetMemorySize(), 216 + 8 + removed.GetLayer(0)->GetMemoryUsage());
}
