/*
 * Finds, draws and stores one set of parallel guide lines, each held as a single coordinate across
 * the shared rectangle. The orientation flag decides whether that coordinate is an x or a y, and
 * hit testing, end points and drawing all branch on it. The archive carries only the orientation
 * and the rectangle, so restoring a complete set also needs the property list, which holds the
 * positions.
 */
#include "src/document/guides/Guides.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/util/KArray.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <algorithm>
#include <cmath>
#include <optional>

IMPLEMENT_SERIAL(CGuides, OCObject, VERSIONABLE_SCHEMA | CGuides::kSchema)

namespace {
constexpr const char* kGuidesFP = "Guides_FP";
constexpr const char* kOldGuides = "Guides";
constexpr const char* kIsVert = "IsVert";
constexpr const char* kRect = "Rect";
constexpr int kIntegerPositionsBefore = 12;

// The values of a list's items; nothing when the list is absent or an item has no value.
template <class Read>
std::optional<std::vector<double>> ReadGuideItems(const IClassProperty* list, Read read)
{
    // No result means the list could not be used, which lets the caller try another one. A list
    // that is present but empty gives an empty result and stops that search.
    if (!list) return std::nullopt;
    std::vector<double> values;
    for (const IClassProperty* item : list->GetItems()) {
        CVariant value;
        const std::optional<double> number = item->GetValue(IClassProperty::VALUE_TAG, value) ? read(value) : std::nullopt;
        // One unreadable item rejects the whole list, so guides are not silently lost and later
        // indexes do not shift.
        if (!number) return std::nullopt;
        values.push_back(*number);
    }
    return values;
}
} // namespace

void CGuides::GetGuideLine(int index, O2DDblPoint& start, O2DDblPoint& end) const
{
    start = O2DDblPoint(m_rect.left, m_rect.top);
    end = O2DDblPoint(m_rect.right, m_rect.bottom);
    // An index out of range, including a negative one, which turns into a huge unsigned value,
    // makes at() throw. With a rectangle of (0, 0)-(100, 50), a vertical guide at 30 runs from
    // (30, 0) to (30, 50).
    const double position = m_positions.at(size_t(index));
    if (m_isVert)
        start.x = end.x = position;
    else
        start.y = end.y = position;
}

int CGuides::HitTest(const O2DDblPoint& point, double tolerance) const
{
    if (point.x < m_rect.left || point.x > m_rect.right || point.y < m_rect.top || point.y > m_rect.bottom) return -1;
    const double along = m_isVert ? point.x : point.y;
    // The first match wins, not the nearest: with guides at 10 and 12 and tolerance 3, a point at
    // 12 gives index 0.
    for (size_t i = 0; i < m_positions.size(); ++i)
        if (std::fabs(m_positions[i] - along) <= tolerance) return int(i);
    return -1;
}

void CGuides::Draw(WinPaintContext& context, const CRect& clip, COLORREF colour) const
{
    // Until it is set, the rectangle spans the whole integer range, so the clip is what keeps the
    // pixel loops short.
    const CRect area = m_rect & clip;
    if (m_positions.empty() || area.IsRectEmpty()) return;
    // Positions at 1/32-pixel precision, mapped to target pixels and drawn one pixel wide.
    const O2DLtGeneral toTarget = context.SetTransform(O2DLtGeneral());
    for (double position : m_positions) {
        // Truncation goes toward zero: 10.99 becomes 351 / 32 = 10.96875.
        const double at = std::trunc(position * 32) / 32;
        O2DDblPoint from = m_isVert ? O2DDblPoint(at, area.top) : O2DDblPoint(area.left, at);
        O2DDblPoint to = m_isVert ? O2DDblPoint(at, area.bottom) : O2DDblPoint(area.right, at);
        toTarget.ApplyTo(from);
        toTarget.ApplyTo(to);
        if (m_isVert) {
            const LONG x = LONG(std::floor(from.x));
            // The transform may flip the axis, so the ends are ordered first. Rounding outward
            // covers partly touched pixels: 2.5 to 6.2 draws rows 2 to 6.
            for (LONG y = LONG(std::floor(std::min(from.y, to.y))); y < LONG(std::ceil(std::max(from.y, to.y))); ++y)
                context.SetPixel(x, y, colour);
        } else {
            const LONG y = LONG(std::floor(from.y));
            for (LONG x = LONG(std::floor(std::min(from.x, to.x))); x < LONG(std::ceil(std::max(from.x, to.x))); ++x)
                context.SetPixel(x, y, colour);
        }
    }
    // Gives the context back the transform it came with.
    context.SetTransform(toTarget);
}

void CGuides::InsertPositions(int index, const CGuides& other)
{
    // An index below 0 inserts at the front, and one past the end appends.
    const size_t at = size_t(std::clamp(index, 0, GetCount()));
    m_positions.insert(m_positions.begin() + std::ptrdiff_t(at), other.m_positions.begin(), other.m_positions.end());
}

void CGuides::Serialize(CArchive& ar)
{
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsLoading() && schema < kIntegerPositionsBefore) {
        // The old positions are not kept, but they must be read to bring the archive to the
        // orientation that follows them.
        CArrayLong oldPositions;
        oldPositions.Serialize(ar);
    }
    OCFF::SerializeAsBool(ar, m_isVert);
    OCFF::Serialize(ar, m_rect);
}

bool CGuides::GetProperties(IClassProperty& list) const
{
    if (!OCObject::GetProperties(list)) return false;
    if (!m_positions.empty() || list.WritesDefaults()) {
        IClassProperty* items = list.AddChild(kGuidesFP);
        for (double position : m_positions)
            items->AddChild(IClassProperty::ITEM_TAG)->SetValue(IClassProperty::VALUE_TAG, CVariant(position));
    }
    list.SetValue(kIsVert, CVariant(m_isVert));
    list.SetValue(kRect, CVariant(m_rect));
    return true;
}

bool CGuides::SetProperties(IClassProperty& list)
{
    if (!OCObject::SetProperties(list)) return false;
    // When neither list can be read the positions become empty, even if the list does not ask for
    // missing values to be reset. The rectangle below differs: it keeps its value in that case.
    if (auto positions = ReadGuideItems(list.GetChild(kGuidesFP), [](const CVariant& v) { return v.AsDouble(); }))
        m_positions = std::move(*positions);
    else
        m_positions = ReadGuideItems(list.GetChild(kOldGuides), [](const CVariant& v) -> std::optional<double> {
                          const auto whole = v.AsInt();
                          return whole ? std::optional<double>(*whole) : std::nullopt;
                      }).value_or(std::vector<double>());
    if (!ReadPropOrDefault(list, kIsVert, m_isVert, false, GetPropBool)) m_isVert = false;
    // A value that is not a rectangle is treated like a missing one.
    if (const CVariant* rect = list.FindValue(kRect); rect && rect->AsRect())
        m_rect = *rect->AsRect();
    else if (list.ResetsMissing())
        m_rect = CRect(0, 0, 0, 0);
    return true;
}
