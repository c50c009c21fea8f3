/*
 * Holds one hotspot and stores, copies, moves and transforms it. For a rectangle or ellipse the
 * box is the shape itself; for a polygon it is derived from the points. The constructor, Offset
 * and Transform therefore recompute it after touching points, whereas Serialize, SetProperties and
 * Assign take the box as it is given.
 */
#include "src/document/imagemaps/ImageMap.h"

#include "platform/afx/Archive.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CImageMap, OCObject, VERSIONABLE_SCHEMA | 11)

CImageMap::CImageMap(int shape, const CRect& rect, const CArrayPoint* points) : m_shape(shape), m_rect(rect)
{
    // Without points the given box stands. With them it is overwritten whatever the shape, and an
    // empty array leaves an empty box.
    if (!points) return;
    m_points = std::make_unique<CArrayPoint>(*points);
    RecalcBounds();
}

CImageMap::~CImageMap() = default;

void CImageMap::Serialize(CArchive& ar)
{
    int schema = kSchema;
    // None of the fields below depends on the schema number, so the order of these calls is the
    // format; moving one would make stored archives unreadable.
    OCFF::SerializeSchema(ar, schema);
    OCFF::Serialize(ar, m_url);
    OCFF::Serialize(ar, m_altText);
    OCFF::Serialize(ar, m_shape);
    OCFF::Serialize(ar, m_rect);
    SerializePointList(ar, m_points);
}

void SerializePointList(CArchive& ar, std::unique_ptr<CArrayPoint>& points)
{
    // Reading passes ownership of the new list to the pointer, and a stored null object clears the
    // list held before.
    if (ar.IsStoring())
        ar.WriteObject(points.get());
    else
        points.reset(dynamic_cast<CArrayPoint*>(ar.ReadOwnedObject(CArrayPoint::GetThisClass())));
}

void CImageMap::Assign(const CImageMap& other)
{
    m_url = other.m_url;
    m_altText = other.m_altText;
    m_shape = other.m_shape;
    m_rect = other.m_rect;
    if (other.m_points) m_points = std::make_unique<CArrayPoint>(*other.m_points);
}

std::unique_ptr<CImageMap> CImageMap::Clone() const
{
    // A new object has no points, so it does not matter here that Assign keeps old ones when the
    // source has none.
    auto copy = std::make_unique<CImageMap>();
    copy->Assign(*this);
    return copy;
}

namespace {
// These keys are part of the stored form, the small first letter of "altText" included.
constexpr const char* kUrl = "Url";
constexpr const char* kAltText = "altText";
constexpr const char* kShape = "Shape";
constexpr const char* kRect = "Rect";
constexpr const char* kPoints = "Points";
} // namespace

bool CImageMap::GetProperties(IClassProperty& list) const
{
    if (!OCObject::GetProperties(list)) return false;
    WritePropUnlessDefault(list, kUrl, m_url, std::string());
    WritePropUnlessDefault(list, kAltText, m_altText, std::string());
    // Shape and box are written even when they hold their defaults, unlike the two strings.
    list.SetValue(kShape, CVariant(m_shape));
    list.SetValue(kRect, CVariant(m_rect));
    if (m_points) return list.AddChild(kPoints)->WriteObject(*m_points);
    if (list.WritesDefaults()) list.AddChild(kPoints);
    return true;
}

bool CImageMap::SetProperties(IClassProperty& list)
{
    if (!OCObject::SetProperties(list)) return false;
    ReadPropOrDefault(list, kUrl, m_url, std::string(), GetPropString);
    ReadPropOrDefault(list, kAltText, m_altText, std::string(), GetPropString);
    ReadPropOrDefault(list, kShape, m_shape, int(Rectangle), GetPropInt);
    // A missing value, or one that is not a rectangle, keeps the present box unless the list asks
    // for missing values to be reset.
    if (const CVariant* rect = list.FindValue(kRect); rect && rect->AsRect())
        m_rect = *rect->AsRect();
    else if (list.ResetsMissing())
        m_rect = CRect();
    // The box is not recomputed from the points read. An absent or unreadable child keeps the
    // points already held.
    if (IClassProperty* points = list.GetChild(kPoints))
        if (std::unique_ptr<CArrayPoint> read = points->ReadObjectOf<CArrayPoint>()) m_points = std::move(read);
    return true;
}

std::int64_t CImageMap::GetMemorySize() const
{
    // A 20-character URL, a 5-character text and 4 points give 25 + 18 + 32 = 75.
    return std::int64_t(m_url.size() + m_altText.size()) + 18 + (m_points ? 8 * std::int64_t(m_points->GetSize()) : 0);
}

// Returns the shape, not a success flag; a polygon without points is left where it was.
int CImageMap::Offset(int dx, int dy)
{
    if (m_shape == Rectangle || m_shape == Ellipse) {
        m_rect.OffsetRect(dx, dy);
    } else if (m_shape == Polygon && m_points) {
        // The repeated closing vertex moves with the others, so the polygon stays closed.
        for (int i = 0; i < m_points->GetSize(); ++i) (*m_points)[i].Offset(dx, dy);
        RecalcBounds();
    }
    return m_shape;
}

void CImageMap::Transform(const O2DLtBase& transform)
{
    if (m_shape == Polygon && m_points) {
        for (int i = 0; i < m_points->GetSize(); ++i) transform.ApplyTo((*m_points)[i]);
        RecalcBounds();
        return;
    }
    // A polygon without points gets here too. The result is an upright box: one of 10 by 10 turned
    // by 45 degrees ends about 14 wide.
    O2DDblRect box(m_rect);
    transform.ApplyTo(box);
    m_rect = CRect(LONG(std::lround(box.left)), LONG(std::lround(box.top)), LONG(std::lround(box.right)),
                   LONG(std::lround(box.bottom)));
}

void CImageMap::RecalcBounds()
{
    m_rect = CRect();
    if (!m_points || m_points->GetSize() == 0) return;
    const CPoint first = (*m_points)[0];
    // Starts from the first point, since an empty box would draw the origin in: (10,10) and
    // (30,20) give 10, 10, 30, 20. Right and bottom are the largest coordinates themselves, not
    // one past them.
    m_rect = CRect(first, first);
    for (int i = 1; i < m_points->GetSize(); ++i) {
        const CPoint p = (*m_points)[i];
        m_rect.left = std::min(m_rect.left, p.x);
        m_rect.top = std::min(m_rect.top, p.y);
        m_rect.right = std::max(m_rect.right, p.x);
        m_rect.bottom = std::max(m_rect.bottom, p.y);
    }
}
