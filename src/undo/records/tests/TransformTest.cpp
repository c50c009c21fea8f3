/*
 * Drives transform records through Begin, Apply and Undo for layers, selected pixels, the
 * selection and the whole image, and a vector fill record through the same kind of round trip.
 * Begin saves what the transform could not give back by its inverse, Apply changes the document,
 * and Undo restores it and returns a record for the other direction. Most checks compare document
 * checksums; size and resolution do not enter the checksum and are therefore checked on their own.
 */
#include "src/undo/records/UndoTransform.h"
#include "src/undo/records/UndoVectorFill.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "src/document/frames/Frame.h"
#include "src/document/layer/VectorLayer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

#include <numbers>

namespace {

// The fixture's layer is current, selected and exactly as large as the document, 12 by 9, so layer
// bounds and document size can be worked out from the same numbers.
struct UndoTransformTest : UndoDocTest {
    CLayer* layer = nullptr;

    UndoTransformTest()
    {
        layer = Add(MakeLayer("L", CSize(12, 9)));
        doc.SetSize(CSize(12, 9));
        doc.SetCurrentLayer(layer);
        doc.GetSelectedLayers().AddLayer(layer, true);
    }
    Kernel::CPtr<CUndoTransform> Begin(int kind, const O2DLtBase* transform)
    {
        Kernel::CPtr<CUndoTransform> record(new CUndoTransform(&doc));
        // EXPECT, because an ASSERT returns without a value and so cannot stand in a function that
        // returns one.
        EXPECT_TRUE(record->Begin(kind, transform));
        return record;
    }
    // Applies the record as one command, so that its record pages out.
    void RunApplied(const Kernel::CPtr<CUndoTransform>& record)
    {
        Run([&](FunctionCmd& command) {
            // A failed ASSERT leaves just this lambda: the record is then not added, but the
            // calling test runs on.
            ASSERT_TRUE(record->Apply());
            command.AddUndoEvent(record.get());
        });
    }
};

} // namespace

TEST_F(UndoTransformTest, SelectedLayersUndoFromPagedOutRecordWithFramesAndRedo)
{
    auto frame = std::make_unique<CFrame>();
    frame->AddItem(*layer, 0, 0, 100, 0, nullptr, true, true, CPoint());
    doc.AddFrame(std::move(frame));
    const std::uint64_t before = DocumentChecksum(doc);
    const O2DLtGeneral rotate = O2DLtRotate(0.3);
    Kernel::CPtr<CUndoTransform> record = Begin(TransformKind::SelectedLayers, &rotate);
    EXPECT_EQ(record->GetSavedLayerCount(), 1); // a turn by 0.3 cannot be reversed exactly
    RunApplied(record);
    const std::uint64_t after = DocumentChecksum(doc);
    ASSERT_NE(after, before);
    record = nullptr; // only the paged-out copy remains
    stack->Undo();
    EXPECT_EQ(DocumentChecksum(doc), before);
    stack->Redo();
    EXPECT_EQ(DocumentChecksum(doc), after);
    // The second undo works from the record that the redo left on the stack, not from the first
    // one.
    stack->Undo();
    EXPECT_EQ(DocumentChecksum(doc), before);
}

TEST_F(UndoTransformTest, RestoreOriginalLetsAChangedTransformStartFromTheSavedState)
{
    const std::uint64_t before = DocumentChecksum(doc);
    // Without a transform yet, Begin cannot rely on an inverse; the saved state has to serve
    // whatever SetTransform brings later.
    const Kernel::CPtr<CUndoTransform> record = Begin(TransformKind::SelectedLayers, nullptr);
    for (double scale : {1.5, 0.5, 2.0}) {
        // Each round starts again from the saved state. Otherwise the scales would multiply to 1.5
        // * 0.5 * 2 = 1.5, and the layer would not end at twice its size.
        record->RestoreOriginal();
        const O2DLtGeneral t = O2DLtScale(scale);
        record->SetTransform(&t);
        ASSERT_TRUE(record->Apply());
    }
    // The last scale alone counts: 12 * 2 = 24 and 9 * 2 = 18.
    EXPECT_EQ(layer->GetBounds(), CRect(0, 0, 24, 18));
    record->RestoreOriginal();
    EXPECT_EQ(DocumentChecksum(doc), before);
}

TEST_F(UndoTransformTest, ReversibleWholeImageTurnUndoesByItsInverseAndRedoes)
{
    const std::uint64_t before = DocumentChecksum(doc);
    const O2DLtGeneral quarter = O2DLtRotate(std::numbers::pi / 2);
    const Kernel::CPtr<CUndoTransform> record = Begin(TransformKind::WholeImage, &quarter);
    // A quarter turn moves whole pixels to whole pixels, so its inverse is enough and no layer is
    // saved.
    EXPECT_EQ(record->GetSavedLayerCount(), 0);
    ASSERT_TRUE(record->Apply());
    // The turn swaps the sides, 12 by 9 becoming 9 by 12.
    EXPECT_EQ(doc.GetSize(), CSize(9, 12));
    const std::uint64_t after = DocumentChecksum(doc);

    const Kernel::CPtr<CUndoEvent> inverse = record->Undo();
    ASSERT_TRUE(inverse);
    EXPECT_EQ(doc.GetSize(), CSize(12, 9));
    EXPECT_EQ(DocumentChecksum(doc), before);
    EXPECT_EQ(static_cast<CUndoTransform&>(*inverse).GetSavedLayerCount(), 0);
    // Undoing the inverse is the redo, and it must again return a record, so that the chain can go
    // on.
    const Kernel::CPtr<CUndoEvent> again = inverse->Undo();
    ASSERT_TRUE(again);
    EXPECT_EQ(DocumentChecksum(doc), after);
    EXPECT_EQ(static_cast<CUndoTransform&>(*again).GetKind(), TransformKind::WholeImage);
}

TEST_F(UndoTransformTest, ScaledWholeImageUndoesFromItsSavedLayers)
{
    doc.SetResolution(150);
    const std::uint64_t before = DocumentChecksum(doc);
    const O2DLtGeneral scale = O2DLtScale(2, 3);
    const Kernel::CPtr<CUndoTransform> record = Begin(TransformKind::WholeImage, &scale);
    EXPECT_EQ(record->GetSavedLayerCount(), 1);
    ASSERT_TRUE(record->Apply());
    // Separate factors for each axis: 12 * 2 = 24 and 9 * 3 = 27.
    EXPECT_EQ(doc.GetSize(), CSize(24, 27));
    // Changed after Apply, so that 150 can come back just from the value the record holds.
    doc.SetResolution(300);
    ASSERT_TRUE(record->Undo());
    EXPECT_EQ(doc.GetSize(), CSize(12, 9));
    EXPECT_EQ(doc.GetResolution(), 150);
    EXPECT_EQ(DocumentChecksum(doc), before);
}

TEST_F(UndoTransformTest, SelectedPixelsMoveAndComeBack)
{
    doc.SetSelectionRegion(MakeRegion(CRect(2, 2, 5, 5), 255));
    const std::uint64_t before = DocumentChecksum(doc);
    const Kernel::CPtr<CUndoTransform> record = Begin(TransformKind::SelectedPixels, nullptr);
    // Begin was given no transform, yet the record must already offer a division count and a quad
    // to work with.
    EXPECT_EQ(record->GetDivisionCount(), 1);
    O2DDblQuad quad;
    ASSERT_TRUE(record->GetTransformQuad(quad));
    const O2DLtGeneral move = O2DLtTranslate(4, 3);
    record->SetTransform(&move);
    ASSERT_TRUE(record->Apply());
    // The selection travels with its pixels: 2 + 4 = 6 and 2 + 3 = 5 for the top left corner.
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(6, 5, 9, 8));
    const std::uint64_t after = DocumentChecksum(doc);
    ASSERT_NE(after, before);

    const Kernel::CPtr<CUndoEvent> inverse = record->Undo();
    EXPECT_EQ(DocumentChecksum(doc), before);
    ASSERT_TRUE(inverse);
    inverse->Undo();
    EXPECT_EQ(DocumentChecksum(doc), after);
}

TEST_F(UndoTransformTest, SelectionKindMovesOnlyTheSelection)
{
    doc.SetSelectionRegion(MakeRegion(CRect(2, 2, 5, 5), 255));
    const std::vector<BYTE> pixels = RowBytes(layer->GetBitmap());
    const O2DLtGeneral move = O2DLtTranslate(1, 2);
    const Kernel::CPtr<CUndoTransform> record = Begin(TransformKind::Selection, &move);
    // 312 is the size of a record before Begin, as a later test checks, and 9 matches one byte for
    // each of the 3 by 3 selected pixels.
    EXPECT_EQ(record->GetMemorySize(), 312 + 9 + 296);
    ASSERT_TRUE(record->Apply());
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(3, 4, 6, 7));
    // The layer is selected too, but this kind must leave its pixels alone.
    EXPECT_EQ(RowBytes(layer->GetBitmap()), pixels);
    ASSERT_TRUE(record->Undo());
    EXPECT_EQ(doc.GetSelectionRegion()->GetBounds(), CRect(2, 2, 5, 5));
}

TEST_F(UndoTransformTest, ReversibleTransformsAreQuarterTurnsMirrorsAndWholeMoves)
{
    // A transform counts as reversible when no pixel has to be resampled. Turns by a right angle,
    // mirrors and moves by whole pixels pass; a move by half a pixel, a scale, a small turn and a
    // shear do not.
    const struct {
        O2DLtPlanar transform;
        bool reversible;
    } cases[] = {
        {O2DLtPlanar(O2DLtRotate(std::numbers::pi / 2)), true},
        {O2DLtPlanar(-1, 0, 0, 1, 12, 0), true},
        {O2DLtPlanar(O2DLtTranslate(3, -4)), true},
        {O2DLtPlanar(O2DLtTranslate(0.5, 0)), false},
        {O2DLtPlanar(O2DLtScale(2)), false},
        {O2DLtPlanar(O2DLtRotate(0.1)), false},
        {O2DLtPlanar(1, 1, 0, 1, 0, 0), false},
    };
    for (const auto& c : cases) EXPECT_EQ(c.transform.IsReversible(), c.reversible);
    const Kernel::CPtr<CUndoTransform> empty(new CUndoTransform(&doc));
    EXPECT_EQ(empty->GetMemorySize(), 312);
}

TEST_F(UndoTransformTest, VectorFillRecordGivesTheOldFillBack)
{
    auto vector = std::make_unique<CVectorLayer>();
    CSolidFill red(0xFF0000FF, 255);
    vector->SetFill(&red);
    CVectorLayer* shape = static_cast<CVectorLayer*>(Add(std::move(vector)));
    const Kernel::CPtr<CUndoVectorFill> record = CreateUndoRecord<CUndoVectorFill>(&doc, UndoType::VectorFill);
    ASSERT_TRUE(record);
    // The record takes the fill here, so this must come before the fill is removed.
    record->SetLayer(*shape);
    EXPECT_EQ(record->GetMemorySize(), 64);
    shape->SetFill(nullptr);
    const Kernel::CPtr<CUndoEvent> inverse = record->Undo();
    ASSERT_TRUE(inverse);
    // The cast gives null for a missing fill as well as for one of another type, so one check
    // covers both.
    const auto* fill = dynamic_cast<const CSolidFill*>(shape->GetFill());
    ASSERT_TRUE(fill);
    // The inverse has to remember that there was no fill, and take the restored one away again.
    inverse->Undo();
    EXPECT_EQ(shape->GetFill(), nullptr);
}
