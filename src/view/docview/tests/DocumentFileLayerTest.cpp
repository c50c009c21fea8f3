// Picture files added to a document as layers through the program's services.
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/undo/core/OCCmd.h"
#include "src/view/docview/DocumentFileLayerRegistration.h"
#include "src/view/docview/tests/ViewTestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

TEST(DocumentFileLayer, APictureFileBecomesOneCanvasSizedLayerInOneUndoStep)
{
    RegisterDocumentFileLayerServices();
    ScratchFolder folder;
    const std::filesystem::path file = folder / "leaf.png";
    QImage picture(50, 40, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 255, 255));
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "PNG"));

    auto document = MakeViewDocument({100, 80});
    // The layer is made as large as the document, with the picture at the given point: (10, 10)
    // lies inside the 50 x 40 picture, (70, 60) beyond it.
    ASSERT_TRUE(document->AddFileAsLayer(file, CPoint(0, 0)));
    ASSERT_EQ(document->GetLayerCount(), 2);
    const CLayer* added = document->GetLayer(1);
    EXPECT_EQ(added->GetName(), "leaf.png");
    EXPECT_EQ(added->GetBounds(), CRect(0, 0, 100, 80));
    // GetPixelAt keeps red in the low byte and alpha in the high one, unlike QRgb, so Qt's blue,
    // 0xFF0000FF, reads as 0xFFFF0000 here.
    EXPECT_EQ(added->GetPixelAt(CPoint(10, 10)), 0xFFFF0000u) << "the picture, blue, at the top-left";
    EXPECT_EQ(added->GetPixelAt(CPoint(70, 60)) >> 24, 0u) << "transparent around it";

    LumivexCmdStack* stack = GetCommandStack(document.get());
    ASSERT_TRUE(stack->CanUndo());
    EXPECT_EQ(stack->GetUndo(0)->GetDescription(0), "New Layer");
    stack->Undo();
    EXPECT_EQ(document->GetLayerCount(), 1);
    EXPECT_FALSE(stack->CanUndo()) << "one step";

    // A file that does not exist must return false and leave the document as it was, with neither
    // an empty layer nor an undo step behind.
    EXPECT_FALSE(document->AddFileAsLayer(folder / "missing.png", CPoint(0, 0)));
    EXPECT_EQ(document->GetLayerCount(), 1);
    EXPECT_FALSE(stack->CanUndo());
}
