// Layers > New Adjustment Layer in the running program, offscreen: Negative Image adds an
// adjustment layer above the active one without a dialog, the picture shows inverted, and one
// undo takes the layer away.
#include "src/app/shell/tests/RunningProgram.h"
#include "src/commands/layers/LayerCommandIds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/LockedBitmap.h"

using NewAdjustmentLayerEndToEnd = RunningProgram;

TEST_F(NewAdjustmentLayerEndToEnd, NegativeImageAddsAnAdjustmentLayerAsOneStep)
{
    Start(QSize(60, 40), qRgb(255, 255, 255));
    CTavrinDoc& doc = *Active();
    const auto shown = [&] {
        const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(&doc).FlattenOnWhite(false, true);
        return flat ? flat->GetRow(10)[4 * 10] : -1;
    };
    const int layers = doc.GetLayerCount();
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();
    ASSERT_TRUE(Enabled(ID_LAYER_INVERT));
    ASSERT_TRUE(Enabled(ID_LAYER_CHANNEL_MIXER));

    Command(ID_LAYER_INVERT);
    ASSERT_EQ(doc.GetLayerCount(), layers + 1);
    EXPECT_TRUE(doc.GetActiveLayer()->IsAdjustmentLayer());
    EXPECT_EQ(shown(), 0) << "white shows black through the negative";
    ASSERT_EQ(stack.UndoSize(), steps + 1);
    stack.Undo();
    EXPECT_EQ(doc.GetLayerCount(), layers);
    EXPECT_EQ(shown(), 255);
}
