/*
 * Draws a layer's pixels from a fill and a path when they are first needed, and drops them when
 * something they depend on changes. Pixel readers go through Rasterise, which works out the
 * bounds, turns the path into a region and fills it under the layer mutex. Changes to the fill,
 * path or transform call DiscardBitmap, which clears both the bitmap and the cached bounds.
 * Records therefore hold the fill and no pixels. The quick-shape layer shares all this, but takes
 * its region from the path and reads older records in its own way.
 */
#include "src/document/layer/VectorLayer.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/LayerDocument.h"
#include "src/document/layer/OldFill.h"
#include "src/document/layer/Visitor.h"
#include "src/document/vector/Path.h"
#include "src/document/vector/PathItem.h"
#include "src/util/paintcontext/WinPaintContext.h"
#include "src/util/region/Region.h"

#include <algorithm>
#include <mutex>

IMPLEMENT_SERIAL(CVectorLayer, CLayer, VERSIONABLE_SCHEMA | CVectorLayer::kSchema)
IMPLEMENT_SERIAL(CQuickShapeLayer, CVectorLayer, VERSIONABLE_SCHEMA | CVectorLayer::kSchema)

namespace {
constexpr int kVectorUnits = 32;
// Outlines are filled at 1/8 pixel.
constexpr int kVectorRegionPrecision = 8;
constexpr int kVectorEvenOdd = 0;
// Records from this schema on hold a fill of the current kind; older ones an old fill and
// transparency object pair.
constexpr int kFillSince = 12;
// Records of these schemas carry a deformer.
constexpr int kDeformerFrom = 11;
constexpr int kDeformerTo = 12;
// Quick-shape records before this schema keep the shape in the layer itself.
constexpr int kQuickShapeInPathSince = 13;
constexpr const char* kFillKey = "Fill";

// Right and bottom lie before left and top to mark bounds not yet worked out. An empty rectangle
// of zeros is a valid result, so IsRectEmpty could not tell the two apart.
const CRect kNotComputed(0, 0, -1, -1);

bool IsComputed(const CRect& r) { return r.right >= r.left && r.bottom >= r.top; }

// The class of fill descriptors, which the drawing engine defines.
bool IsFill(const CObject* object)
{
    // Looked up by name at run time; while no such class is registered, every object counts as no
    // fill.
    const CRuntimeClass* fill = CRuntimeClass::FromName("CFill");
    return object && fill && object->IsKindOf(fill);
}

// A copy of a fill through its archive form; none for null or for an object that is no fill.
std::unique_ptr<CObject> CloneFill(const CObject* fill)
{
    if (!IsFill(fill)) return nullptr;
    CMemFile file;
    {
        // The inner block ends the storing archive, which writes out its buffer, before the file's
        // bytes are detached.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(fill);
    }
    CMemFile input(file.Detach());
    CArchive ar(&input, CArchive::load);
    return std::unique_ptr<CObject>(ar.ReadObject(fill->GetRuntimeClass()));
}
} // namespace

CVectorLayer::CVectorLayer()
{
    // Layer units are 1/32 pixel: a point at 64 lies at pixel 2.
    SetTransform(O2DLtScale(1.0 / kVectorUnits));
}

CVectorLayer::~CVectorLayer() = default;

// --- Shape bounds and the bitmap ---

bool CVectorLayer::HasItems() const
{
    return GetPath() && GetPath()->HasItems();
}

// True when the fill covers the canvas unclipped: there is no path, or an empty one whose mask
// default is on. GetShapeBounds then answers the canvas, and RasteriseLocked fills without a
// region.
bool CVectorLayer::RevealsCanvas() const
{
    return !GetPath() || (!GetPath()->HasItems() && GetVectorMaskDefaultState());
}

CRect CVectorLayer::GetShapeBounds() const
{
    // Worked out once and kept until DiscardBitmap. Without a document the not-computed mark is
    // returned and nothing is cached, so a later call tries again.
    if (IsComputed(m_shapeBounds)) return m_shapeBounds;
    const ILayerDocument* document = GetDocument();
    if (!document) return m_shapeBounds;
    const CSize canvas = document->GetCanvasSize();
    CRect r(0, 0, canvas.cx, canvas.cy);
    if (HasItems())
        r = GetWorldTransform().ApplyToMaxRect(GetLocalRect());
    else if (GetPath() && !GetVectorMaskDefaultState())
        r = CRect(0, 0, 0, 0);
    // Limits a huge shape to kMaxCanvasSpan canvas widths and heights by moving only the right and
    // bottom edges. The sums are 64-bit, since left plus the span could overflow a LONG.
    r.right = LONG(std::min<long long>(r.right, (long long)r.left + kMaxCanvasSpan * (long long)canvas.cx));
    r.bottom = LONG(std::min<long long>(r.bottom, (long long)r.top + kMaxCanvasSpan * (long long)canvas.cy));
    m_shapeBounds = r;
    return r;
}

// Bitmap and bounds have to go together: a new bitmap is sized and placed by the bounds, so stale
// ones would draw the shape in the wrong place.
void CVectorLayer::DiscardBitmap()
{
    ReplaceBitmap(nullptr, LayerPlane::Pixels);
    InvalidateContentBounds();
    m_shapeBounds = kNotComputed;
}

void CVectorLayer::Rasterise() const
{
    // Const readers may fill the cache, hence the cast. A second thread waits here and then finds
    // the finished bitmap.
    std::lock_guard lock(GetLayerMutex());
    const_cast<CVectorLayer*>(this)->RasteriseLocked();
}

void CVectorLayer::RasteriseLocked()
{
    // Asks the base directly; this class's own GetBitmap would call Rasterise again while the lock
    // is held.
    if (CLayer::GetBitmap(LayerPlane::Pixels)) return;
    const CRect r = GetShapeBounds();
    const ILayerDocument* document = GetDocument();
    if (!document || r.IsRectEmpty()) return;
    if (!CreateBitmap(r.Size(), document->GetColourMode(), document->GetBitsPerChannel(), true)) return;
    std::unique_ptr<CRegion> region;
    CRect area = r;
    if (GetPath() && !RevealsCanvas()) {
        if (!HasItems()) return; // an empty path that hides: nothing is drawn
        region = CreateRegion(document->GetBitsPerChannel());
        if (!region) return;
        // Taken before the region is moved into bitmap pixels, because r is still in document
        // pixels. If r starts at 100, a region starting there is then shifted to 0.
        area = region->GetBounds() & r;
        // The context reads its selection in bitmap pixels.
        region->Offset(CPoint(-r.left, -r.top));
    }
    FillArea(area, r.TopLeft(), region.get());
    InvalidateContentBounds();
}

void CVectorLayer::FillArea(const CRect& area, CPoint origin, const CRegion* region)
{
    // With no fill, or one that cannot paint, the bitmap stays as it was created.
    auto* fill = dynamic_cast<IPaintFill*>(m_fill.get());
    if (!fill || area.IsRectEmpty()) return;
    // The fill's points are layer units: the context maps them through the layer's world
    // transform into bitmap pixels, and the area's corners go back the same way.
    O2DLtGeneral toBitmap = GetWorldTransform();
    // With the default scale and an origin of 100, unit 3200 maps to pixel 100 and then to bitmap
    // pixel 0.
    toBitmap += O2DLtTranslate(-origin.x, -origin.y);
    O2DLtBase toUnits;
    if (!GetWorldTransform().GetInverse(toUnits)) return;
    O2DArrayPoint corners;
    // Each corner is mapped by itself, since under a rotated transform the area is no upright
    // rectangle in layer units.
    for (const CPoint corner : {area.TopLeft(), CPoint(area.right, area.top), area.BottomRight(), CPoint(area.left, area.bottom)}) {
        O2DDblPoint p(corner);
        toUnits.ApplyTo(p);
        corners.push_back(p.Round());
    }
    WinPaintContext context;
    context.SetTarget(CLayer::GetBitmap(LayerPlane::Pixels));
    context.SetTransform(toBitmap);
    // Only a region has edges to smooth; without one the area is a whole-pixel rectangle.
    context.SetAntialias(region != nullptr);
    context.m_selection = region;
    context.SetFill(fill);
    context.FillPolygonPoints(corners);
    context.SetFill(nullptr);
}

std::unique_ptr<CRegion> CVectorLayer::CreateRegion(int bitsPerChannel) const
{
    O2DOutline outline;
    // The outline is scaled by the same factor that SetFromOutline is given as its precision:
    // pixel 2.5 becomes 20. The two must change together.
    const O2DLtScale toEighths(kVectorRegionPrecision, kVectorRegionPrecision);
    GetTransformedOutline(outline, &toEighths);
    auto region = std::make_unique<CRegion>(8);
    if (!region->SetFromOutline(outline, kVectorEvenOdd, IsAntialiased(), kVectorRegionPrecision, bitsPerChannel))
        return nullptr;
    return region;
}

// --- Fill and copies ---

void CVectorLayer::SetFill(const CObject* fill)
{
    // The layer keeps its own copy, so the caller still owns the argument. Null, or an object that
    // is no fill, removes the fill.
    m_fill = CloneFill(fill);
    DiscardBitmap();
}

void CVectorLayer::CopyVector(const CVectorLayer& other)
{
    // Copying onto itself would only throw the drawn pixels away.
    if (&other == this) return;
    CLayer::CopyFrom(other);
    m_fill = CloneFill(other.m_fill.get());
    DiscardBitmap();
}

CLayer& CVectorLayer::CopyFrom(const CLayer& other)
{
    // From a layer of another kind only the base part is copied; this layer's fill stays.
    if (const auto* vector = dynamic_cast<const CVectorLayer*>(&other))
        CopyVector(*vector);
    else
        CLayer::CopyFrom(other);
    return *this;
}

void CVectorLayer::Assign(const CDrawObject& other)
{
    if (const auto* layer = dynamic_cast<const CLayer*>(&other))
        CopyFrom(*layer);
    else
        CLayer::Assign(other);
}

// --- Geometry ---

CRect CVectorLayer::GetLocalRect() const
{
    // Without a path the shape is the canvas, mapped back into layer units: at the default scale a
    // canvas 100 pixels wide is 3200 units.
    if (GetPath()) return CDrawObject::GetLocalRect();
    const ILayerDocument* document = GetDocument();
    if (!document) return CRect();
    O2DLtBase inverse;
    if (!GetWorldTransform().GetInverse(inverse)) return CRect();
    const CSize canvas = document->GetCanvasSize();
    return inverse.ApplyToMaxRect(CRect(0, 0, canvas.cx, canvas.cy));
}

void CVectorLayer::GetOutline(O2DOutline& outline) const
{
    if (!GetPath()) return;
    O2DOutline path;
    GetPath()->GetOutline(path);
    // The path has a transform of its own, which brings its outline into the layer's units.
    GetPath()->GetTransform().ApplyTo(path);
    outline.Add(path);
}

int CVectorLayer::HitTestLocal(O2DDblPoint point) const
{
    return GetPath() ? GetPath()->HitTest(point) : Miss;
}

bool CVectorLayer::GetQuad(O2DDblQuad& quad) const
{
    return GetPath() && GetPath()->GetQuad(quad);
}

void CVectorLayer::Offset(CPoint distance)
{
    // A shape moves with its layer, so its bitmap stays valid and the cached bounds just shift. A
    // fill that covers the canvas stays tied to the canvas and must be drawn anew. This is decided
    // before the base moves the layer.
    if (RevealsCanvas())
        DiscardBitmap();
    else if (IsComputed(m_shapeBounds))
        m_shapeBounds += distance;
    CLayer::Offset(distance);
}

bool CVectorLayer::Transform(const O2DLtBase& transform, bool parentSpace)
{
    DiscardBitmap();
    // The base transforms the masks; the shape follows the layer's own transform instead.
    const O2DLtPlanar saved = GetTransform();
    // Unlinked for the base call so that the vector mask, which is the shape here, is not
    // transformed as a mask too. The saved transform is then put back, so that
    // CDrawObject::Transform applies the change to it exactly once.
    const bool linked = IsVectorMaskLinked();
    SetVectorMaskLinked(false);
    CLayer::Transform(transform, parentSpace);
    SetVectorMaskLinked(linked);
    SetTransform(saved);
    CDrawObject::Transform(transform, parentSpace);
    // Repeated because bounds worked out during the steps above would belong to an intermediate
    // transform.
    DiscardBitmap();
    return true;
}

void CVectorLayer::Crop(const CRect& rect, bool)
{
    // Cropping moves the layer and cuts nothing from the shape: a rectangle starting at (10,5)
    // shifts it by (-10,-5). The discard also makes the bounds follow the canvas size when next
    // needed.
    CLayer::Offset(-rect.TopLeft());
    DiscardBitmap();
}

// --- Pixels ---

LockedBitmap* CVectorLayer::GetBitmap(int plane) const
{
    // Other planes are not drawn from the shape and come straight from the base.
    if (plane == LayerPlane::Pixels) Rasterise();
    return CLayer::GetBitmap(plane);
}

std::unique_ptr<CPath> CVectorLayer::DetachPath()
{
    DiscardBitmap();
    return CLayer::DetachPath();
}

bool CVectorLayer::GetBitmapProperties(IClassProperty&) const { return true; }

bool CVectorLayer::SetBitmapProperties(IClassProperty&) { return true; }

void CVectorLayer::RenderRectInto(int x, int y, int width, int height, CLayer& target, int sourceX, int sourceY)
{
    // This override and those down to CopyInto differ from the base just in drawing the pixels
    // first. A further one that reads pixels needs the same call, or it may find no bitmap after a
    // discard.
    Rasterise();
    CLayer::RenderRectInto(x, y, width, height, target, sourceX, sourceY);
}

void CVectorLayer::RenderIntoLayer(CLayer& target)
{
    Rasterise();
    CLayer::RenderIntoLayer(target);
}

void CVectorLayer::RenderInto(CLayer& target, const O2DLtBase& transform, bool withAttachment)
{
    Rasterise();
    CLayer::RenderInto(target, transform, withAttachment);
}

void CVectorLayer::RenderIntoRegion(CRegion& region, const O2DLtBase& transform)
{
    Rasterise();
    CLayer::RenderIntoRegion(region, transform);
}

void CVectorLayer::RenderIntoInsideRegion(CLayer& target, const CRegion& region)
{
    Rasterise();
    CLayer::RenderIntoInsideRegion(target, region);
}

void CVectorLayer::CopyInto(CLayer& target, const O2DLtBase& transform)
{
    Rasterise();
    CLayer::CopyInto(target, transform);
}

// --- Path owner ---

void CVectorLayer::SetPath(std::unique_ptr<CPath> path)
{
    CLayer::SetPath(std::move(path));
    DiscardBitmap();
}

void CVectorLayer::OnPathChanged()
{
    CLayer::OnPathChanged();
    DiscardBitmap();
}

// --- Stored forms ---

void CVectorLayer::SkipAbsentDeformer(CArchive& ar)
{
    // An object of whatever class is read to keep the archive in step, but only a stored null is
    // accepted.
    std::unique_ptr<CObject> deformer(ar.ReadObject(nullptr));
    if (deformer) throw CArchiveException(CArchiveException::badClass);
}

void CVectorLayer::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        // The bitmap is taken out while the base writes itself, so drawn pixels stay out of the
        // record, and the local pointer keeps it alive until it is put back. If the base throws,
        // the layer is merely without pixels, and the next Rasterise draws them.
        const Kernel::CPtr<LockedBitmap> pixels = ReplaceBitmap(nullptr, LayerPlane::Pixels);
        CLayer::Serialize(ar);
        ReplaceBitmap(pixels.get(), LayerPlane::Pixels);
        ar.WriteObject(m_fill.get());
        return;
    }
    if (schema > kSchema) throw CArchiveException(CArchiveException::badSchema);
    CLayer::Serialize(ar);
    // Schema 10 holds the old pair alone, 11 the old pair and a deformer, 12 a current fill and a
    // deformer, and 13 a current fill alone.
    if (schema < kFillSince) {
        m_fill = ReadOldFill(ar);
    } else {
        // The read accepts any class, so the check that follows is what keeps other objects out of
        // m_fill.
        m_fill.reset(ar.ReadOwnedObject(nullptr));
        if (m_fill && !IsFill(m_fill.get())) throw CArchiveException(CArchiveException::badClass);
    }
    if (schema >= kDeformerFrom && schema <= kDeformerTo) SkipAbsentDeformer(ar);
    DiscardBitmap();
}

bool CVectorLayer::GetProperties(IClassProperty& list) const
{
    if (!CLayer::GetProperties(list)) return false;
    // Without a fill, an empty child is written only for lists that want defaults.
    if (!m_fill && !list.WritesDefaults()) return true;
    IClassProperty* child = list.AddChild(kFillKey);
    const auto* handler = dynamic_cast<const IPropHandler*>(m_fill.get());
    return !handler || child->WriteObject(*handler);
}

bool CVectorLayer::SetProperties(IClassProperty& list)
{
    if (!CLayer::SetProperties(list)) return false;
    IClassProperty* child = list.GetChild(kFillKey);
    // A missing child clears the fill. An object of the wrong class is dropped and the call still
    // succeeds, whereas Serialize throws for one.
    m_fill = child ? child->ReadObjectOf<CObject>() : nullptr;
    if (!IsFill(m_fill.get())) m_fill.reset();
    DiscardBitmap();
    return true;
}

// --- CQuickShapeLayer ---

void CQuickShapeLayer::Serialize(CArchive& ar)
{
    // This schema number is the quick shape's own; CVectorLayer::Serialize handles a second one
    // for its part of the record.
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsLoading() && schema > kSchema) throw CArchiveException(CArchiveException::badSchema);
    // Records before the fill's schema hold the layer base itself, their fill at the end.
    if (ar.IsStoring() || schema >= kFillSince) CVectorLayer::Serialize(ar);
    else CLayer::Serialize(ar);
    // From schema 13 the shape has already been read as part of the path, so nothing follows.
    if (ar.IsStoring() || schema >= kQuickShapeInPathSince) return;
    // Older records kept the shape in the layer, at a rectangle in pixels.
    CRect box;
    OCFF::Serialize(ar, box);
    // Tested as doubles before the multiplication below can overflow; an edge at pixel 10 becomes
    // 320.
    for (LONG v : {box.left, box.top, box.right, box.bottom})
        if (!IsStoredCoordinate(double(v) * kVectorUnits)) throw CArchiveException(CArchiveException::genericException);
    box = CRect(box.left * kVectorUnits, box.top * kVectorUnits, box.right * kVectorUnits, box.bottom * kVectorUnits);
    std::unique_ptr<O2DQuickShape> shape(static_cast<O2DQuickShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(O2DQuickShape))));
    auto path = std::make_unique<CPath>();
    path->AddItem(std::make_unique<CQuickShapeItem>(std::move(shape), box));
    SetPath(std::move(path));
    // In a schema 12 record CVectorLayer::Serialize has already read the fill and the deformer.
    if (schema >= kFillSince) return;
    // SetFill makes its own copy, so the converted fill may end with this statement.
    SetFill(ReadOldFill(ar).get());
    // Only schema 11 gets here with a deformer, as 12 and later have returned above.
    if (schema >= kDeformerFrom) SkipAbsentDeformer(ar);
}

void CQuickShapeLayer::Assign(const CDrawObject& other)
{
    CVectorLayer::Assign(other);
}

int CQuickShapeLayer::Accept(CVisitor& visitor)
{
    return visitor.VisitQuickShapeLayer(*this);
}

std::unique_ptr<CRegion> CQuickShapeLayer::CreateRegion(int bitsPerChannel) const
{
    // Null for a missing or empty path, which RasteriseLocked takes as nothing to fill.
    if (!GetPath() || !GetPath()->HasItems()) return nullptr;
    return GetPath()->CreateRegion(true, 0, bitsPerChannel, 0);
}
