/*
 * Drops a picture layer and an adjustment layer from one document on another, by way of the
 * encoded drag package, and checks the colour the target's view draws. The package names the
 * layers by document and layer id, so the source document stays alive until the drop, and it
 * carries this process's token. The drop puts copies of both layers above the target's own and
 * counts as one undo step.
 */
#include "ViewTestSupport.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/ui/tests/QtTestApp.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/view/docview/DropFormats.h"

#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

QRgb AdjShownAt(CTavrinView& view, CPoint doc)
{
    const QImage shown = view.grab().toImage();
    const CPoint at = view.DocToView(doc);
    // Cuts off the alpha byte, so callers mask their qRgb value the same way before comparing.
    return shown.pixel(at.x, at.y) & 0xFFFFFF;
}

TEST(TavrinViewDrop, ADroppedInvertAdjustmentLayerInvertsWhatLiesBelowUntilUndone)
{
    // A colour reference keeps red in its low byte: 0x0000FF is red, which inverts to (0, 255,
    // 255).
    auto source = MakeViewDocument({100, 100}, 0x0000FF);
    auto adjustment = std::make_unique<CAdjustmentLayer>();
    adjustment->SetName("Invert");
    adjustment->SetParams(std::make_unique<CInvertParams>());
    source->AddLayer(std::move(adjustment), true);
    auto target = MakeViewDocument({100, 100}, RGB(0, 200, 40));
    auto sourceView = ShowView(*source);
    auto view = ShowView(*target);
    EXPECT_EQ(AdjShownAt(*view, CPoint(50, 50)), qRgb(0, 200, 40) & 0xFFFFFF);

    LayerDragPackage package;
    package.process = ThisProcessToken();
    package.document = source->GetDocumentId();
    for (int i = 0; i < source->GetLayerCount(); ++i)
        package.items.push_back({source->GetLayer(i)->GetId(), CPoint(0, 0)});
    package.anchor = CPoint(0, 0);
    QMimeData data;
    data.setData(QString::fromStdString(LayersMimeType()), package.Encode());
    ASSERT_TRUE(view->DropData(data, view->DocToView(CPoint(0, 0))));
    // The target's one layer plus the two copies; the adjustment stays on top, at index 2.
    ASSERT_EQ(target->GetLayerCount(), 3);
    ASSERT_NE(dynamic_cast<CAdjustmentLayer*>(target->GetLayer(2)), nullptr);
    EXPECT_EQ(AdjShownAt(*view, CPoint(50, 50)), qRgb(0, 255, 255) & 0xFFFFFF) << "red inverted";

    GetCommandStack(target.get())->Undo();
    EXPECT_EQ(target->GetLayerCount(), 1);
    EXPECT_FALSE(GetCommandStack(target.get())->CanUndo()) << "one step";
    EXPECT_EQ(AdjShownAt(*view, CPoint(50, 50)), qRgb(0, 200, 40) & 0xFFFFFF);
}

} // namespace
