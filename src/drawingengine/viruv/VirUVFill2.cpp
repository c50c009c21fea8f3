/*
 * Implements gradient fills whose transition between neighbouring stops follows a stored curve
 * instead of a straight blend. A fill holds one curve per stop: the curve's last x is the stop's
 * position in percent, and its y values say how far the colour has moved from the previous stop
 * toward this one. Drawing turns the tinted stops and curves into 100 samples, stretches these
 * into a table in the target's colour order, and passes the table to a sweep routine chosen by
 * shape. Plain gradients can be copied in, with straight curves built from their positions. Stops
 * and curves must change together, because loading, copying and position queries pair them by
 * index.
 */
#include "src/drawingengine/viruv/VirUVFill2.h"

#include "platform/afx/Archive.h"
#include "platform/common/Assert.h"
#include "platform/schema/OCFF.h"
#include "src/drawingengine/viruv/VirUVArchive.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"

#include <algorithm>
#include <cmath>

// The versionable flag makes the archive hand over a differing schema instead of refusing it, so
// ExchangeByteSchema can decide what to accept. The fill classes further down are registered with
// plain schema 0.
IMPLEMENT_SERIAL(PPt, CObject, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(Grabba, CObject, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CColourCurve, CObject, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(VirUVFillColourCurve, VirUVFillGradient, 0)
IMPLEMENT_DYNAMIC(VirUVFillColourCurveShaped, VirUVFillColourCurve)
IMPLEMENT_SERIAL(VirUVFillColourCurveLinear, VirUVFillColourCurveShaped, 0)
IMPLEMENT_SERIAL(VirUVFillColourCurveRadial, VirUVFillColourCurveShaped, 0)
IMPLEMENT_SERIAL(VirUVFillColourCurveEllipse, VirUVFillColourCurveShaped, 0)
IMPLEMENT_SERIAL(VirUVFillColourCurveConical, VirUVFillColourCurveShaped, 0)
IMPLEMENT_SERIAL(VirUVFillColourCurveSquare, VirUVFillColourCurveShaped, 0)

namespace {

constexpr const char* kCurveSource = "drawingengine/viruv/VirUVFill2";
// Schema of the curve objects, stored as a byte of their own and separate from the fill
// descriptor's kSchema.
constexpr int kCurveSchema = 10;
// Serves both as the number of colour samples, indexed 0 to 99, and as the highest x a curve point
// may have. A point at x 100 is therefore legal but has no sample of its own.
constexpr int kCurveSamples = 100;
// Entries of the linear sweep's table.
constexpr int kCurveLinearSpan = 1000;

[[noreturn]] void CurveDamaged()
{
    throw CArchiveException(CArchiveException::genericException);
}

} // namespace

// Stores or checks the schema byte that precedes the data of points, handles and curves. On
// loading, object schemas 0 to 2 have no such byte and are answered as they are; schema 10, or no
// known schema (-1), requires a byte equal to 10. Anything else, such as 3 or 11, raises
// badSchema.
void ExchangeByteSchema(CArchive& ar, int& schema)
{
    if (ar.IsStoring()) {
        ar << std::int8_t(schema);
        return;
    }
    const UINT stored = ar.GetObjectSchema();
    if (stored != UINT(kCurveSchema) && stored != UINT(-1)) {
        if (stored > 2) throw CArchiveException(CArchiveException::badSchema);
        schema = int(stored);
    } else {
        std::int8_t value = 0;
        ar >> value;
        if (value != kCurveSchema) throw CArchiveException(CArchiveException::badSchema);
        schema = value;
    }
    // Reading the object schema from an MFC archive resets it to -1, so it is put back for the
    // parts that the same object serializes directly, such as a curve's two handle members.
    ar.SetObjectSchema(stored);
}

void PPt::Serialize(CArchive& ar)
{
    int schema = kCurveSchema;
    ExchangeByteSchema(ar, schema);
    OCFF::Serialize(ar, m_X);
    OCFF::Serialize(ar, m_Y);
}

// A curve calls this directly on its members, so no object header comes before the schema byte
// there.
void Grabba::Serialize(CArchive& ar)
{
    int schema = kCurveSchema;
    ExchangeByteSchema(ar, schema);
    if (ar.IsStoring()) ar << m_First << m_Second;
    else ar >> m_First >> m_Second;
}

// --- CColourCurve ---

std::unique_ptr<CColourCurve> CColourCurve::Straight(int from, int to)
{
    auto curve = std::make_unique<CColourCurve>();
    // One point per percent, both ends included, with y rising from 0 to 100 in whole numbers:
    // from 20 to 60, x 40 gets 20 * 100 / 40 = 50. Equal ends give a single point with y 100,
    // which also avoids the division by zero; from above to gives an empty curve.
    for (int x = from; x <= to; ++x) curve->m_Points.push_back(std::make_unique<PPt>(x, to > from ? (x - from) * 100 / (to - from) : 100));
    return curve;
}

// Deep copy: the new curve owns new points, so changing one curve leaves the other alone.
std::unique_ptr<CColourCurve> CColourCurve::Copy() const
{
    auto copy = std::make_unique<CColourCurve>();
    for (const auto& p : m_Points) copy->m_Points.push_back(std::make_unique<PPt>(p->m_X, p->m_Y));
    copy->m_HandlesA.m_First = m_HandlesA.m_First;
    copy->m_HandlesA.m_Second = m_HandlesA.m_Second;
    copy->m_HandlesB.m_First = m_HandlesB.m_First;
    copy->m_HandlesB.m_Second = m_HandlesB.m_Second;
    return copy;
}

void CColourCurve::Serialize(CArchive& ar)
{
    int schema = kCurveSchema;
    ExchangeByteSchema(ar, schema);
    if (ar.IsStoring()) {
        VirUVArchive::WriteCount(ar, m_Points.size());
        for (const auto& p : m_Points) ar.WriteObject(p.get());
    } else {
        m_Points.clear();
        const size_t count = VirUVArchive::ReadCount(ar, 2);
        for (size_t i = 0; i < count; ++i) {
            std::unique_ptr<CObject> point(ar.ReadOwnedObject(RUNTIME_CLASS(PPt)));
            // A null object can be stored in an archive, but the code using the points
            // dereferences each one.
            if (!point) CurveDamaged();
            auto* p = static_cast<PPt*>(point.release());
            m_Points.emplace_back(p);
            // One sample per percent, in order, within the percent range.
            if (p->m_X < 0 || p->m_X > kCurveSamples || (i > 0 && p->m_X != m_Points[i - 1]->m_X + 1)) CurveDamaged();
            // An out-of-range y is pulled in rather than refused. This keeps the weights y and 100
            // - y in SampleCurves non-negative, so a blended channel stays within its byte.
            p->m_Y = std::clamp(p->m_Y, 0, 100);
        }
    }
    m_HandlesA.Serialize(ar);
    m_HandlesB.Serialize(ar);
}

// --- Sampling ---

std::vector<DWORD> SampleCurves(const std::vector<DWORD>& colours, const std::vector<const CColourCurve*>& curves)
{
    std::vector<DWORD> out(kCurveSamples, colours.empty() ? 0 : colours.front());
    std::vector<bool> written(kCurveSamples, false);
    // Runs on across the curves and is not reset, so where two curves overlap the earlier one
    // keeps the samples. A curve's last x is left to the next curve.
    int j = 0;
    const size_t count = std::min(colours.size(), curves.size());
    for (size_t i = 0; i < count; ++i) {
        const CColourCurve* curve = curves[i];
        if (!curve || curve->IsEmpty()) continue;
        for (; j < std::min(curve->LastX(), kCurveSamples); ++j) {
            if (i == 0 || j < curve->FirstX()) continue;
            const int y = curve->YAt(j);
            DWORD blend = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const int a = int((colours[i - 1] >> shift) & 0xFF), b = int((colours[i] >> shift) & 0xFF);
                blend |= DWORD((a * (100 - y) + b * y) / 100) << shift;
            }
            out[size_t(j)] = blend;
            written[size_t(j)] = true;
        }
    }
    // Going forward lets one written sample fill a whole run of gaps after it. Entries before the
    // first written one keep the first colour.
    for (int k = 1; k < kCurveSamples; ++k)
        if (!written[size_t(k)] && written[size_t(k - 1)]) {
            out[size_t(k)] = out[size_t(k - 1)];
            written[size_t(k)] = true;
        }
    return out;
}

// Stretches or shrinks the samples to n entries by linear interpolation, entry k lying near sample
// position 99 * k / n. With n 1000, entry 500 falls at 49.5, halfway between samples 49 and 50.
// Fewer than two samples or an n of zero or less gives an empty table.
std::vector<DWORD> ExpandColourTable(const std::vector<DWORD>& sampled, int colourOrder, int n)
{
    std::vector<DWORD> table;
    if (sampled.size() < 2 || n <= 0) return table;
    table.reserve(size_t(n));
    double t = 0;
    size_t i = 0;
    const float step = 99.0f / float(n);
    for (int k = 0; k < n; ++k) {
        const DWORD a = sampled[i], b = sampled[i + 1];
        DWORD entry = 0;
        for (int shift = 0; shift < 24; shift += 8)
            entry |= DWORD(std::min(255, int(((b >> shift) & 0xFF) * t) + int(((a >> shift) & 0xFF) * (1 - t)))) << shift;
        table.push_back(VirUVSpans::InOrder(entry, colourOrder));
        t += step;
        // A loop, because a table shorter than 99 entries steps over more than one sample at a
        // time: n 10 advances 9.9 samples per entry.
        while (t > 1) {
            // The last pair of samples ends the table.
            if (i + 2 < sampled.size()) ++i;
            t -= 1;
        }
    }
    return table;
}

// --- VirUVFillColourCurve ---

VirUVFillColourCurve::VirUVFillColourCurve(int kind) : VirUVFillGradient(kind)
{
    MakeStraightCurves(m_Positions);
}

VirUVFillColourCurve::~VirUVFillColourCurve() = default;

// Positions live in the curves here, so asking for the stored list is a programming error; the
// caller's vector is left untouched.
void VirUVFillColourCurve::GetPositions(std::vector<WORD>&) const
{
    OCAssertFailed("Verify failed", kVirUVModule, kCurveSource, 58);
}

// The stop sits at the last x of its curve. An index without a curve, or an empty curve, throws.
int VirUVFillColourCurve::GetPosition(int index) const
{
    const CColourCurve* curve = GetCurve(index);
    if (!curve || curve->IsEmpty()) throw CInvalidArgException();
    return curve->LastX();
}

// Reports a programming error and moves nothing; the answer 0 is not a stop's new index.
int VirUVFillColourCurve::MoveStop(int, int)
{
    OCAssertFailed("Verify failed", kVirUVModule, kCurveSource, 53);
    return 0;
}

void VirUVFillColourCurve::ClearStops()
{
    VirUVFillGradient::ClearStops();
    m_Curves.clear();
}

bool VirUVFillColourCurve::StopsEqual(const VirUVFillGradient& other) const
{
    if (m_Kind != other.GetKind() || GetStopCount() != other.GetStopCount()) return false;
    for (int i = 0; i < GetStopCount(); ++i)
        if (!GetStopColour(i).IsEqual(other.GetStopColour(i)) || GetPosition(i) != other.GetPosition(i)) return false;
    return true;
}

const CColourCurve* VirUVFillColourCurve::GetCurve(int index) const
{
    return index >= 0 && index < int(m_Curves.size()) ? m_Curves[size_t(index)].get() : nullptr;
}

// The source must be another object, since the own curves are cleared before the source's are
// read. A stop without a curve receives an empty one, which keeps the indices paired.
void VirUVFillColourCurve::CopyCurves(const VirUVFillColourCurve& source)
{
    CopyStops(source);
    m_Curves.clear();
    for (int i = 0; i < source.GetStopCount(); ++i) {
        const CColourCurve* curve = source.GetCurve(i);
        m_Curves.push_back(curve ? curve->Copy() : std::make_unique<CColourCurve>());
    }
}

void VirUVFillColourCurve::MakeStraightCurves(const std::vector<WORD>& positions)
{
    m_Curves.clear();
    int previous = 0;
    for (WORD stored : positions) {
        const bool first = m_Curves.empty();
        // Clamping to the previous position keeps the curves from running backwards, and the limit
        // of 100 keeps the clamp's bounds in order. Positions 0, 40 and 100 give curves 0 to 0, 0
        // to 40 and 40 to 100.
        const int position = std::clamp(int(stored), previous, kCurveSamples);
        m_Curves.push_back(CColourCurve::Straight(first ? position : previous, position));
        previous = position;
    }
}

// The base Copy also takes the source's kind code. A source that is not a gradient changes only
// kind and tint.
void VirUVFillColourCurve::Copy(const VirUVFill& source)
{
    VirUVFill::Copy(source);
    if (source.IsKindOf(RUNTIME_CLASS(VirUVFillColourCurve))) {
        CopyCurves(static_cast<const VirUVFillColourCurve&>(source));
    } else if (source.IsGradient()) {
        // A plain gradient has no curves: its straight blends become curves.
        const auto& gradient = static_cast<const VirUVFillGradient&>(source);
        CopyStops(gradient);
        std::vector<WORD> positions;
        gradient.GetPositions(positions);
        MakeStraightCurves(positions);
    }
}

std::vector<DWORD> VirUVFillColourCurve::SampledColours() const
{
    std::vector<DWORD> colours;
    GetTintedColours(colours);
    std::vector<const CColourCurve*> curves;
    for (const auto& curve : m_Curves) curves.push_back(curve.get());
    return SampleCurves(colours, curves);
}

void VirUVFillColourCurve::RenderCurves(Kernel::CBaseBitmap& target, bool) const
{
    std::vector<DWORD> colours;
    GetTintedColours(colours);
    if (colours.empty()) return;
    const int order = target.GetColourOrder();
    const VirUVColourTable table{ExpandColourTable(SampledColours(), order, kCurveLinearSpan),
                                 VirUVSpans::InOrder(colours.front(), order), VirUVSpans::InOrder(colours.back(), order)};
    // The base form is a horizontal sweep over the target's width, whatever points a derived class
    // holds.
    VirUVSpans::SweepLinear(target, CPoint(0, 0), CPoint(target.Width(), 0), table, kCurveLinearSpan);
}

void VirUVFillColourCurve::Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool) const
{
    // The qualified call bypasses the virtual one, so a shaped fill also draws the plain
    // horizontal sweep when its base is wanted.
    if (useBase) VirUVFillColourCurve::RenderCurves(target, false);
    else RenderCurves(target, ownPoints);
}

void VirUVFillColourCurve::Serialize(CArchive& ar)
{
    // The stops have to be read first, as their count is checked against the curves below.
    VirUVFillGradient::Serialize(ar);
    if (ar.IsStoring()) {
        VirUVArchive::WriteCount(ar, m_Curves.size());
        for (const auto& curve : m_Curves) ar.WriteObject(curve.get());
        return;
    }
    m_Curves.clear();
    const size_t count = VirUVArchive::ReadCount(ar, 2);
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<CObject> curve(ar.ReadOwnedObject(RUNTIME_CLASS(CColourCurve)));
        if (!curve) CurveDamaged();
        m_Curves.emplace_back(static_cast<CColourCurve*>(curve.release()));
    }
    // Every stop needs its curve, and the curves follow one another.
    if (m_Curves.size() != size_t(GetStopCount())) CurveDamaged();
    // Only the first curve may be empty, as it blends nothing. A later curve may start at or
    // before the previous end: after one ending at 40, a start at 40 passes and 41 is refused.
    for (size_t i = 1; i < m_Curves.size(); ++i)
        if (m_Curves[i]->IsEmpty() || (!m_Curves[i - 1]->IsEmpty() && m_Curves[i]->FirstX() > m_Curves[i - 1]->LastX()))
            CurveDamaged();
}

// --- The kinds ---

VirUVFillColourCurveShaped::VirUVFillColourCurveShaped(int kind, VirUVShape shape, std::array<CPoint, 4> points)
    : VirUVFillColourCurve(kind), m_Points{shape, points}
{
}

void VirUVFillColourCurveShaped::Copy(const VirUVFill& source)
{
    VirUVFillColourCurve::Copy(source);
    // Points carry their shape, so they are taken only from exactly the same class; otherwise the
    // own points stay.
    if (source.GetRuntimeClass() == GetRuntimeClass())
        m_Points = static_cast<const VirUVFillColourCurveShaped&>(source).m_Points;
}

bool VirUVFillColourCurveShaped::IsEqual(const VirUVFill& other) const
{
    const auto* shaped = dynamic_cast<const VirUVFillColourCurveShaped*>(&other);
    return shaped && StopsEqual(*shaped) && m_Points == shaped->m_Points;
}

void VirUVFillColourCurveShaped::Serialize(CArchive& ar)
{
    VirUVFillColourCurve::Serialize(ar);
    m_Points.Serialize(ar);
}

void VirUVFillColourCurveShaped::RenderCurves(Kernel::CBaseBitmap& target, bool ownPoints) const
{
    std::vector<DWORD> colours;
    GetTintedColours(colours);
    if (colours.empty()) return;
    // Own points are used as they stand; otherwise a set derived from the target's size replaces
    // them for this drawing only.
    const VirUVControlPoints points = ownPoints ? m_Points : m_Points.ForTarget(target.Width(), target.Height());
    const auto& p = points.p;
    const int order = target.GetColourOrder();
    const std::vector<DWORD> sampled = SampledColours();
    // The sweeps need tables of different lengths, so the samples are computed once and expanded
    // to the length each shape asks for.
    const auto table = [&](int n) {
        return VirUVColourTable{ExpandColourTable(sampled, order, n), VirUVSpans::InOrder(colours.front(), order),
                                VirUVSpans::InOrder(colours.back(), order)};
    };
    const bool twoStops = colours.size() == 2;
    switch (points.shape) {
    case VirUVShape::Linear: VirUVSpans::SweepLinear(target, p[0], p[1], table(kCurveLinearSpan), kCurveLinearSpan); break;
    case VirUVShape::Radial: {
        const double r = std::hypot(double(p[1].x) - p[0].x, double(p[1].y) - p[0].y);
        // Such a radius draws nothing, which also keeps the conversion to int and the table length
        // within range.
        if (r > 1.0e8) break;
        const int radius = int(r);
        // Two stops are drawn as an ellipse with equal perpendicular axes: an edge point 3 and 4
        // units from the centre gives radius 5 and axis ends 5 units along x and y. More stops use
        // a table with one entry per unit of distance, 0 to radius.
        if (twoStops)
            VirUVSpans::SweepUnitMapped(target, p[0], CPoint(p[0].x + radius, p[0].y), CPoint(p[0].x, p[0].y + radius),
                                        table(256), VirUVSpans::UnitSweep::RadiusBySquares);
        else VirUVSpans::SweepRadialByDistance(target, p[0], p[1], table(radius + 1));
        break;
    }
    case VirUVShape::Ellipse:
        VirUVSpans::SweepUnitMapped(target, p[0], p[1], p[2], table(256),
                                    twoStops ? VirUVSpans::UnitSweep::RadiusBySquares : VirUVSpans::UnitSweep::RadiusByRoot);
        break;
    case VirUVShape::Conical: VirUVSpans::SweepConical(target, p[0], p[1], table(256)); break;
    case VirUVShape::Square: VirUVSpans::SweepUnitMapped(target, p[0], p[1], p[2], table(256), VirUVSpans::UnitSweep::Square); break;
    default: break;
    }
}

VirUVFillColourCurveLinear::VirUVFillColourCurveLinear()
    : VirUVFillColourCurveShaped(VirUVFillKind::CurveLinear, VirUVShape::Linear, {CPoint(0, 500), CPoint(1000, 500)})
{
}

// Takes stops and points only; kind and tint are the caller's concern.
void VirUVFillColourCurveLinear::CopyFromLinear(const VirUVFillLinear& source)
{
    CopyStops(source);
    std::vector<WORD> positions;
    source.GetPositions(positions);
    MakeStraightCurves(positions);
    m_Points = VirUVControlPoints{VirUVShape::Linear, source.GetControlPoints().p};
}

// Accepts a plain linear gradient or a curve fill. Other sources, including plain gradients of
// other shapes, report a programming error and change nothing.
void VirUVFillColourCurveLinear::Copy(const VirUVFill& source)
{
    if (source.GetRuntimeClass() == RUNTIME_CLASS(VirUVFillLinear)) {
        VirUVFill::Copy(source);
        // The base Copy has just taken the plain linear kind code, so this object's own is put
        // back.
        m_Kind = VirUVFillKind::CurveLinear;
        CopyFromLinear(static_cast<const VirUVFillLinear&>(source));
        return;
    }
    if (!source.IsKindOf(RUNTIME_CLASS(VirUVFillColourCurve))) {
        OCAssertFailed("Verify failed", kVirUVModule, kCurveSource, 564);
        return;
    }
    VirUVFillColourCurveShaped::Copy(source);
}

VirUVFillColourCurveRadial::VirUVFillColourCurveRadial()
    : VirUVFillColourCurveShaped(VirUVFillKind::CurveRadial, VirUVShape::Radial, {CPoint(500, 500), CPoint(1000, 500)})
{
}

// Both axis ends lie 500 units from the centre, so the default ellipse is a circle.
VirUVFillColourCurveEllipse::VirUVFillColourCurveEllipse()
    : VirUVFillColourCurveShaped(VirUVFillKind::CurveEllipse, VirUVShape::Ellipse,
                                 {CPoint(500, 500), CPoint(1000, 500), CPoint(500, 1000)})
{
}

VirUVFillColourCurveConical::VirUVFillColourCurveConical()
    : VirUVFillColourCurveShaped(VirUVFillKind::CurveConical, VirUVShape::Conical, {CPoint(500, 500), CPoint(1000, 500)})
{
}

VirUVFillColourCurveSquare::VirUVFillColourCurveSquare()
    : VirUVFillColourCurveShaped(VirUVFillKind::CurveSquare, VirUVShape::Square,
                                 {CPoint(500, 500), CPoint(1000, 500), CPoint(500, 1000)})
{
}
