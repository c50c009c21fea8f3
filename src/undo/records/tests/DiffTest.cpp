/*
 * Checks CUndoDiff, which brackets an edit between BeginLayerEdit and EndLayerEdit and can hold
 * several such edits. The tests scribble on pixels, masks or an alpha channel inside the bracket,
 * then compare raw bytes after undo and redo. The last test undoes a record whose layer has left
 * the document.
 */
#include "src/undo/records/UndoDiff.h"
#include "src/undo/records/tests/UndoTestSupport.h"

#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"

namespace {

// Bounds are compared along with the bytes, so a plane that comes back with the right content in
// the wrong place still fails.
struct Snapshot {
    CRect bounds;
    std::vector<BYTE> bytes;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Plane(const CLayer& layer, int plane)
{
    return {layer.GetPlaneBounds(plane), RowBytes(layer.GetBitmap(plane))};
}

struct UndoDiffTest : UndoDocTest {
    // Scribbles each rectangle (layer coordinates of the plane) in an edit of its own, all in
    // one record of one command, whose records then page out.
    Kernel::CPtr<FunctionCmd> Edit(CLayer& layer, int plane, std::vector<CRect> rects)
    {
        return Run([&, plane, rects](FunctionCmd& command) {
            const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(&doc, UndoType::Diff);
            int seed = 50;
            for (const CRect& rect : rects) {
                record->BeginLayerEdit(&layer, plane, 0, -1);
                // The seed goes up with each rectangle (50, then 51), so where two overlap the
                // later edit writes from another seed and the order of undoing matters.
                Scribble(*layer.GetBitmap(plane), rect, seed++);
                // Moves the rectangle from plane to layer coordinates. For the mask at (5, 4) on a
                // layer at (3, 2) the shift is (2, 2), so {0, 0, 7, 2} becomes {2, 2, 9, 4}; for
                // the pixel plane the shift is zero.
                const CRect changed = rect + layer.GetPlaneBounds(plane).TopLeft() - layer.GetTopLeft();
                record->EndLayerEdit(&layer, &changed);
            }
            command.AddUndoEvent(record.get());
        });
    }
};

} // namespace

TEST_F(UndoDiffTest, EditsOfOneRecordUndoToBeforeTheFirstAndRedoToAfterTheLast)
{
    // The rectangles are in the plane's own coordinates. In the first case they share the area (4,
    // 3, 6, 5); in the second they do not touch.
    struct Case {
        const char* name;
        int colourMode;
        CSize size;
        int plane;
        std::vector<CRect> rects;
    } cases[] = {
        {"colour, overlapping", ColourMode::RGB, {12, 9}, LayerPlane::Pixels, {{1, 1, 6, 5}, {4, 3, 11, 8}}},
        {"colour, apart", ColourMode::RGB, {12, 9}, LayerPlane::Pixels, {{0, 0, 3, 3}, {8, 6, 12, 9}}},
        {"grey and alpha, odd width", ColourMode::Greyscale, {5, 4}, LayerPlane::Pixels, {{0, 0, 5, 2}, {1, 1, 4, 4}}},
        {"mask, odd width", ColourMode::RGB, {12, 9}, LayerPlane::Mask, {{0, 0, 7, 2}, {2, 1, 5, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack->Clear();
        CLayer* layer = Add(MakeLayer(c.name, c.size, CPoint(3, 2), c.colourMode));
        if (c.plane == LayerPlane::Mask) {
            layer->SetMask(MakeRegion(CRect(5, 4, 12, 8), 200));
        }
        const Snapshot before = Plane(*layer, c.plane);
        const Kernel::CPtr<FunctionCmd> command = Edit(*layer, c.plane, c.rects);
        const Snapshot after = Plane(*layer, c.plane);
        ASSERT_NE(before, after);
        // A file name shows that the record was paged out, so the undo below works from its stored
        // form.
        EXPECT_FALSE(command->GetPagedOutFile().empty());

        stack->Undo();
        EXPECT_EQ(Plane(*layer, c.plane), before);
        stack->Redo();
        EXPECT_EQ(Plane(*layer, c.plane), after);
        // A second undo runs the record that the redo produced, not the one the command made.
        stack->Undo();
        EXPECT_EQ(Plane(*layer, c.plane), before);
    }
}

TEST_F(UndoDiffTest, AnAlphaChannelEditChangesOnlyThatChannel)
{
    CLayer* layer = Add(MakeLayer("pixels"));
    doc.AddChannel(std::make_unique<CSelectionChannel>(MakeRegion(CRect(2, 2, 9, 7), 90), "alpha"));
    CSelectionChannel* channel = doc.GetChannel(0);
    const int id = channel->GetChannelId();
    const std::vector<BYTE> layerBefore = RowBytes(layer->GetBitmap());
    const std::vector<BYTE> channelBefore = RowBytes(channel->GetRegion()->GetBitmap());

    Run([&](FunctionCmd& command) {
        const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(&doc, UndoType::Diff);
        // An alpha channel belongs to no layer, so the layer is null and the channel is found by
        // its id.
        record->BeginLayerEdit(nullptr, EditTarget::AlphaChannel, 0, id);
        Scribble(*channel->GetRegion()->GetBitmap(), CRect(1, 1, 5, 4), 3);
        const CRect changed(1, 1, 5, 4);
        record->EndLayerEdit(nullptr, &changed);
        command.AddUndoEvent(record.get());
    });
    const std::vector<BYTE> channelAfter = RowBytes(channel->GetRegion()->GetBitmap());
    ASSERT_NE(channelAfter, channelBefore);

    stack->Undo();
    EXPECT_EQ(RowBytes(channel->GetRegion()->GetBitmap()), channelBefore);
    EXPECT_EQ(channel->GetRegion()->GetBounds(), CRect(2, 2, 9, 7));
    EXPECT_EQ(RowBytes(layer->GetBitmap()), layerBefore);
    stack->Redo();
    EXPECT_EQ(RowBytes(channel->GetRegion()->GetBitmap()), channelAfter);
    EXPECT_EQ(RowBytes(layer->GetBitmap()), layerBefore);
}

TEST_F(UndoDiffTest, ALayerThatNoLongerExistsIsSkipped)
{
    CLayer* layer = Add(MakeLayer("gone"));
    const Kernel::CPtr<CUndoDiff> record = CreateUndoRecord<CUndoDiff>(&doc, UndoType::Diff);
    record->BeginLayerEdit(layer, LayerPlane::Pixels, 0, -1);
    record->EndLayerEdit(layer, nullptr);
    EXPECT_EQ(record->GetMemorySize(), 104 + 216 + layer->GetMemoryUsage());
    // The test keeps the layer alive; what fails is finding it in the document.
    std::unique_ptr<CLayer> removed = doc.RemoveLayer(layer, false);
    const Kernel::CPtr<CUndoEvent> inverse = record->Undo();
    ASSERT_TRUE(inverse);
    // The undo still answers a record, but one without details, and the undone record has none
    // left either.
    EXPECT_EQ(static_cast<CUndoDiff*>(inverse.get())->GetDetailCount(), 0);
    EXPECT_EQ(record->GetDetailCount(), 0);
}
