// Edit > Clear with a vector layer's path active, in the running program, offscreen: of two
// shapes only the active one goes; the last shape takes the whole layer with it. Each is one
// undo step that undo takes back.
#include "src/app/shell/tests/RunningProgram.h"
#include "platform/geom2d/O2DQuickShape.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/VectorLayer.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/undo/core/LumivexCmdStack.h"

using DeletePathPartEndToEnd = RunningProgram;

TEST_F(DeletePathPartEndToEnd, ClearDeletesTheActiveShapeAndWithTheLastOneTheLayer)
{
    Start(QSize(200, 100), qRgb(255, 255, 255));
    CTavrinDoc& doc = *Active();
    auto shapes = std::make_unique<CVectorLayer>();
    auto path = std::make_unique<CPath>();
    for (const CRect& box : {CRect(10, 10, 40, 40), CRect(60, 10, 90, 40)})
        path->AddItem(std::make_unique<CQuickShapeItem>(O2DQuickShapesLibrary::Instance().CreateQuickShape(0),
                                                        CRect(box.left * 32, box.top * 32, box.right * 32, box.bottom * 32)));
    shapes->SetPath(std::move(path));
    CVectorLayer* layer = shapes.get();
    doc.AddLayer(std::move(shapes), true);
    doc.GetSelectedLayers().Clear(); // the new layer alone is selected, as a click in the Layers tab leaves it
    doc.GetSelectedLayers().AddLayer(layer, true);
    const int layers = doc.GetLayerCount();
    auto activate = [&](int item) {
        doc.SetActivePathOwner(layer);
        doc.SetActivePathItem(layer->GetPath()->GetItem(item));
    };
    LumivexCmdStack& stack = *GetCommandStack(&doc);
    const int steps = stack.UndoSize();

    activate(1);
    ASSERT_TRUE(Enabled(ID_EDIT_CLEAR));
    Command(ID_EDIT_CLEAR);
    ASSERT_EQ(layer->GetPath()->GetItemCount(), 1);
    EXPECT_EQ(doc.GetLayerCount(), layers);
    EXPECT_EQ(stack.UndoSize(), steps + 1);
    EXPECT_EQ(doc.GetActivePathItem(), nullptr);

    activate(0);
    Command(ID_EDIT_CLEAR);
    EXPECT_EQ(doc.GetLayerCount(), layers - 1) << "the last shape takes its layer";
    EXPECT_EQ(stack.UndoSize(), steps + 2);

    stack.Undo();
    ASSERT_EQ(doc.GetLayerCount(), layers);
    stack.Undo();
    CVectorLayer* back = dynamic_cast<CVectorLayer*>(doc.GetActiveLayer());
    ASSERT_TRUE(back && back->GetPath());
    EXPECT_EQ(back->GetPath()->GetItemCount(), 2);
}
