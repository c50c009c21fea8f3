// An older native file opened through the program's open path, shown at 100 % and given a
// picture file dropped on its view as a new layer.
#include "platform/afx/Archive.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/testing/CompoundFileWriter.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/OldCompressed.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/nativeformat/OldNativeDocument.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/view/docview/DocumentFileLayerRegistration.h"
#include "src/view/docview/tests/ViewTestSupport.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

constexpr CSize kOlderSize{40, 30};

// A schema-18 file: "Contents" holds the header and a compressed body whose one layer
// keeps no pixels; "Flat" holds the picture: red on the left half, blue on the right.
void WriteSchema18File(const std::filesystem::path& path)
{
    CTavrinDoc source;
    source.SetSize(kOlderSize);
    auto layer = std::make_unique<CLayer>();
    layer->CreateBitmap(kOlderSize, ColourMode::RGB, 8, false);
    layer->DetachBitmap();
    source.AddLayer(std::move(layer), true);
    CMemFile contents;
    {
        CArchive ar(&contents, CArchive::store);
        ar << LONG(18);
        CTavrinDocHeader{kOlderSize}.Serialize(ar);
        COldCompressed(source, 2, 7).Serialize(ar);
    }

    CMemoryBitmap pixels;
    pixels.CreateBitmap(kOlderSize.cx, kOlderSize.cy, 32, Kernel::ColourOrder::BGR, 0, true, 0xFF0000FF);
    const CRect right(kOlderSize.cx / 2, 0, kOlderSize.cx, kOlderSize.cy);
    pixels.Clear(0xFFFF0000, &right);
    Kernel::CPtr<OndixGDI::CLtBitmap> picture(new OndixGDI::CLtBitmap);
    ASSERT_TRUE(picture->CreateFromBaseBitmap(pixels));
    Kernel::CPtr<OndixGDI::CBitmap> image(picture.get());
    CMemFile flat;
    {
        CArchive ar(&flat, CArchive::store);
        ar << LONG(0);
        ASSERT_TRUE(CLumivexFilterManager::GetInstance()->SerializeImage(ar, image, OndixGDI::GUID_FilterPNG));
    }
    ASSERT_TRUE(WriteCompoundFile(path, {{"Contents", contents.Data()}, {"Flat", flat.Data()}}));
}

} // namespace

TEST(OlderDocumentView, AnOlderFileShowsItsFlatImageAndTakesAPictureAsOneUndoStep)
{
    ScratchFolder folder;
    WriteSchema18File(folder / "older.Vxd");
    CTavrinDocTemplate docTemplate;
    CTavrinDoc* document = docTemplate.OpenDocumentFile(folder / "older.Vxd");
    ASSERT_NE(document, nullptr);
    InstallCommandStack(*document, 10);
    auto view = ShowView(*document);
    ASSERT_EQ(view->ScaleByZoom(1000), 1000) << "shown at 100 %";

    const QImage shown = view->grab().toImage();
    for (const CPoint at : {CPoint(2, 2), CPoint(19, 29), CPoint(20, 0), CPoint(39, 29)}) {
        const CPoint on = view->DocToView(at);
        const QRgb expected = at.x < kOlderSize.cx / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
        EXPECT_EQ(shown.pixel(on.x, on.y) & 0xFFFFFF, expected & 0xFFFFFF) << at.x << ", " << at.y;
    }

    RegisterDocumentFileLayerServices();
    QImage leaf(10, 10, QImage::Format_ARGB32);
    leaf.fill(qRgba(0, 255, 0, 255));
    const std::filesystem::path leafPath = folder / "leaf.png";
    ASSERT_TRUE(leaf.save(QString::fromStdString(leafPath.string()), "PNG"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(leafPath.string()))});
    const CPoint at = view->DocToView(CPoint(0, 0));
    QDragEnterEvent enter(QPoint(at.x, at.y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at.x, at.y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(document->GetLayerCount(), 2) << "the dropped picture is one new layer";
    EXPECT_EQ(document->GetLayer(1)->GetName(), "leaf.png");
    EXPECT_EQ(document->GetLayer(1)->GetPixelAt({5, 5}), 0xFF00FF00u);
    GetCommandStack(document)->Undo();
    EXPECT_EQ(document->GetLayerCount(), 1);
    EXPECT_EQ(document->GetLayer(0)->GetPixelAt({39, 29}), 0xFFFF0000u);
}
