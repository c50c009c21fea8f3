/*
 * Holds the items of a path, a free curve or a shape fitted into a box, each with a mode for
 * combining it with the items before it. Outlines are produced in local coordinates. Older records
 * used half the present resolution; on loading, their coordinates are doubled and the local
 * transform is halved, so the item stays in place. Doubling needs coordinates within the stored
 * range, so range checks come before it in both the archive and the property form.
 */
#include "src/document/vector/PathItem.h"

#include "platform/afx/Archive.h"
#include "platform/geom2d/O2DGeometry.h"
#include "platform/schema/OCFF.h"

#include <array>
#include <cmath>

// As in MFC, VERSIONABLE_SCHEMA lets the archive accept records of another class schema, so that
// Serialize gets the chance to convert them.
IMPLEMENT_SERIAL(CPathItem, CDrawObject, VERSIONABLE_SCHEMA | CPathItem::kSchema)
IMPLEMENT_SERIAL(CCurveItem, CPathItem, VERSIONABLE_SCHEMA | CCurveItem::kSchema)
IMPLEMENT_SERIAL(CQuickShapeItem, CPathItem, VERSIONABLE_SCHEMA | CQuickShapeItem::kSchema)

namespace {
constexpr const char* kCombineModeKey = "CombineMode";
constexpr const char* kCurveKey = "Curve32";
constexpr const char* kOldCurveKey = "Curve";
constexpr const char* kBoxKey = "BBox32";
constexpr const char* kOldBoxKey = "BBox";
constexpr const char* kShapeKey = "QuickShape";
// Schema of the records whose coordinates were half the current resolution.
constexpr int kHalfResolutionSchema = 11;
// A name's index is its combine mode, for writing and reading alike, so the order must follow the
// PathCombine values.
constexpr std::array<const char*, 5> kCombineNames{"Add", "Subtract", "Intersect", "Exclude", "None"};
// Flattening of a whole curve: from the first node to the end, a chord error of one unit.
constexpr int kWholeCurve = -1;
constexpr int kToTheEnd = 0;
constexpr int kFlatness = 64;

bool IsStoredBox(const CRect& r)
{
    return CDrawObject::IsStoredCoordinate(r.left) && CDrawObject::IsStoredCoordinate(r.top) &&
           CDrawObject::IsStoredCoordinate(r.right) && CDrawObject::IsStoredCoordinate(r.bottom);
}

// Whether the curve's points lie within stored coordinates, so that doubling them stays in range.
bool IsStoredCurve(const O2DCurve& curve)
{
    for (const CPoint& p : curve.Points())
        if (!CDrawObject::IsStoredCoordinate(p.x) || !CDrawObject::IsStoredCoordinate(p.y)) return false;
    return true;
}

// The topmost object above the item: a layer when the path is a vector mask.
bool BelongsToLayer(const CDrawObject& item)
{
    // An item without a parent is its own top and does not count. The layer class is looked up by
    // name, and if none is registered the answer is false.
    const CDrawObject* top = &item;
    while (top->GetParent()) top = top->GetParent();
    const CRuntimeClass* layer = CRuntimeClass::FromName("CLayer");
    return top != &item && layer && top->IsKindOf(layer);
}
} // namespace

// --- CPathItem ---

void CPathItem::CopyFrom(const CPathItem& other)
{
    CDrawObject::Assign(other);
    m_combineMode = other.m_combineMode;
}

void CPathItem::Assign(const CDrawObject& other)
{
    if (const auto* item = dynamic_cast<const CPathItem*>(&other))
        CopyFrom(*item);
    else
        CDrawObject::Assign(other);
}

void CPathItem::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CDrawObject::Serialize(ar);
    OCFF::Serialize(ar, m_combineMode);
}

bool CPathItem::GetProperties(IClassProperty& list) const
{
    if (!CDrawObject::GetProperties(list)) return false;
    // Guards the array index: a mode past the table has no name, and it is left out of lists that
    // skip defaults.
    const bool named = m_combineMode < kCombineNames.size();
    if (list.WritesDefaults() || (m_combineMode != PathCombine::Add && named))
        list.SetValue(kCombineModeKey, CVariant(named ? kCombineNames[m_combineMode] : ""));
    return true;
}

bool CPathItem::SetProperties(IClassProperty& list)
{
    if (!CDrawObject::SetProperties(list)) return false;
    std::string name;
    const bool present = GetPropString(list, kCombineModeKey, name);
    // An unrecognised name is not an error. It is treated like a missing one: the mode stays, or
    // becomes Add when the list resets missing values.
    for (std::uint32_t mode = 0; present && mode < kCombineNames.size(); ++mode)
        if (name == kCombineNames[mode]) {
            m_combineMode = mode;
            return true;
        }
    if (list.ResetsMissing()) m_combineMode = PathCombine::Add;
    return true;
}

void CPathItem::HalveTransform()
{
    // The halving must come before the old transform, or the translation would be halved too. With
    // a shift of 100, old point 30 landed at 130; doubled to 60 it is halved to 30 and again lands
    // at 130. The other order would give 80.
    O2DLtPlanar halved = O2DLtScale(0.5);
    halved += m_LocalTransform;
    m_LocalTransform = halved;
}

// --- CCurveItem ---

CCurveItem::CCurveItem(const CCurveItem& other) : CPathItem(other)
{
    // Each item owns its curve, so a copy needs a curve of its own.
    if (other.m_curve) m_curve = std::make_unique<O2DCurve>(*other.m_curve);
}

void CCurveItem::GetOutline(O2DOutline& outline) const
{
    if (!m_curve) return;
    O2DArrayPoint points;
    m_curve->Expand(points, nullptr, kWholeCurve, kToTheEnd, kFlatness);
    if (points.empty()) return;
    // An open curve is closed here, so its outline can be filled as an area.
    points.AddClose();
    outline.Add(O2DPolyPolygon(points));
}

int CCurveItem::HitTestLocal(O2DDblPoint point) const
{
    if (!m_curve) return Miss;
    // Below a layer the whole inside of the curve can be hit; elsewhere only a point within the
    // tolerance of the line counts.
    if (BelongsToLayer(*this)) {
        O2DOutline outline;
        GetOutline(outline);
        return O2DGeometry::IsPointInRegion(point, outline, false) ? Hit : Miss;
    }
    return m_curve->HitTest(point, kHitTolerance) >= 0 ? Hit : Miss;
}

void CCurveItem::DoubleCoordinates()
{
    if (!m_curve) return HalveTransform();
    // Checked before anything changes, so a refused curve leaves both points and transform
    // untouched.
    if (!IsStoredCurve(*m_curve)) throw CArchiveException(CArchiveException::genericException);
    m_curve->Transform(O2DLtScale(2.0));
    HalveTransform();
}

void CCurveItem::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    // The base record comes before the curve; storing and loading share this order.
    CPathItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_curve.get());
        return;
    }
    m_curve.reset(static_cast<O2DCurve*>(ar.ReadOwnedObject(RUNTIME_CLASS(O2DCurve))));
    // Uses the schema of this class's own record, since the base reads a separate one. A curve
    // point (100,40) from schema 10 becomes (200,80).
    if (schema < kHalfResolutionSchema) DoubleCoordinates();
}

bool CCurveItem::GetProperties(IClassProperty& list) const
{
    if (!CPathItem::GetProperties(list)) return false;
    if (!m_curve && !list.WritesDefaults()) return true;
    IClassProperty* child = list.AddChild(kCurveKey);
    return !m_curve || child->WriteObject(*m_curve);
}

bool CCurveItem::SetProperties(IClassProperty& list)
{
    if (!CPathItem::SetProperties(list)) return false;
    // Unlike the combine mode, the curve is dropped even when the list does not reset missing
    // values: a list without a curve leaves the item empty.
    m_curve.reset();
    if (IClassProperty* child = list.GetChild(kCurveKey)) m_curve = child->ReadObjectOf<O2DCurve>();
    // The old key counts only when the current one gave no curve, and only its points need
    // doubling.
    if (!m_curve)
        if (IClassProperty* old = list.GetChild(kOldCurveKey)) {
            m_curve = old->ReadObjectOf<O2DCurve>();
            // Tested here first so that a bad list returns false instead of meeting the exception
            // in DoubleCoordinates.
            if (m_curve && !IsStoredCurve(*m_curve)) return false;
            if (m_curve) DoubleCoordinates();
        }
    return true;
}

// --- CQuickShapeItem ---

CQuickShapeItem::CQuickShapeItem(const CQuickShapeItem& other) : CPathItem(other), m_box(other.m_box)
{
    if (other.m_shape) m_shape.reset(other.m_shape->Copy());
}

void CQuickShapeItem::CopyFrom(const CPathItem& other)
{
    // The cast selects the overload for shape items. Passing other on unchanged would call this
    // same method again without end.
    if (const auto* shape = dynamic_cast<const CQuickShapeItem*>(&other))
        CopyFrom(*shape);
    else
        CPathItem::CopyFrom(other);
}

void CQuickShapeItem::CopyFrom(const CQuickShapeItem& other)
{
    if (&other == this) return;
    CPathItem::CopyFrom(other);
    m_shape.reset(other.m_shape ? other.m_shape->Copy() : nullptr);
    m_box = other.m_box;
}

void CQuickShapeItem::GetOutline(O2DOutline& outline) const
{
    if (m_shape) m_shape->GetOutline(outline, m_box);
}

bool CQuickShapeItem::DoubleBox()
{
    // On false neither the box nor the transform has changed. Otherwise a box of (10,20,50,60)
    // becomes (20,40,100,120).
    if (!IsStoredBox(m_box)) return false;
    m_box = O2DLtScale(2.0).ApplyToMaxRect(m_box);
    HalveTransform();
    return true;
}

void CQuickShapeItem::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    CPathItem::Serialize(ar);
    OCFF::Serialize(ar, m_box);
    if (ar.IsStoring()) {
        ar.WriteObject(m_shape.get());
        return;
    }
    // Applies to every schema, not just old ones. It also means that DoubleBox below cannot
    // refuse, so its result is not needed.
    if (!IsStoredBox(m_box)) throw CArchiveException(CArchiveException::genericException);
    m_shape.reset(static_cast<O2DQuickShape*>(ar.ReadOwnedObject(RUNTIME_CLASS(O2DQuickShape))));
    if (schema < kHalfResolutionSchema) DoubleBox();
}

bool CQuickShapeItem::GetProperties(IClassProperty& list) const
{
    if (!CPathItem::GetProperties(list)) return false;
    list.SetValue(kBoxKey, CVariant(m_box));
    if (!m_shape && !list.WritesDefaults()) return true;
    IClassProperty* child = list.AddChild(kShapeKey);
    return !m_shape || child->WriteObject(*m_shape);
}

bool CQuickShapeItem::SetProperties(IClassProperty& list)
{
    if (!CPathItem::SetProperties(list)) return false;
    const CVariant* box = list.FindValue(kBoxKey);
    // The old key is consulted only when the current one is absent, so a list holding both is
    // never doubled.
    const CVariant* oldBox = box ? nullptr : list.FindValue(kOldBoxKey);
    const std::optional<CRect> read = box ? box->AsRect() : oldBox ? oldBox->AsRect() : std::nullopt;
    // A box that is present but unreadable or out of range fails the whole read, and m_box keeps
    // its value. A missing box is no error.
    if ((box || oldBox) && (!read || !IsStoredBox(*read))) return false;
    if (read)
        m_box = *read;
    else if (list.ResetsMissing())
        m_box = CRect();
    // The box was range-checked above, so the doubling always succeeds here.
    if (oldBox) DoubleBox();
    // The former shape goes in any case; without a shape in the list the item has no outline.
    m_shape.reset();
    if (IClassProperty* child = list.GetChild(kShapeKey)) m_shape = child->ReadObjectOf<O2DQuickShape>();
    return true;
}
