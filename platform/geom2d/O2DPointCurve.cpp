// O2DCurve: building, reading points, flattening, hit testing and the stored forms.
#include "platform/afx/Archive.h"
#include "platform/geom2d/O2DCurve.h"

#include <algorithm>
#include <cmath>
#include <cstring>

IMPLEMENT_SERIAL(O2DCurve, CObject, 1)

namespace {
constexpr size_t kStoredPointBytes = 10; // x, y (32 bits each) and the type (16 bits)
constexpr const char* kClosedKey = "Closed";
constexpr const char* kPointsKey = "Points";

// Scale comes before the transform, so an offset in the transform is not scaled. Either pointer
// may be null to skip its step.
O2DDblPoint Through(const O2DLtBase* transform, const double* scale, CPoint p)
{
    O2DDblPoint q(p);
    if (scale) q = q * *scale;
    if (transform) transform->ApplyTo(q);
    return q;
}

// The distance from p to the chord a–b and the chord parameter of the nearest point.
double ChordDistance(O2DDblPoint p, O2DDblPoint a, O2DDblPoint b, double& u)
{
    const O2DDblPoint d = b - a;
    const double length2 = d.x * d.x + d.y * d.y;
    // Clamping keeps the nearest point on the chord: for a = (0,0), b = (10,0), p = (13,4) the raw
    // 1.3 becomes 1 and the distance is 5. A chord of zero length takes u = 0 and so measures to
    // a.
    u = length2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / length2, 0.0, 1.0) : 0.0;
    return p.Distance(a + d * u);
}
} // namespace

O2DCurve& O2DCurve::operator=(const O2DCurve& other)
{
    m_points = other.m_points;
    m_types = other.m_types;
    m_closed = other.m_closed;
    return *this;
}

bool O2DCurve::operator==(const O2DCurve& other) const
{
    return m_points == other.m_points && m_types == other.m_types && m_closed == other.m_closed;
}

void O2DCurve::StartCurve(CPoint node)
{
    m_points.assign(1, node);
    m_types.assign(1, O2DPointType::Node);
    m_closed = false;
}

void O2DCurve::AddLine(CPoint node)
{
    if (m_points.empty()) return StartCurve(node);
    m_points.push_back(node);
    m_types.push_back(O2DPointType::Node);
}

void O2DCurve::AddCubic(CPoint c1, CPoint c2, CPoint node, int kind1, int kind2, bool addNode)
{
    // On an empty curve c1 also becomes the start node, because a control point needs a node
    // before it.
    if (m_points.empty()) StartCurve(c1);
    // Only the corner bits of the passed kinds are kept; the control role comes from the position.
    const auto corner = [](int kind) { return std::uint16_t(kind & O2DPointType::CornerMask); };
    m_points.insert(m_points.end(), {c1, c2});
    m_types.insert(m_types.end(), {std::uint16_t(O2DPointType::Control1 | corner(kind1)),
                                   std::uint16_t(O2DPointType::Control2 | corner(kind2))});
    // Without the node the curve ends on a control point and fails IsWellFormed until the caller
    // appends one, for example with AddLine.
    if (addNode) {
        m_points.push_back(node);
        m_types.push_back(O2DPointType::Node);
    }
}

void O2DCurve::AddClose()
{
    if (m_points.empty()) return;
    // A lone point is repeated although it equals itself, since IsWellFormed wants at least two
    // points in a closed curve. A longer curve that already ends on its start gains no point.
    if (m_points.size() == 1 || m_points.back() != m_points.front()) {
        m_points.push_back(m_points.front());
        m_types.push_back(O2DPointType::Node);
    }
    m_closed = true;
}

void O2DCurve::SetPoint(int index, CPoint point)
{
    // An index out of range is ignored. On a closed curve the first and last points must stay
    // equal, so a caller moving one has to move the other too.
    if (index >= 0 && index < GetPointCount()) m_points[size_t(index)] = point;
}

int O2DCurve::GetKind(int index) const
{
    const int kind = GetType(index) & O2DPointType::KindMask;
    // Folding the alternative value into Control2 lets the walking methods test for one kind only.
    return kind == O2DPointType::Control2Alt ? int(O2DPointType::Control2) : kind;
}

int O2DCurve::GetOnCurveCount() const
{
    int count = 0;
    for (int i = 0; i < GetPointCount(); ++i) count += IsOnCurve(i);
    return count;
}

// Looks for corner bits on the point itself, then on the control before it, then on the control
// after it. AddCubic stores them on the controls and leaves its node plain, so a node usually
// learns its corner from a neighbour.
int O2DCurve::GetCornerKind(int index) const
{
    if (const int own = GetType(index) & O2DPointType::CornerMask) return own;
    if (index > 0 && GetKind(index - 1) == O2DPointType::Control2)
        if (const int kind = GetType(index - 1) & O2DPointType::CornerMask) return kind;
    if (index + 1 < GetPointCount() && GetKind(index + 1) == O2DPointType::Control1)
        if (const int kind = GetType(index + 1) & O2DPointType::CornerMask) return kind;
    return O2DCornerKind::Sharp;
}

// Walks from node to node, taking either one node (a line) or a Control1, Control2, node triple (a
// cubic). The kinds Node, Control1, Control2, Node pass: i goes from 0 to 3, the last index.
// Without the final node, i + 3 reaches the count and the curve is refused. Expand and HitTest
// rely on this check before they index by threes.
bool O2DCurve::IsWellFormed() const
{
    if (m_types.size() != m_points.size()) return false;
    // An empty curve is valid only while it is not marked closed.
    if (m_points.empty()) return !m_closed;
    if (m_closed && (m_points.size() < 2 || m_points.front() != m_points.back())) return false;
    int i = 0;
    while (true) {
        if (!IsOnCurve(i)) return false;
        if (i + 1 == GetPointCount()) return true;
        if (GetKind(i + 1) == O2DPointType::Node) {
            ++i;
            continue;
        }
        if (i + 3 >= GetPointCount()) return false;
        if (GetKind(i + 1) != O2DPointType::Control1 || GetKind(i + 2) != O2DPointType::Control2) return false;
        i += 3;
    }
}

// Steps over both controls of a cubic and gives -1 from the last point on. The limit to the last
// index matters only for a curve cut off within a cubic.
int O2DCurve::NextNode(int node) const
{
    if (node < 0 || node + 1 >= GetPointCount()) return -1;
    return GetKind(node + 1) == O2DPointType::Control1 ? std::min(node + 3, GetPointCount() - 1) : node + 1;
}

int O2DCurve::PreviousNode(int node) const
{
    if (node <= 0 || node >= GetPointCount()) return -1;
    return GetKind(node - 1) == O2DPointType::Control2 ? std::max(node - 3, 0) : node - 1;
}

// Appends the flattened stretch between two point indexes to out. A negative first means the start
// and a last of 0 or less means the end. A malformed curve adds nothing.
void O2DCurve::Expand(O2DArrayPoint& out, const O2DLtBase* transform, int first, int last, int flatness,
                      const double* scale, std::vector<std::uint16_t>* words) const
{
    if (m_points.empty() || !IsWellFormed()) return;
    const int begin = first < 0 ? 0 : first;
    const int end = last <= 0 ? GetPointCount() - 1 : std::min(last, GetPointCount() - 1);
    // Flatness counts in 64ths of a unit: 64 allows a deviation of 1, 16 allows 0.25, and 0 or
    // less is raised to 1/64 so the tolerance stays positive.
    const double tolerance = std::max(flatness, 1) / 64.0;
    const auto emit = [&](O2DDblPoint p, std::uint16_t type) {
        const CPoint q = p.Round();
        // Points that round to the same pixel collapse into one, also against the last point out
        // held on entry. The type word is skipped with its point, which keeps words in step with
        // out.
        if (!out.empty() && out.back() == q) return;
        out.push_back(q);
        if (words) words->push_back(type);
    };
    if (begin > end || !IsOnCurve(begin)) return;
    emit(Through(transform, scale, m_points[size_t(begin)]), m_types[size_t(begin)]);
    for (int node = begin; node < end;) {
        const int next = NextNode(node);
        if (next < 0) break;
        const O2DDblPoint to = Through(transform, scale, m_points[size_t(next)]);
        if (next - node == 3) {
            std::vector<O2DDblPoint> flat;
            O2DParametricBezier(Through(transform, scale, m_points[size_t(node)]),
                                Through(transform, scale, m_points[size_t(node + 1)]),
                                Through(transform, scale, m_points[size_t(node + 2)]), to)
                .Flatten(flat, tolerance);
            // The final flattened entry is passed over because the end node is emitted below with
            // its own type word; the points between carry the word of the first control. Writing k
            // + 1 < size avoids wrapping around on an empty list.
            for (size_t k = 0; k + 1 < flat.size(); ++k) emit(flat[k], m_types[size_t(node + 1)]);
        }
        emit(to, m_types[size_t(next)]);
        node = next;
    }
}

CRect O2DCurve::GetBBox() const
{
    O2DArrayPoint points;
    // Measures the flattened curve rather than the control points, which may lie well outside it;
    // flatness 64 means a tolerance of one unit.
    Expand(points, nullptr, -1, 0, 64);
    return points.GetBBox();
}

void O2DCurve::Transform(const O2DLtBase& transform)
{
    for (CPoint& p : m_points) transform.ApplyTo(p);
}

// Answers the index of the node that starts the nearest segment, or -1 when nothing lies within
// tolerance. The outputs are written only on a hit, and the parameter runs from 0 to 1 within that
// segment.
int O2DCurve::HitTest(O2DDblPoint point, double tolerance, CPoint* grab, float* parameter) const
{
    if (!IsWellFormed()) return -1;
    int best = -1;
    double bestDistance = tolerance;
    for (int node = 0; node >= 0 && node < GetPointCount() - 1; node = NextNode(node)) {
        const int next = NextNode(node);
        if (next < 0) break;
        // Sample the segment evenly so that the parameter of the nearest point is known.
        const int steps = next - node == 3 ? 64 : 1;
        const O2DParametricBezier cubic{O2DDblPoint(m_points[size_t(node)]),
                                        O2DDblPoint(m_points[size_t(next - node == 3 ? node + 1 : node)]),
                                        O2DDblPoint(m_points[size_t(next - node == 3 ? node + 2 : next)]),
                                        O2DDblPoint(m_points[size_t(next)])};
        O2DDblPoint a(m_points[size_t(node)]);
        for (int k = 1; k <= steps; ++k) {
            const O2DDblPoint b = steps == 1 ? O2DDblPoint(m_points[size_t(next)]) : cubic.PointAt(double(k) / steps);
            double u = 0;
            const double distance = ChordDistance(point, a, b, u);
            // A distance equal to the tolerance still hits, and on a tie the later chord or
            // segment wins.
            if (distance <= bestDistance) {
                bestDistance = distance;
                best = node;
                // Joins the chord's number with the place on it: for a cubic, k = 17 and u = 0.5
                // give 16.5 / 64, about 0.258.
                const double t = (k - 1 + u) / steps;
                if (parameter) *parameter = float(t);
                if (grab) *grab = (a + (b - a) * u).Round();
            }
            a = b;
        }
    }
    return best;
}

void O2DCurve::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << LONG(kSchema) << m_closed << DWORD(m_points.size());
        for (size_t i = 0; i < m_points.size(); ++i) ar << m_points[i] << WORD(m_types[i]);
        return;
    }
    LONG schema = 0;
    DWORD count = 0;
    ar >> schema;
    if (schema != kSchema) throw CArchiveException(CArchiveException::badSchema);
    ar >> m_closed >> count;
    // The count is checked against the limit and the bytes left before anything is sized by it.
    // The 64-bit product cannot overflow for a 32-bit count.
    if (count > kMaxStoredPoints || ULONGLONG(count) * kStoredPointBytes > ar.BytesRemaining())
        throw CArchiveException(CArchiveException::badIndex);
    m_points.resize(count);
    m_types.resize(count);
    for (size_t i = 0; i < count; ++i) {
        WORD type = 0;
        ar >> m_points[i] >> type;
        m_types[i] = type;
    }
    if (!IsWellFormed()) throw CArchiveException(CArchiveException::genericException);
}

bool O2DCurve::GetProperties(IClassProperty& list) const
{
    // Each point takes ten bytes without padding, x at 0, y at 4 and the type at 8, so point 2 has
    // its x at byte 20 and its type at 28. SetProperties reads the same layout.
    std::vector<BYTE> bytes(m_points.size() * kStoredPointBytes);
    for (size_t i = 0; i < m_points.size(); ++i) {
        const std::int32_t xy[2] = {std::int32_t(m_points[i].x), std::int32_t(m_points[i].y)};
        std::memcpy(&bytes[i * kStoredPointBytes], xy, sizeof xy);
        std::memcpy(&bytes[i * kStoredPointBytes + 8], &m_types[i], 2);
    }
    list.SetValue(kClosedKey, CVariant(m_closed));
    list.SetValue(kPointsKey, CVariant(std::move(bytes)));
    return true;
}

bool O2DCurve::SetProperties(IClassProperty& list)
{
    const CVariant* points = list.FindValue(kPointsKey);
    const CVariant* closed = list.FindValue(kClosedKey);
    const std::vector<BYTE>* bytes = points ? points->AsBlob() : nullptr;
    // A missing closed flag reads as open, while one that does not convert to a bool fails the
    // call, as missing points do.
    const auto isClosed = closed ? closed->AsBool() : std::optional<bool>(false);
    if (!bytes || !isClosed || bytes->size() % kStoredPointBytes != 0 ||
        bytes->size() / kStoredPointBytes > kMaxStoredPoints)
        return false;
    // Reading into a separate curve leaves this one unchanged when the points turn out malformed.
    O2DCurve read;
    read.m_closed = *isClosed;
    const size_t count = bytes->size() / kStoredPointBytes;
    read.m_points.resize(count);
    read.m_types.resize(count);
    for (size_t i = 0; i < count; ++i) {
        std::int32_t xy[2];
        std::memcpy(xy, &(*bytes)[i * kStoredPointBytes], sizeof xy);
        std::memcpy(&read.m_types[i], &(*bytes)[i * kStoredPointBytes + 8], 2);
        read.m_points[i] = CPoint(xy[0], xy[1]);
    }
    if (!read.IsWellFormed()) return false;
    *this = read;
    return true;
}
