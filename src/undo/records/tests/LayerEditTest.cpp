/*
 * Drives the undo records for changes to existing layers: moves, whole-layer edits, property
 * edits, mask removal and switches of the edit target. Each test runs its commands through Run,
 * where a lambda fills a record and adds it to the command. The shared stack then steps back and
 * forward while the document is compared with known values or checksums. A record that keeps the
 * former state has to be filled before the layer is changed, so the order of the lines in a lambda
 * matters.
 */
#include "src/undo/records/UndoChangeChannel.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoEditLayerProperties.h"
#include "src/undo/records/UndoLayerMask.h"
#include "src/undo/records/UndoMove.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "src/document/frames/Frame.h"
#include "src/document/frames/FrameSelection.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

#include <algorithm>

namespace {

struct UndoLayerEditTest : UndoDocTest {
    CLayer* a = Add(MakeLayer("A", CSize(12, 9), CPoint(1, 1)));
    CLayer* b = Add(MakeLayer("B", CSize(6, 5), CPoint(4, 3)));

    // An animation of two frames, both selected, showing A and B at these opacities.
    void Animate(int opacityA, int opacityB)
    {
        // Adding i to the opacities gives each frame its own value, so a restore that mixed up the
        // frames would show: with 30 and 70, A has 30 then 31 and B has 70 then 71.
        doc.SetAnimated(true);
        for (int i = 0; i < 2; ++i) {
            auto frame = std::make_unique<CFrame>();
            frame->AddItem(*a, 1, 1, opacityA + i, 0, nullptr, true, true, CPoint());
            frame->AddItem(*b, 4, 3, opacityB + i, 0, nullptr, true, true, CPoint());
            doc.AddFrame(std::move(frame));
            // The pointer comes from the document because the local one is empty after the move.
            doc.GetFrameSelection().AddFrame(doc.GetFrame(i), i == 0);
        }
        doc.SetCurrentFrame(doc.GetFrame(0));
    }
    // The layer must have an item in that frame, as the result of GetItem is used unchecked.
    int ItemOpacity(int frame, const CLayer& layer) { return doc.GetFrame(frame)->GetItem(layer)->m_opacity; }
};

} // namespace

TEST_F(UndoLayerEditTest, AMoveOfTwoLayersUndoesAndRedoes)
{
    Run([&](FunctionCmd& command) {
        const Kernel::CPtr<CUndoMove> record = CreateUndoRecord<CUndoMove>(&doc, UndoType::Move);
        for (CLayer* layer : {a, b}) {
            // The record only notes the shift and the next line moves the layer. If both moved it,
            // A would end at (21, -9) instead of (11, -4).
            record->AddLayer(*layer, CSize(10, -5));
            layer->Offset(CPoint(10, -5));
        }
        // The local pointer ends with the lambda while undo runs later, so the command must hold
        // the record itself.
        command.AddUndoEvent(record.get());
    });
    EXPECT_EQ(a->GetTopLeft(), CPoint(11, -4));
    stack->Undo();
    EXPECT_EQ(a->GetTopLeft(), CPoint(1, 1));
    EXPECT_EQ(b->GetTopLeft(), CPoint(4, 3));
    stack->Redo();
    EXPECT_EQ(a->GetTopLeft(), CPoint(11, -4));
    EXPECT_EQ(b->GetTopLeft(), CPoint(14, -2));
}

TEST_F(UndoLayerEditTest, AWholeLayerEditGivesEachLayerItsContentAndItsOwnFrameOpacities)
{
    Animate(30, 70);
    doc.SetCurrentLayer(b);
    const std::uint64_t before = DocumentChecksum(doc);
    Run([&](FunctionCmd& command) {
        const Kernel::CPtr<CUndoEditLayer> record = CreateUndoRecord<CUndoEditLayer>(&doc, UndoType::EditLayer);
        for (CLayer* layer : {a, b}) {
            // Recorded before the crop, the new name and the opacity of 100, all of which undo has
            // to reverse.
            record->AddLayer(*layer);
            layer->Crop(CRect(2, 2, 6, 6), false);
            layer->SetName("cropped");
            for (int i = 0; i < 2; ++i) doc.GetFrame(i)->GetItem(*layer)->m_opacity = 100;
        }
        command.AddUndoEvent(record.get());
    });
    const std::uint64_t after = DocumentChecksum(doc);
    // Without a real change the checksum comparisons below would prove nothing.
    ASSERT_NE(after, before);

    stack->Undo();
    EXPECT_EQ(DocumentChecksum(doc), before);
    EXPECT_EQ(doc.GetLayer(0), a); // the same objects, in their places
    EXPECT_EQ(doc.GetCurrentLayer(), b);
    EXPECT_EQ(ItemOpacity(0, *a), 30);
    EXPECT_EQ(ItemOpacity(1, *a), 31);
    EXPECT_EQ(ItemOpacity(0, *b), 70);
    EXPECT_EQ(ItemOpacity(1, *b), 71);
    stack->Redo();
    EXPECT_EQ(DocumentChecksum(doc), after);
    EXPECT_EQ(ItemOpacity(1, *b), 100);
}

TEST_F(UndoLayerEditTest, APropertiesChangeRestoresLayerAndSelectedFrameItems)
{
    Animate(40, 60);
    Run([&](FunctionCmd& command) {
        const Kernel::CPtr<CUndoEditLayerProperties> record =
            CreateUndoRecord<CUndoEditLayerProperties>(&doc, UndoType::EditLayerProperties);
        record->AddLayer(*b, true);
        b->SetName("renamed");
        b->SetBlendMode(3);
        for (int i = 0; i < 2; ++i) {
            FrameItem* item = doc.GetFrame(i)->GetItem(*b);
            item->m_opacity = 5;
            item->m_blendMode = 3;
        }
        // Brings the changed item of frame 0 to the layer itself, so undo has to correct the
        // layer's own opacity as well as the items.
        doc.ApplyFrameToLayers(*doc.GetFrame(0));
        command.AddUndoEvent(record.get());
    });
    // Leaves only the hints that the undo sends.
    hints.codes.clear();
    stack->Undo();
    EXPECT_EQ(b->GetName(), "B");
    EXPECT_EQ(b->GetBlendMode(), 0);
    EXPECT_EQ(ItemOpacity(0, *b), 60);
    EXPECT_EQ(ItemOpacity(1, *b), 61);
    EXPECT_EQ(b->GetOpacity(), 60); // the current frame applied again
    // The recorded visible bit sends hint 0 before the final hint 3.
    ASSERT_GE(hints.codes.size(), 2u);
    EXPECT_EQ(hints.codes[hints.codes.size() - 2], Hint::EverythingChanged);
    EXPECT_EQ(hints.codes.back(), Hint::LayerChanged);
    stack->Redo();
    EXPECT_EQ(b->GetName(), "renamed");
    EXPECT_EQ(ItemOpacity(1, *b), 5);
}

TEST_F(UndoLayerEditTest, MasksComeBackWithTheirEnabledStateAndEditingLeavesAnAddedMask)
{
    // Both states are tried, so a restore that ignored the recorded state would fail one round.
    // The redo at the end of a round leaves A without a mask for the next.
    for (bool enabled : {false, true}) {
        a->SetMask(MakeRegion(CRect(2, 2, 8, 8), 128));
        a->SetMaskEnabled(enabled);
        Run([&](FunctionCmd& command) {
            const Kernel::CPtr<CUndoRemoveLayerMask> record =
                CreateUndoRecord<CUndoRemoveLayerMask>(&doc, UndoType::RemoveLayerMask);
            // Nothing else in the lambda clears the mask: the record takes it off the layer.
            record->SetLayer(*a);
            command.AddUndoEvent(record.get());
        });
        EXPECT_EQ(a->GetMask(), nullptr);
        stack->Undo();
        ASSERT_NE(a->GetMask(), nullptr);
        EXPECT_EQ(a->GetMask()->GetBounds(), CRect(2, 2, 8, 8));
        EXPECT_EQ(a->IsMaskEnabled(), enabled);

        // Redo is the undo of an added mask: the mask goes and editing returns to the pixels.
        doc.SetCurrentLayer(a);
        // The mask can become the target only now that undo has brought it back; the redo must
        // then move the target off it.
        doc.SetEditTarget(EditTarget::LayerMask);
        stack->Redo();
        EXPECT_EQ(a->GetMask(), nullptr);
        EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
    }
}

TEST_F(UndoLayerEditTest, AChangeOfEditTargetComesBack)
{
    doc.SetEditTarget(EditTarget::LayerMask);
    Run([&](FunctionCmd& command) {
        // No later call fills this record, so it has to be created while the target is still the
        // mask.
        command.AddUndoEvent(CUndoFactory::CreateUndoEvent(&doc, UndoType::ChangeChannel).get());
        doc.SetEditTarget(EditTarget::LayerPixels);
    });
    stack->Undo();
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerMask);
    EXPECT_EQ(hints.codes.back(), Hint::EditTargetChanged);
    stack->Redo();
    EXPECT_EQ(doc.GetEditTarget(), EditTarget::LayerPixels);
}
