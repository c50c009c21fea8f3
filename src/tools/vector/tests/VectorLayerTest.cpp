/*
 * Checks how a vector layer paints its fill through its path, follows moves and transforms, and
 * comes back from current and older stored records. Drawing tests build a layer with
 * AddShapeLayer, which hands it to a CTestDocument, and then read single pixels through Pixel and
 * Alpha. Record tests write into a CMemFile through one CArchive, load through a second, and set a
 * document on the layer before asking for its bounds or pixels. Path coordinates are in document
 * units, 32 to a pixel, while shape bounds and pixel positions are in pixels.
 */
#include "platform/afx/tests/ArchiveDamage.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/VectorLayer.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/drawingengine/viruv/VirUVFill2.h"
#include "src/drawingengine/viruv/VirUVTrans.h"

#include <gtest/gtest.h>

namespace {
// A document of 100 by 80 pixels that the layers join.
struct CTestDocument : CTavrinDoc {
    CTestDocument() { SetSize({100, 80}); }
    CLayer* Add(std::unique_ptr<CLayer> layer)
    {
        // Taken before the move, which leaves the unique_ptr empty.
        CLayer* added = layer.get();
        AddLayer(std::move(layer), true);
        return added;
    }
};

// Alpha FF, blue FF, green 00, red 00; read as 0xAARRGGBB the same number would be red.
constexpr DWORD kShapeBlue = 0xFFFF0000; // 0xAABBGGRR

// A layer of the document filled blue, with a path of the items (pixel rectangles in
// document units) or without a path.
template <class Layer = CVectorLayer>
Layer* AddShapeLayer(CTestDocument& document, std::initializer_list<CRect> squares, bool withPath = true)
{
    auto layer = std::make_unique<Layer>();
    CSolidFill blue(kShapeBlue, 255);
    layer->SetFill(&blue);
    // An empty list with withPath set still gives the layer a path, one without items. That
    // differs from no path at all: the first hides the fill by default, the second lets it cover
    // the canvas.
    if (withPath) {
        auto path = std::make_unique<CPath>();
        // Pixels times 32 give document units, so the square 10, 10, 20, 20 is stored as 320, 320,
        // 640, 640.
        for (const CRect& r : squares)
            path->AddItem(std::make_unique<CQuickShapeItem>(O2DQuickShapesLibrary::Instance().CreateQuickShape(0),
                                                            CRect(r.left * 32, r.top * 32, r.right * 32, r.bottom * 32)));
        layer->SetPath(std::move(path));
    }
    // The downcast holds because the object was made as a Layer above.
    return static_cast<Layer*>(document.Add(std::move(layer)));
}

// The pixel at a document point, the bitmap built first.
DWORD Pixel(const CLayer& layer, CPoint at)
{
    layer.GetBitmap();
    return layer.GetPixelAt(at);
}

BYTE Alpha(const CLayer& layer, CPoint at) { return BYTE(Pixel(layer, at) >> 24); }
} // namespace

// Pixels (0, 0) and (99, 79) are opposite corners of the 100 by 80 canvas. Comparing them with the
// full colour, alpha included, shows that the border is not softened.
TEST(VectorLayer, WithoutAPathTheFillCoversTheCanvasWithHardEdges)
{
    CTestDocument document;
    CVectorLayer* layer = AddShapeLayer(document, {}, false);
    EXPECT_EQ(layer->GetShapeBounds(), CRect(0, 0, 100, 80));
    ASSERT_NE(layer->GetBitmap(), nullptr);
    EXPECT_EQ(Pixel(*layer, CPoint(0, 0)), kShapeBlue);
    EXPECT_EQ(Pixel(*layer, CPoint(99, 79)), kShapeBlue);
}

TEST(VectorLayer, AnEmptyPathHidesUnlessTheMaskReveals)
{
    CTestDocument document;
    for (bool reveal : {false, true}) {
        SCOPED_TRACE(reveal);
        CVectorLayer* layer = AddShapeLayer(document, {});
        layer->SetVectorMaskDefaultState(reveal);
        // Makes Pixel render with the state just set, not reuse a bitmap built under an earlier
        // one.
        layer->DiscardBitmap();
        EXPECT_EQ(layer->GetShapeBounds(), reveal ? CRect(0, 0, 100, 80) : CRect(0, 0, 0, 0));
        EXPECT_EQ(Pixel(*layer, CPoint(50, 40)), reveal ? kShapeBlue : 0u);
    }
}

TEST(VectorLayer, ShapesRenderAntialiasedWithinBoundsLimitedToFourCanvases)
{
    CTestDocument document;
    CVectorLayer* layer = AddShapeLayer(document, {CRect(10, 10, 30, 20)});
    EXPECT_EQ(layer->GetShapeBounds(), CRect(10, 10, 30, 20));
    EXPECT_EQ(Pixel(*layer, CPoint(15, 15)), kShapeBlue);
    EXPECT_EQ(Alpha(*layer, CPoint(9, 15)), 0);

    // Half a pixel off the grid: the edge pixels are partly covered.
    CVectorLayer* shifted = AddShapeLayer(document, {CRect(10, 10, 30, 20)});
    // 16 units are half a pixel, so the shape now spans 10.5 to 30.5 across.
    shifted->GetPath()->SetTransform(O2DLtTranslate(16, 0));
    // The path was changed in place, behind the layer's back, so the layer has to be told.
    shifted->OnPathChanged();
    // Pixel 10 is covered from 10.5 to 11, which puts its alpha near 128. The limits leave room
    // for the rasteriser's rounding but rule out an empty or a full pixel.
    const BYTE edge = Alpha(*shifted, CPoint(10, 15));
    EXPECT_GT(edge, 90);
    EXPECT_LT(edge, 170);

    // The shape is 1005 pixels wide and the limit is four canvas widths, 400. The left edge stays
    // at -5 and the right one is cut to 395; the height of 10 is unaffected.
    CVectorLayer* wide = AddShapeLayer(document, {CRect(-5, 0, 1000, 10)});
    EXPECT_EQ(wide->GetShapeBounds(), CRect(-5, 0, -5 + 4 * 100, 10));
}

TEST(VectorLayer, MovingKeepsTheBitmapOfAShapeAndRebuildsACanvasFill)
{
    CTestDocument document;
    CVectorLayer* layer = AddShapeLayer(document, {CRect(10, 10, 20, 20)});
    const LockedBitmap* before = layer->GetBitmap();
    ASSERT_NE(before, nullptr);
    layer->Offset(CPoint(5, 7));
    EXPECT_EQ(layer->GetShapeBounds(), CRect(15, 17, 25, 27));
    EXPECT_EQ(layer->GetBitmap(), before) << "the bitmap moves with the layer";
    EXPECT_EQ(Pixel(*layer, CPoint(16, 18)), kShapeBlue);
    // This point lay inside the old square, 10 to 20, and lies outside the moved one, so it shows
    // that nothing stays behind.
    EXPECT_EQ(Alpha(*layer, CPoint(12, 12)), 0);

    CVectorLayer* canvas = AddShapeLayer(document, {}, false);
    ASSERT_NE(canvas->GetBitmap(), nullptr);
    // A fill without a path has no shape to move. If its bitmap were only shifted by 5, column 0
    // would be left bare.
    canvas->Offset(CPoint(5, 0));
    EXPECT_EQ(canvas->GetShapeBounds(), CRect(0, 0, 100, 80));
    EXPECT_EQ(Pixel(*canvas, CPoint(0, 0)), kShapeBlue) << "rebuilt over the canvas";

    // Scaling by 2 about the origin doubles every edge of 15, 17, 25, 27. Pixel (49, 53) is the
    // last one inside the result.
    layer->Transform(O2DLtScale(2), true);
    EXPECT_EQ(layer->GetShapeBounds(), CRect(30, 34, 50, 54)) << "the shape is transformed exactly";
    EXPECT_EQ(Pixel(*layer, CPoint(49, 53)), kShapeBlue);
}

TEST(VectorLayer, StoredFormsKeepNoPixels)
{
    CTestDocument document;
    CQuickShapeLayer* layer = AddShapeLayer<CQuickShapeLayer>(document, {CRect(10, 10, 20, 20)});
    // The bitmap is built first, so that the record is taken from a layer that has pixels it could
    // store.
    ASSERT_NE(layer->GetBitmap(), nullptr);
    const std::vector<BYTE> record = ArchiveDamage::StoredObject(*layer);
    EXPECT_LT(record.size(), 2000u) << "no pixels";

    CMemFile file(record);
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CQuickShapeLayer> read(
        static_cast<CQuickShapeLayer*>(ar.ReadObject(RUNTIME_CLASS(CQuickShapeLayer))));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetFill(), nullptr);
    ASSERT_NE(read->GetPath(), nullptr);
    read->SetDocument(&document);
    EXPECT_EQ(Pixel(*read, CPoint(15, 15)), kShapeBlue) << "the pixels are built on first use";
    EXPECT_NE(layer->GetBitmap(), nullptr) << "storing keeps the cache";
    // Each damaged record may be refused, but one that does read must also give a layer that can
    // be drawn. Hence the callback goes on to GetBitmap, where bad values that loading let through
    // would come into use.
    ArchiveDamage::ExpectRefusedOrRead(record, [&](CArchive& in) {
        std::unique_ptr<CObject> object(in.ReadObject(RUNTIME_CLASS(CQuickShapeLayer)));
        if (auto* damaged = static_cast<CQuickShapeLayer*>(object.get())) {
            damaged->SetDocument(&document);
            damaged->GetBitmap();
        }
    }, 7);

    // The property list is the second stored form. The layer it is read into starts out fresh, so
    // its fill and pixels can come only from the list.
    IClassProperty list;
    ASSERT_TRUE(layer->GetProperties(list));
    EXPECT_EQ(list.GetChild("Bitmap"), nullptr);
    CQuickShapeLayer fromList;
    ASSERT_TRUE(fromList.SetProperties(list));
    fromList.SetDocument(&document);
    ASSERT_NE(fromList.GetFill(), nullptr);
    EXPECT_EQ(Pixel(fromList, CPoint(15, 15)), kShapeBlue);
}

TEST(VectorLayer, OlderQuickShapeRecordsPutTheShapeIntoThePath)
{
    CTestDocument document;
    CSolidFill blue(kShapeBlue, 255);
    const auto star = O2DQuickShapesLibrary::Instance().CreateQuickShape(2);
    CMemFile file;
    {
        // The inner scope closes the storing archive, which flushes its buffer, before Detach
        // takes the bytes.
        CArchive ar(&file, CArchive::store);
        // The record is put together by hand, class first and then the body, because WriteObject
        // would use the current layout. The order of the writes must match what the reader expects
        // at schema 12.
        ar.WriteClass(RUNTIME_CLASS(CQuickShapeLayer));
        int schema = 12;
        OCFF::SerializeSchema(ar, schema);
        // The vector layer's record at schema 12: the layer, the fill and no deformer.
        ar << LONG(12);
        CLayer base;
        base.SetTransform(O2DLtScale(1.0 / 32));
        // The qualified call writes the base layer's part alone.
        base.CLayer::Serialize(ar);
        ar.WriteObject(&blue);
        ar.WriteObject(nullptr);
        CRect box(2, 3, 12, 13);
        OCFF::Serialize(ar, box);
        ar.WriteObject(star.get());
    }
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    std::unique_ptr<CQuickShapeLayer> read(static_cast<CQuickShapeLayer*>(ar.ReadObject(RUNTIME_CLASS(CQuickShapeLayer))));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->GetPath(), nullptr);
    ASSERT_EQ(read->GetPath()->GetItemCount(), 1);
    const auto* item = dynamic_cast<const CQuickShapeItem*>(read->GetPath()->GetItem(0));
    ASSERT_NE(item, nullptr);
    // The stored box is in pixels and the item's box in document units: 2, 3, 12, 13 times 32.
    EXPECT_EQ(item->GetBox(), CRect(64, 96, 384, 416));
    EXPECT_EQ(item->GetShape()->GetKind(), 2);
    read->SetDocument(&document);
    EXPECT_EQ(read->GetShapeBounds(), CRect(2, 3, 12, 13));
}

TEST(VectorLayer, OlderRecordsCutOffBeforeTheirFillObjectsAreRefused)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteClass(RUNTIME_CLASS(CVectorLayer));
        int schema = 10;
        OCFF::SerializeSchema(ar, schema);
        // The record stops after the base part, where a schema 10 reader goes on to the fill.
        CLayer().CLayer::Serialize(ar);
    }
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    // The delete frees the layer should the read succeed against expectation.
    EXPECT_THROW(delete ar.ReadObject(RUNTIME_CLASS(CVectorLayer)), CArchiveException);
}

namespace {
// A vector or quick-shape layer's record before schema 12 (the quick shape's box and shape
// when a shape is given), with the old fill and transparency, then a marker 0x5A5A.
std::vector<BYTE> OlderLayerRecord(const CRuntimeClass* layerClass, int schema, const VirUVFill& fill,
                                   const VirUVTrans& trans, const O2DQuickShape* shape)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteClass(layerClass);
        const CLayer layerIndex; // the layer's object index, as WriteObject would give it
        // A loading archive numbers the layer before the objects inside it. Without this slot the
        // later numbers would be one too low, and a reference back to an earlier class or object
        // would miss.
        ar.MapObject(&layerIndex);
        OCFF::SerializeSchema(ar, schema);
        CLayer().CLayer::Serialize(ar);
        // Here the box and shape come ahead of the fill; at schema 12 they follow the fill and the
        // deformer.
        if (shape) {
            CRect box(2, 3, 12, 13);
            OCFF::Serialize(ar, box);
            ar.WriteObject(shape);
        }
        ar.WriteObject(&fill);
        ar.WriteObject(&trans);
        if (schema == 11) ar.WriteObject(nullptr); // no deformer
        // Reading the marker back right after the layer shows that the reader used up exactly the
        // layer's bytes.
        ar << LONG(0x5A5A);
    }
    return file.Detach();
}
} // namespace

TEST(VectorLayer, OlderRecordsConvertTheirOldFillAndStayInStep)
{
    VirUVFillLinear linear;
    linear.SetPoints(CPoint(2, 3), CPoint(40, 3), CPoint());
    VirUVFillSolid solid;
    solid.GetRefColour().SetColour(0x336699);
    VirUVFillColourCurveRadial curves;
    VirUVTransSolid trans;
    const auto star = O2DQuickShapesLibrary::Instance().CreateQuickShape(2);
    struct Case { const CRuntimeClass* layerClass; int schema; const VirUVFill* fill; };
    const Case cases[] = {{RUNTIME_CLASS(CVectorLayer), 10, &linear},
                          {RUNTIME_CLASS(CVectorLayer), 11, &curves},
                          {RUNTIME_CLASS(CQuickShapeLayer), 11, &solid}};
    for (const Case& c : cases) {
        // Only the quick-shape layer gets the star, since a plain vector layer's record has no
        // place for a box and shape.
        CMemFile input(OlderLayerRecord(c.layerClass, c.schema, *c.fill, trans,
                                          c.layerClass == RUNTIME_CLASS(CQuickShapeLayer) ? star.get() : nullptr));
        CArchive ar(&input, CArchive::load);
        std::unique_ptr<CVectorLayer> read(static_cast<CVectorLayer*>(ar.ReadObject(c.layerClass)));
        ASSERT_NE(read, nullptr);
        LONG marker = 0;
        ar >> marker;
        EXPECT_EQ(marker, 0x5A5A) << c.fill->GetRuntimeClass()->m_lpszClassName;
        if (c.fill == &linear) {
            const auto* fill = dynamic_cast<const CLinearFill*>(read->GetFill());
            ASSERT_NE(fill, nullptr);
            // Fill points are converted from pixels to document units: 2 and 3 become 64 and 96,
            // and 40 becomes 1280.
            EXPECT_EQ(fill->GetStart(), CPoint(64, 96));
            EXPECT_EQ(fill->GetEnd(), CPoint(1280, 96));
            const auto* stops = dynamic_cast<const Kernel::CGradientSolid*>(fill->GetGradient());
            ASSERT_NE(stops, nullptr);
            // No colours were set on the old fill, so these are the stops its defaults convert to.
            ASSERT_EQ(stops->GetRGBStops().size(), 2u);
            EXPECT_EQ(stops->GetQuadValueDword(0), 0xFFFFFFFFu) << "opaque white";
            EXPECT_EQ(stops->GetRGBStops()[1].position, 1.0);
        } else if (c.fill == &solid) {
            const auto* fill = dynamic_cast<const CSolidFill*>(read->GetFill());
            ASSERT_NE(fill, nullptr);
            EXPECT_EQ(fill->GetColour(), 0x336699u);
            ASSERT_NE(read->GetPath(), nullptr);
            EXPECT_EQ(read->GetPath()->GetItemCount(), 1);
        } else {
            // The fill is dropped, yet the marker check above still holds, so its data has to be
            // read through and not left in the stream.
            EXPECT_EQ(read->GetFill(), nullptr) << "colour-curve fills have no current kind";
        }
    }
}

TEST(VectorLayer, OlderFillPointsTooFarOutToConvertAreRefused)
{
    VirUVFillLinear linear;
    // 0x7FFFFFFF times 32 does not fit in a 32-bit coordinate, so the conversion has to refuse the
    // record instead of wrapping round.
    linear.SetPoints(CPoint(2, 3), CPoint(0x7FFFFFFF, 3), CPoint());
    const VirUVTransSolid trans;
    CMemFile input(OlderLayerRecord(RUNTIME_CLASS(CVectorLayer), 10, linear, trans, nullptr));
    CArchive ar(&input, CArchive::load);
    EXPECT_THROW(delete ar.ReadObject(RUNTIME_CLASS(CVectorLayer)), CArchiveException);
}

TEST(VectorLayer, AVectorMasksCurveIsHitAnywhereInside)
{
    CTestDocument document;
    // A plain layer, since a path can also serve as the mask of a layer that is not a vector
    // layer.
    auto raster = std::make_unique<CLayer>();
    raster->CreateBitmap(CSize(200, 200), ColourMode::RGB, 8, true);
    CLayer* layer = document.Add(std::move(raster));
    auto curve = std::make_unique<O2DCurve>();
    curve->StartCurve({0, 0});
    curve->AddLine({100, 0});
    curve->AddLine({100, 100});
    curve->AddLine({0, 100});
    curve->AddClose();
    auto path = std::make_unique<CPath>();
    path->AddItem(std::make_unique<CCurveItem>(std::move(curve)));
    layer->SetPath(std::move(path));
    // A hit comes back as 0 here, so the result has to be compared with Miss and not tested as
    // true or false.
    EXPECT_EQ(layer->GetPath()->HitTest({50, 50}), 0) << "far from the curve, inside it";
    EXPECT_EQ(layer->GetPath()->HitTest({150, 50}), CDrawObject::Miss);
}
