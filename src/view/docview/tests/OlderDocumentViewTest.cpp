// Older native files opened through the program's open path: shown at 100 %, given a picture
// file dropped on the view as a new layer, and showing an adjustment stored in the older form.
#include "platform/afx/Archive.h"
#include "platform/gdi/filters/CodecFilter.h"
#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/schema/OCFF.h"
#include "platform/testing/CompoundFileWriter.h"
#include "platform/testing/ScratchFolder.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/AdjustmentLayer.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/LegacyAdjustmentFilters.h"
#include "src/document/layer/OldCompressed.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/importexport/nativeformat/OldNativeDocument.h"
#include "src/lifecycle/TavrinDocTemplate.h"
#include "src/undo/core/LumivexCmdStack.h"
#include "src/util/bitmap/MemoryBitmap.h"
#include "src/view/docview/DocumentFileLayerRegistration.h"
#include "src/view/docview/tests/ViewTestSupport.h"

#include <map>

#include <QCoreApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Small enough to be shown whole; the halves meet at column 20, so columns 0 to 19 are left and 20
// to 39 right.
constexpr CSize kOlderSize{40, 30};

// An adjustment layer as documents stored it before its schema 11: the layer's part, schema 10
// and a legacy Negative Image object.
class OlderNegativeLayer : public CAdjustmentLayer {
public:
    // The archive writes the class an object reports. Reporting the base class makes the file name
    // CAdjustmentLayer, so the reader creates a real adjustment layer and never meets this test
    // class.
    const CRuntimeClass* GetRuntimeClass() const override { return RUNTIME_CLASS(CAdjustmentLayer); }
    void Serialize(CArchive& ar) override
    {
        // Calls CLayer's part directly and passes over CAdjustmentLayer's, which would write the
        // adjustment in its present form instead of the legacy object below.
        CLayer::Serialize(ar);
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        ar.WriteObject(&m_legacy);
    }

private:
    CInvertFilter m_legacy;
};

// Red on the left half, blue on the right.
void PaintHalves(Kernel::CBaseBitmap& pixels)
{
    // Colours are alpha, blue, green, red from the high byte down, so 0xFF0000FF is red. The null
    // rectangle fills the whole bitmap; the right half is then painted over it, so the order
    // matters.
    pixels.Clear(0xFF0000FF, nullptr);
    const CRect right(kOlderSize.cx / 2, 0, kOlderSize.cx, kOlderSize.cy);
    pixels.Clear(0xFFFF0000, &right);
}

// A schema-18 file: "Contents" holds the header and the source compressed as the body; "Flat",
// when asked for, holds the halves picture.
void WriteSchema18File(const std::filesystem::path& path, CTavrinDoc& source, bool withFlat)
{
    CMemFile contents;
    {
        // The archive lives in its own block so that it is closed, and its buffer written out,
        // before the memory file's data is read below.
        CArchive ar(&contents, CArchive::store);
        ar << LONG(18);
        CTavrinDocHeader{kOlderSize}.Serialize(ar);
        COldCompressed(source, 2, 7).Serialize(ar);
    }
    std::map<std::string, std::vector<BYTE>> streams{{"Contents", contents.Data()}};
    if (withFlat) {
        CMemoryBitmap pixels;
        pixels.CreateBitmap(kOlderSize.cx, kOlderSize.cy, 32, Kernel::ColourOrder::BGR, 0, true, 0);
        PaintHalves(pixels);
        Kernel::CPtr<OndixGDI::CLtBitmap> picture(new OndixGDI::CLtBitmap);
        // A failed ASSERT leaves only this helper, not the test that called it, and needs a
        // function that returns void. The test then goes on to its own check that the document
        // opened.
        ASSERT_TRUE(picture->CreateFromBaseBitmap(pixels));
        Kernel::CPtr<OndixGDI::CBitmap> image(picture.get());
        CMemFile flat;
        {
            CArchive ar(&flat, CArchive::store);
            ar << LONG(0);
            ASSERT_TRUE(CLumivexFilterManager::GetInstance()->SerializeImage(ar, image, OndixGDI::GUID_FilterPNG));
        }
        streams["Flat"] = flat.Data();
    }
    ASSERT_TRUE(WriteCompoundFile(path, streams));
}

// The view's colour (RGB) at document points of the left and right halves.
void ExpectHalves(CTavrinView& view, QRgb left, QRgb right)
{
    const QImage shown = view.grab().toImage();
    // The points sit at the edges: (19, 29) is the last left column and (20, 0) the first right
    // one, so a picture shifted by a single column fails, and (39, 29) is the last pixel of the
    // document.
    for (const CPoint at : {CPoint(2, 2), CPoint(19, 29), CPoint(20, 0), CPoint(39, 29)}) {
        const CPoint on = view.DocToView(at);
        const QRgb expected = at.x < kOlderSize.cx / 2 ? left : right;
        EXPECT_EQ(shown.pixel(on.x, on.y) & 0xFFFFFF, expected & 0xFFFFFF) << at.x << ", " << at.y;
    }
}

} // namespace

// Follows an older file from disk to the screen: the layer's missing pixels come from "Flat", a
// picture file is dropped with real Qt drag events, and one undo brings back the single layer with
// its flat pixels.
TEST(OlderDocumentView, AnOlderFileShowsItsFlatImageAndTakesAPictureAsOneUndoStep)
{
    ScratchFolder folder;
    {
        // One layer that keeps no pixels: it takes the "Flat" picture.
        CTavrinDoc source;
        source.SetSize(kOlderSize);
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(kOlderSize, ColourMode::RGB, 8, false);
        // Takes the pixels away again, so the file stores a layer without any and the colours
        // checked later can come only from "Flat".
        layer->DetachBitmap();
        source.AddLayer(std::move(layer), true);
        WriteSchema18File(folder / "older.Vxd", source, true);
    }
    CTavrinDocTemplate docTemplate;
    CTavrinDoc* document = docTemplate.OpenDocumentFile(folder / "older.Vxd");
    ASSERT_NE(document, nullptr);
    // The opened document is given its command stack here, before the drop, so that the new layer
    // is recorded and GetCommandStack has something to undo.
    InstallCommandStack(*document, 10);
    auto view = ShowView(*document);
    ASSERT_EQ(view->ScaleByZoom(1000), 1000) << "shown at 100 %";

    ExpectHalves(*view, qRgb(255, 0, 0), qRgb(0, 0, 255));

    RegisterDocumentFileLayerServices();
    QImage leaf(10, 10, QImage::Format_ARGB32);
    leaf.fill(qRgba(0, 255, 0, 255));
    const std::filesystem::path leafPath = folder / "leaf.png";
    ASSERT_TRUE(leaf.save(QString::fromStdString(leafPath.string()), "PNG"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(leafPath.string()))});
    const CPoint at = view->DocToView(CPoint(0, 0));
    // Qt offers a drag to a widget first and delivers the drop only if the offer was accepted.
    // sendEvent calls the handlers directly, so the test keeps that order itself.
    QDragEnterEvent enter(QPoint(at.x, at.y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at.x, at.y), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.get(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    ASSERT_EQ(document->GetLayerCount(), 2) << "the dropped picture is one new layer";
    EXPECT_EQ(document->GetLayer(1)->GetName(), "leaf.png");
    // (5, 5) lies in the 10 x 10 picture dropped at the document's origin. Green has the same
    // value in both byte orders.
    EXPECT_EQ(document->GetLayer(1)->GetPixelAt({5, 5}), 0xFF00FF00u);
    GetCommandStack(document)->Undo();
    EXPECT_EQ(document->GetLayerCount(), 1);
    // The flat picture now belongs to the layer itself: its last pixel is blue, 0xFFFF0000, in the
    // layer and not just in the view.
    EXPECT_EQ(document->GetLayer(0)->GetPixelAt({39, 29}), 0xFFFF0000u);
}

// Here the picture layer keeps its pixels and no "Flat" is written, so the inverted colours in the
// view must come from the adjustment layer being applied to the layer below.
TEST(OlderDocumentView, AnOlderAdjustmentLayerShowsItsLegacyAdjustment)
{
    ScratchFolder folder;
    {
        CTavrinDoc source;
        source.SetSize(kOlderSize);
        auto layer = std::make_unique<CLayer>();
        layer->CreateBitmap(kOlderSize, ColourMode::RGB, 8, false);
        PaintHalves(*layer->GetBitmap());
        source.AddLayer(std::move(layer), true);
        source.AddLayer(std::make_unique<OlderNegativeLayer>(), true);
        WriteSchema18File(folder / "negative.vxd", source, false);
    }
    CTavrinDocTemplate docTemplate;
    CTavrinDoc* document = docTemplate.OpenDocumentFile(folder / "negative.vxd");
    ASSERT_NE(document, nullptr);
    InstallCommandStack(*document, 10);
    ASSERT_EQ(document->GetLayerCount(), 2);
    const auto* adjustment = dynamic_cast<const CAdjustmentLayer*>(document->GetLayer(1));
    ASSERT_NE(adjustment, nullptr);
    // The legacy Negative Image object is turned into the present parameter type while the file is
    // read; code after opening sees only CInvertParams.
    EXPECT_NE(dynamic_cast<const CInvertParams*>(adjustment->GetParams()), nullptr);
    EXPECT_FALSE(GetCommandStack(document)->CanUndo()) << "opening is no undo step";

    auto view = ShowView(*document);
    // Each channel becomes 255 minus itself: red (255, 0, 0) shows as (0, 255, 255) and blue (0,
    // 0, 255) as (255, 255, 0).
    ExpectHalves(*view, qRgb(0, 255, 255), qRgb(255, 255, 0));
}
