/*
 * Keeps a shape as a kind number plus ranged integer values and turns it into polygons on demand.
 * The kind table supplies the ranges, the defaults and the function that draws each kind in a unit
 * square; GetOutline then maps that drawing onto the rectangle. Init must have set a known kind
 * before there is anything to draw. Both stored forms end in SetStoredValues, which checks the
 * kind and the number of values and clamps each one.
 */
#include "platform/geom2d/O2DQuickShape.h"

#include "platform/afx/Archive.h"
#include "platform/geom2d/O2DQuickShapeKinds.h"

#include <algorithm>
#include <charconv>
#include <cmath>

IMPLEMENT_SERIAL(O2DQuickShape, CObject, 1)

namespace {
constexpr const char* kKindKey = "Kind";
constexpr const char* kValuesKey = "Values";
constexpr int kRectangle = 0;
} // namespace

void O2DQuickShapeParam::SetValue(int value)
{
    m_value = value < m_min ? m_min : std::min(value, m_max);
}

std::string O2DQuickShape::GetName() const
{
    const QuickShapeKinds::KindDef* def = QuickShapeKinds::Find(m_kind);
    return def ? def->name : std::string();
}

bool O2DQuickShape::SetParam(int index, const O2DQuickShapeParam& param)
{
    if (index < 0 || index >= GetParamCount()) return false;
    // Takes only the value from param; the range and edge set by the kind stay as they are.
    m_params[size_t(index)].SetValue(param.GetValue());
    return true;
}

bool O2DQuickShape::Init(int kind)
{
    const QuickShapeKinds::KindDef* def = QuickShapeKinds::Find(kind);
    // An unknown kind leaves the shape as it was.
    if (!def) return false;
    m_kind = kind;
    m_params.clear();
    for (const QuickShapeKinds::ParamDef& p : def->params)
        m_params.emplace_back(p.minimum, p.maximum, p.value, p.edge);
    return true;
}

bool O2DQuickShape::SetStoredValues(int kind, const std::vector<int>& values)
{
    // Starting from a fresh shape supplies the kind's ranges for clamping, and a failure leaves
    // this shape unchanged.
    O2DQuickShape read;
    if (!read.Init(kind) || int(values.size()) != read.GetParamCount()) return false;
    for (size_t i = 0; i < values.size(); ++i) read.m_params[i].SetValue(values[i]);
    *this = read;
    return true;
}

void O2DQuickShape::GetOutline(O2DOutline& outline, const CRect& rect, const O2DLtBase* extra) const
{
    const QuickShapeKinds::KindDef* def = QuickShapeKinds::Find(m_kind);
    if (!def || rect.Width() <= 0 || rect.Height() <= 0) return;
    std::vector<int> values;
    for (const O2DQuickShapeParam& p : m_params) values.push_back(p.GetValue());
    // Enough steps that a chord strays little from a circle of the rectangle's size.
    const double size = std::max(rect.Width(), rect.Height());
    // Steps grow with the square root of the longer side: 100 gives 60, 20 gives 27 and is raised
    // to 32, and the cap of 1440 is reached at 57600.
    const int steps = std::clamp(int(std::ceil(std::sqrt(size) * 6)), 32, 1440);
    // Takes (0,0) to the left top corner and (1,1) to the right bottom one. The extra transform is
    // joined on afterwards, so it works in the rectangle's coordinates.
    O2DLtGeneral toRect(rect.Width(), 0, 0, rect.Height(), rect.left, rect.top);
    if (extra) toRect += *extra;
    for (const QuickShapeKinds::Element& element : def->make(values, steps)) {
        O2DPolyPolygon polygons;
        for (const QuickShapeKinds::Contour& contour : element) {
            O2DArrayPoint points;
            for (O2DDblPoint p : contour) {
                toRect.ApplyTo(p);
                const CPoint q = p.Round();
                // Rounding can make neighbours equal, above all in small rectangles. A contour
                // left with fewer than three points encloses no area and is dropped.
                if (points.empty() || points.back() != q) points.push_back(q);
            }
            if (points.size() >= 3) polygons.AddPolygon(points);
        }
        if (!polygons.IsEmpty()) outline.Add(polygons);
    }
}

void O2DQuickShape::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(kSchema) << LONG(m_kind) << LONG(m_params.size());
        for (const O2DQuickShapeParam& p : m_params) ar << LONG(p.GetValue());
        return;
    }
    LONG schema = 0, kind = 0, count = 0;
    ar >> schema >> kind >> count;
    const QuickShapeKinds::KindDef* def = QuickShapeKinds::Find(kind);
    if (schema != kSchema) throw CArchiveException(CArchiveException::badSchema);
    // Matching the count with the kind's table entry before sizing the vector refuses negative and
    // oversized counts.
    if (!def || count != LONG(def->params.size())) throw CArchiveException(CArchiveException::genericException);
    std::vector<int> values(static_cast<size_t>(count));
    for (int& v : values) {
        LONG value = 0;
        ar >> value;
        v = value;
    }
    // The result can be ignored, since the kind and the count were checked above.
    SetStoredValues(kind, values);
}

bool O2DQuickShape::GetProperties(IClassProperty& list) const
{
    std::string text;
    // A star with default values is written as "5 50".
    for (const O2DQuickShapeParam& p : m_params) text += (text.empty() ? "" : " ") + std::to_string(p.GetValue());
    list.SetValue(kKindKey, CVariant(m_kind));
    list.SetValue(kValuesKey, CVariant(text));
    return true;
}

bool O2DQuickShape::SetProperties(IClassProperty& list)
{
    const CVariant* kind = list.FindValue(kKindKey);
    const CVariant* values = list.FindValue(kValuesKey);
    const auto number = kind ? kind->AsInt() : std::nullopt;
    // Missing values read as empty text, which fits only a kind without parameters, such as the
    // ellipse.
    const auto text = values ? values->AsString() : std::optional<std::string>(std::string());
    if (!number || !text) return false;
    std::vector<int> read;
    const char* p = text->data();
    const char* const end = p + text->size();
    while (p < end) {
        while (p < end && *p == ' ') ++p;
        if (p == end) break;
        int v = 0;
        // from_chars does not skip spaces itself, hence the loop above. In "5,50" the 5 is read,
        // then the comma fails the call.
        const auto [next, error] = std::from_chars(p, end, v);
        if (error != std::errc() || read.size() > 64) return false;
        read.push_back(v);
        p = next;
    }
    return SetStoredValues(*number, read);
}

O2DQuickShapesLibrary& O2DQuickShapesLibrary::Instance()
{
    static O2DQuickShapesLibrary library;
    return library;
}

std::unique_ptr<O2DQuickShape> O2DQuickShapesLibrary::CreateQuickShape(int kind) const
{
    auto shape = std::make_unique<O2DQuickShape>();
    // Kind 0 is in the table, so the fallback leaves the shape initialised.
    if (!shape->Init(kind)) shape->Init(kRectangle);
    return shape;
}

bool O2DQuickShapesLibrary::IsKnownKind(int kind) { return QuickShapeKinds::Find(kind) != nullptr; }

const std::vector<int>& O2DQuickShapesLibrary::Kinds() { return QuickShapeKinds::Numbers(); }
