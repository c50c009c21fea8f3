/*
 * Implements the family of fills that paint a bitmap: plain colours, gradients along control
 * points, fractals, colour patches, meshes and blends of two fills. Gradients keep colours and
 * positions in two parallel lists, and rendering works on a tinted snapshot of them. Copy and
 * Serialize in a derived class first run the base version and then add that class's own fields, so
 * the archive layout follows the class hierarchy. Clone creates an object of the same runtime
 * class and relies on the virtual Copy to fill it. Meshes are copied and compared through their
 * archived bytes.
 */
#include "src/drawingengine/viruv/VirUVFill.h"

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/common/Assert.h"
#include "platform/schema/OCFF.h"
#include "src/drawingengine/viruv/VirUVAffine.h"
#include "src/drawingengine/viruv/VirUVArchive.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/drawingengine/viruv/VirUVFractal.h"
#include "src/mesh/ScanMesh.h"

#include <algorithm>
#include <cmath>

// VirUVFillShaped is registered as dynamic rather than serial: type tests such as FillAs recognise
// it, but it cannot be created by itself from an archive or by Clone.
IMPLEMENT_SERIAL(VirUVFill, CObject, 0)
IMPLEMENT_SERIAL(VirUVFillNone, VirUVFill, 0)
IMPLEMENT_SERIAL(VirUVFillSolid, VirUVFill, 0)
IMPLEMENT_SERIAL(VirUVFillGradient, VirUVFill, 0)
IMPLEMENT_DYNAMIC(VirUVFillShaped, VirUVFillGradient)
IMPLEMENT_SERIAL(VirUVFillLinear, VirUVFillShaped, 0)
IMPLEMENT_SERIAL(VirUVFillRadial, VirUVFillShaped, 0)
IMPLEMENT_SERIAL(VirUVFillEllipse, VirUVFillShaped, 0)
IMPLEMENT_SERIAL(VirUVFillConical, VirUVFillShaped, 0)
IMPLEMENT_SERIAL(VirUVFillSquare, VirUVFillShaped, 0)
IMPLEMENT_SERIAL(VirUVFillFractal, VirUVFillShaped, 0)
IMPLEMENT_SERIAL(VirUVFillFourColour, VirUVFillShaped, 0)
IMPLEMENT_SERIAL(VirUVFillThreeColour, VirUVFillShaped, 0)
IMPLEMENT_SERIAL(VirUVFillMesh, VirUVFill, 0)
IMPLEMENT_SERIAL(VirUVFillBlend, VirUVFill, 0)

namespace {

constexpr const char* kFillSource = "drawingengine/viruv/VirUVFill";
// Mesh fills render finer than a mesh's own setting may ask.
constexpr int kMeshFillQuality = 8;

// Accepts the class and its descendants and gives null for the rest. SameClass below is stricter
// and demands the identical class.
template <class T>
const T* FillAs(const VirUVFill& fill)
{
    return fill.GetRuntimeClass()->IsDerivedFrom(T::GetThisClass()) ? static_cast<const T*>(&fill) : nullptr;
}

bool SameClass(const CObject& a, const CObject& b)
{
    return a.GetRuntimeClass() == b.GetRuntimeClass();
}

// The result is a separate object owned by the caller; a null member gives a null clone.
std::unique_ptr<VirUVFill> CloneMember(const VirUVFill* member)
{
    return std::unique_ptr<VirUVFill>(member ? member->Clone() : nullptr);
}

// The archive form of an object, by which meshes of classes this library does not know are
// copied and compared.
std::vector<BYTE> FillObjectBytes(const CObject* object)
{
    // No object gives no bytes, which VirUVFillMesh::Copy reads as having no mesh and which makes
    // two empty mesh fills equal.
    if (!object) return {};
    CMemFile file;
    {
        // The inner scope ends the archive's life before Detach, so its buffered bytes have
        // reached the file by then.
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(object);
    }
    return file.Detach();
}

} // namespace

// --- VirUVFill ---

void VirUVFill::RequireDirection(const CArchive& ar, bool loading)
{
    // The exception names the archive's actual mode: asking to load from a storing archive throws
    // writeOnly, the reverse readOnly.
    if (ar.IsLoading() != loading) throw CArchiveException(loading ? CArchiveException::writeOnly : CArchiveException::readOnly);
}

void VirUVFill::GetPoints(CPoint&, CPoint&, CPoint&) const
{
    // Reached by fills that do not describe themselves by three points; the caller's points are
    // left unchanged.
    OCAssertFailed("Verify failed", kVirUVModule, kFillSource, 129);
}

void VirUVFill::SetPoints(CPoint, CPoint, CPoint)
{
    OCAssertFailed("Verify failed", kVirUVModule, kFillSource, 136);
}

// Both sides are cloned, so the blend owns its members and later changes to this fill or the other
// do not reach it.
VirUVFill* VirUVFill::MakeBlend(const VirUVFill& other, int amount) const
{
    return new VirUVFillBlend(CloneMember(this), CloneMember(&other), amount);
}

void VirUVFill::Copy(const VirUVFill& source)
{
    m_Kind = source.m_Kind;
    m_Tint = source.m_Tint;
}

VirUVFill* VirUVFill::Clone() const
{
    // The new object starts with its class's defaults and the virtual Copy then overwrites them. A
    // derived class that adds a field must also extend Copy, or clones silently keep the default.
    // The caller owns the result, which is null if creation fails.
    auto* copy = static_cast<VirUVFill*>(GetRuntimeClass()->CreateObject());
    if (copy) copy->Copy(*this);
    return copy;
}

void VirUVFill::Serialize(CArchive& ar)
{
    // Set before the call so that storing writes the current schema. When loading, m_Schema then
    // holds the record's own number, which derived classes consult for fields added later, as the
    // fractal does for its tile size.
    m_Schema = kSchema;
    OCFF::SerializeSchema(ar, m_Schema);
    OCFF::Serialize(ar, m_Tint);
}

CArchive& operator>>(CArchive& ar, VirUVFill*& fill)
{
    VirUVFill::RequireDirection(ar, true);
    // The caller becomes the owner of the object read.
    fill = static_cast<VirUVFill*>(ar.ReadOwnedObject(RUNTIME_CLASS(VirUVFill)));
    return ar;
}

// --- None and solid ---

void VirUVFillNone::GetPoints(CPoint& first, CPoint& second, CPoint& third) const
{
    // Answers zeros instead of falling through to the base, which would report an assertion
    // failure.
    first = second = third = CPoint(0, 0);
}

void VirUVFillNone::Render(Kernel::CBaseBitmap& target, bool, bool, bool) const
{
    // An absent fill still paints: it covers the target in white, whatever was there before.
    VirUVSpans::FillSolid(target, 0xFFFFFF);
}

void VirUVFillSolid::GetPoints(CPoint& first, CPoint& second, CPoint& third) const
{
    first = second = third = CPoint(0, 0);
}

void VirUVFillSolid::DetachColour(const CRefColour& colour)
{
    // The colour is frozen only if it derives from the named one; a solid fill using another
    // colour is left alone.
    if (m_Colour.IsDerivedFrom(colour.GetName())) m_Colour.MakeAbsolute();
}

void VirUVFillSolid::Render(Kernel::CBaseBitmap& target, bool, bool, bool) const
{
    VirUVSpans::FillSolid(target, GetColour());
}

void VirUVFillSolid::Copy(const VirUVFill& source)
{
    VirUVFill::Copy(source);
    // A source that is not a solid fill passes on just the base members, and this fill's colour
    // stays.
    if (const auto* solid = FillAs<VirUVFillSolid>(source)) m_Colour.Assign(solid->m_Colour);
}

void VirUVFillSolid::Serialize(CArchive& ar)
{
    VirUVFill::Serialize(ar);
    m_Colour.Serialize(ar);
}

// --- Gradient ---

VirUVFillGradient::VirUVFillGradient(int kind) : VirUVFill(kind)
{
    // A new gradient runs from white at 0 to black at 100, the reverse of what ResetStops sets up.
    AppendStop(0xFFFFFF, 0);
    AppendStop(0x000000, 100);
}

VirUVFillGradient::~VirUVFillGradient() = default;

// Adds to both lists so that one index always addresses a stop's colour and its position. Nothing
// is sorted here, so callers append in ascending order; InsertStop finds the place by itself.
void VirUVFillGradient::AppendStop(DWORD colour, int position)
{
    m_StopColours.push_back(std::make_unique<CRefColour>(colour, std::string()));
    m_Positions.push_back(WORD(position));
}

CRefColour& VirUVFillGradient::GetStopColour(int index) const
{
    if (index < 0 || index >= GetStopCount()) throw CInvalidArgException();
    // The method is const but the colour can still be changed through the reference, because a
    // unique_ptr does not pass constness on to its object.
    return *m_StopColours[size_t(index)];
}

void VirUVFillGradient::GetColours(std::vector<DWORD>& out) const
{
    out.clear();
    for (const auto& colour : m_StopColours) out.push_back(colour->GetColour());
}

void VirUVFillGradient::GetTintedColours(std::vector<DWORD>& out) const
{
    GetColours(out);
    // The tint is applied to the copied values, so the stops keep their own colours and a later
    // tint does not build on an earlier one.
    for (DWORD& colour : out) colour = TintColour(colour, m_Tint);
}

int VirUVFillGradient::GetPosition(int index) const
{
    if (index < 0 || index >= int(m_Positions.size())) throw CInvalidArgException();
    return m_Positions[size_t(index)];
}

// Places a stop so that positions stay ascending, and answers its index. With stops at 0, 50 and
// 100, position 70 is inserted at index 2, while position 50 replaces the colour at index 1 and
// leaves the count unchanged.
int VirUVFillGradient::InsertStop(const CRefColour& colour, int position)
{
    int i = 0;
    while (i < GetStopCount() && GetPosition(i) < position) ++i;
    if (i < GetStopCount() && GetPosition(i) == position) {
        m_StopColours[size_t(i)] = CRefColour::CloneColour(colour);
        return i;
    }
    // Beyond the last stop the new one is appended.
    m_StopColours.insert(m_StopColours.begin() + i, CRefColour::CloneColour(colour));
    m_Positions.insert(m_Positions.begin() + std::min<size_t>(size_t(i), m_Positions.size()), WORD(position));
    return i;
}

void VirUVFillGradient::RemoveStop(int index)
{
    // There is no minimum count, so removing the last remaining stop leaves the gradient empty.
    if (index < 0 || index >= GetStopCount()) throw CInvalidArgException();
    m_StopColours.erase(m_StopColours.begin() + index);
    if (size_t(index) < m_Positions.size()) m_Positions.erase(m_Positions.begin() + index);
}

// Moves a stop by taking it out and inserting it again, which can change its index: with stops at
// 0, 50 and 100, moving the first to 70 makes it index 1. Callers have to go on with the answered
// index.
int VirUVFillGradient::MoveStop(int index, int position)
{
    // Also rejects a bad index, since GetPosition throws before anything has changed.
    if (GetPosition(index) == position) return index;
    // A position held by another stop refuses the move, because InsertStop would overwrite that
    // stop's colour and one stop would be lost.
    for (int i = 0; i < int(m_Positions.size()); ++i)
        if (m_Positions[size_t(i)] == position) return index;
    // Cloned first because RemoveStop destroys the original colour.
    const std::unique_ptr<CRefColour> colour = CRefColour::CloneColour(GetStopColour(index));
    RemoveStop(index);
    return InsertStop(*colour, position);
}

void VirUVFillGradient::CopyStops(const VirUVFillGradient& source)
{
    // Clearing comes first, so the source must be a different gradient; copying from itself would
    // leave it without stops.
    ClearStops();
    for (int i = 0; i < source.GetStopCount(); ++i) {
        m_StopColours.push_back(CRefColour::CloneColour(source.GetStopColour(i)));
        m_Positions.push_back(WORD(source.GetPosition(i)));
    }
}

void VirUVFillGradient::ResetStops()
{
    ClearStops();
    AppendStop(0x000000, 0);
    AppendStop(0xFFFFFF, 100);
}

void VirUVFillGradient::ClearStops()
{
    m_StopColours.clear();
    m_Positions.clear();
}

bool VirUVFillGradient::StopsEqual(const VirUVFillGradient& other) const
{
    // Comparing the kind keeps a linear and a radial gradient with identical stops from counting
    // as equal.
    if (m_Kind != other.m_Kind || GetStopCount() != other.GetStopCount()) return false;
    for (int i = 0; i < GetStopCount(); ++i)
        if (!GetStopColour(i).IsEqual(other.GetStopColour(i)) || GetPosition(i) != other.GetPosition(i)) return false;
    return true;
}

bool VirUVFillGradient::UsesColour(const std::string& name) const
{
    return std::any_of(m_StopColours.begin(), m_StopColours.end(), [&](const auto& c) { return c->IsDerivedFrom(name); });
}

void VirUVFillGradient::RenameColour(const std::string& from, const std::string& to)
{
    for (auto& colour : m_StopColours) colour->OnColourRenamed(from, to);
}

void VirUVFillGradient::DetachColours()
{
    for (auto& colour : m_StopColours) colour->MakeAbsolute();
}

void VirUVFillGradient::DetachColour(const CRefColour& colour)
{
    // Freezes just the stops that derive from the named colour, whereas DetachColours freezes the
    // whole gradient.
    for (auto& stop : m_StopColours)
        if (stop->IsDerivedFrom(colour.GetName())) stop->MakeAbsolute();
}

bool VirUVFillGradient::ForEachColour(const std::function<bool(CRefColour&)>& visit)
{
    // The visit ends at the first colour for which the callback answers false, and that false is
    // passed on so that an enclosing blend stops too.
    for (auto& colour : m_StopColours)
        if (!visit(*colour)) return false;
    return true;
}

VirUVStops VirUVFillGradient::RenderStops() const
{
    // Plain values are collected here, so renderers work without access to the colour objects.
    VirUVStops stops;
    GetTintedColours(stops.colours);
    GetPositions(stops.positions);
    return stops;
}

void VirUVFillGradient::RenderBase(Kernel::CBaseBitmap& target) const
{
    // Draws the stops as a horizontal ramp over the full width, independent of the fill's shape
    // and control points.
    VirUVSpans::RenderLinearGradient(target, CPoint(0, 0), CPoint(target.Width(), 0), RenderStops());
}

void VirUVFillGradient::Render(Kernel::CBaseBitmap& target, bool, bool, bool) const
{
    RenderBase(target);
}

void VirUVFillGradient::Copy(const VirUVFill& source)
{
    VirUVFill::Copy(source);
    // Stops are accepted from any class of gradient: a radial fill copying a linear one takes its
    // stops but keeps its own control points.
    if (const auto* gradient = FillAs<VirUVFillGradient>(source)) CopyStops(*gradient);
}

void VirUVFillGradient::Serialize(CArchive& ar)
{
    VirUVFill::Serialize(ar);
    if (ar.IsStoring()) {
        VirUVArchive::WriteCount(ar, m_StopColours.size());
        for (const auto& colour : m_StopColours) ar.WriteObject(colour.get());
        VirUVArchive::SerializeWords(ar, m_Positions);
        return;
    }
    // Removes the stops the constructor put in, which would otherwise precede the loaded ones.
    ClearStops();
    const size_t count = VirUVArchive::ReadCount(ar, 2);
    for (size_t i = 0; i < count; ++i) {
        // The unique_ptr owns the object until it joins the list, so an exception on the way does
        // not leak it.
        std::unique_ptr<CObject> colour(ar.ReadOwnedObject(RUNTIME_CLASS(CRefColour)));
        if (!colour) throw CArchiveException(CArchiveException::badClass);
        m_StopColours.emplace_back(static_cast<CRefColour*>(colour.release()));
    }
    VirUVArchive::SerializeWords(ar, m_Positions);
    // A stop without its position (or the reverse) makes the record unusable.
    if (m_Positions.size() != m_StopColours.size()) throw CArchiveException(CArchiveException::genericException);
    // Normalising works on plain values, so the colour list is merely sized to match and its
    // contents are not used afterwards. Just the positions are taken back; the colour objects keep
    // their order.
    VirUVStops normalised;
    normalised.colours.resize(m_StopColours.size());
    normalised.positions = m_Positions;
    VirUVSpans::NormaliseStops(normalised);
    m_Positions = normalised.positions;
}

// --- Gradients with control points ---

VirUVFillShaped::VirUVFillShaped(int kind, VirUVShape shape, std::array<CPoint, 4> points)
    : VirUVFillGradient(kind), m_Points{shape, points}
{
}


VirUVControlPoints VirUVFillShaped::RenderPoints(const Kernel::CBaseBitmap& target, bool ownPoints) const
{
    // With ownPoints the stored points serve unchanged as the target's coordinates; otherwise they
    // are first adapted to its width and height.
    return ownPoints ? m_Points : m_Points.ForTarget(target.Width(), target.Height());
}

void VirUVFillShaped::Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool) const
{
    if (useBase) {
        RenderBase(target);
        return;
    }
    // RenderPoints is virtual, which lets the four-colour patch reorder its corners without
    // replacing this method.
    RenderShapeGradient(target, RenderPoints(target, ownPoints), RenderStops(), Mirrored());
}

void VirUVFillShaped::Copy(const VirUVFill& source)
{
    VirUVFillGradient::Copy(source);
    // m_Points includes the shape as well as the points, so taking it from another class would
    // turn, say, a radial fill into one that draws linearly. Hence the exact class test.
    if (SameClass(*this, source)) m_Points = static_cast<const VirUVFillShaped&>(source).m_Points;
}

bool VirUVFillShaped::IsEqual(const VirUVFill& other) const
{
    const auto* shaped = FillAs<VirUVFillShaped>(other);
    return shaped && StopsEqual(*shaped) && m_Points == shaped->m_Points;
}

void VirUVFillShaped::Serialize(CArchive& ar)
{
    VirUVFillGradient::Serialize(ar);
    m_Points.Serialize(ar);
}

// The default points lie in a square of 1000 by 1000; here they run from the middle of the left
// edge to the middle of the right edge.
VirUVFillLinear::VirUVFillLinear()
    : VirUVFillShaped(VirUVFillKind::Linear, VirUVShape::Linear, {CPoint(0, 500), CPoint(1000, 500)})
{
}

// Starts at the centre of the 1000 square and reaches its right edge, a distance of 500.
VirUVFillRadial::VirUVFillRadial()
    : VirUVFillShaped(VirUVFillKind::Radial, VirUVShape::Radial, {CPoint(500, 500), CPoint(1000, 500)})
{
}

VirUVFillEllipse::VirUVFillEllipse()
    : VirUVFillShaped(VirUVFillKind::Ellipse, VirUVShape::Ellipse,
                      {CPoint(500, 500), CPoint(1000, 500), CPoint(500, 1000)})
{
}

VirUVFillConical::VirUVFillConical()
    : VirUVFillShaped(VirUVFillKind::Conical, VirUVShape::Conical, {CPoint(500, 500), CPoint(1000, 500)})
{
}

VirUVFillSquare::VirUVFillSquare()
    : VirUVFillShaped(VirUVFillKind::Square, VirUVShape::Square, {CPoint(500, 500), CPoint(1000, 500), CPoint(500, 1000)})
{
}

// --- Fractal ---

VirUVFillFractal::VirUVFillFractal()
    : VirUVFillShaped(VirUVFillKind::Fractal, VirUVShape::Fractal,
                      {CPoint(500, 500), CPoint(1000, 500), CPoint(500, 1000)})
{
}

void VirUVFillFractal::Render(Kernel::CBaseBitmap& target, bool useBase, bool, bool reuse) const
{
    if (useBase) {
        RenderBase(target);
        return;
    }
    // Two passes over the same bitmap: the fractal is first written to the target as grey, then
    // each grey is replaced by a colour from the ramp. The order cannot be changed, as the second
    // pass reads what the first one left. The ownPoints argument has no effect on this fill.
    RenderFractalGrey(FractalCache::Fill, target, {m_Seed, m_Roughness, m_TileSize, m_Mapping},
                      m_Points.ForTarget(target.Width(), target.Height()), reuse);
    VirUVSpans::MapGreyThroughRamp(target, RenderStops());
}

void VirUVFillFractal::Copy(const VirUVFill& source)
{
    VirUVFillShaped::Copy(source);
    if (!SameClass(*this, source)) return;
    const auto& fractal = static_cast<const VirUVFillFractal&>(source);
    m_Seed = fractal.m_Seed;
    m_Roughness = fractal.m_Roughness;
    m_TileSize = fractal.m_TileSize;
    m_Mapping = fractal.m_Mapping;
}

bool VirUVFillFractal::IsEqual(const VirUVFill& other) const
{
    const auto* fractal = FillAs<VirUVFillFractal>(other);
    return fractal && VirUVFillShaped::IsEqual(other) && m_Mapping == fractal->m_Mapping;
}

void VirUVFillFractal::Serialize(CArchive& ar)
{
    VirUVFillShaped::Serialize(ar);
    OCFF::Serialize(ar, m_Seed);
    OCFF::Serialize(ar, m_Roughness);
    OCFF::Serialize(ar, m_Mapping);
    // Records up to schema 10 have no tile size, and reading one there would consume the bytes
    // that follow; the object keeps its present value instead.
    if (ar.IsStoring() || m_Schema > 10) OCFF::Serialize(ar, m_TileSize);
    m_TileSize = std::clamp(m_TileSize, 1, kMaxTileSize);
}

// --- Four- and three-colour patches ---

VirUVFillFourColour::VirUVFillFourColour()
    : VirUVFillShaped(VirUVFillKind::FourColour, VirUVShape::FourColour,
                      {CPoint(0, 0), CPoint(0, 1000), CPoint(1000, 1000), CPoint(1000, 0)})
{
    // Discards the white and black stops from the base constructor, then adds one colour for each
    // corner.
    ClearStops();
    for (auto [colour, position] : {std::pair(0x0000FFu, 0), {0x00FF00u, 33}, {0xFF0000u, 67}, {0x00FFFFu, 100}})
        AppendStop(colour, position);
}

VirUVFillFourColour::VirUVFillFourColour(const CRect& bounds) : VirUVFillFourColour()
{
    // The delegated constructor has already set the stops, so only the corners change to fit the
    // bounds.
    m_Points.SetDefault(bounds);
}

void VirUVFillFourColour::GetCorners(CPoint& p0, CPoint& p1, CPoint& p2, CPoint& p3) const
{
    p0 = m_Points.p[0];
    p1 = m_Points.p[1];
    p2 = m_Points.p[2];
    p3 = m_Points.p[3];
}

void VirUVFillFourColour::SetCorners(CPoint p0, CPoint p1, CPoint p2, CPoint p3)
{
    m_Points.p = {p0, p1, p2, p3};
}

void VirUVFillFourColour::GetPoints(CPoint& first, CPoint& second, CPoint& third) const
{
    // Calls the root class directly, past the shaped version, because three points cannot describe
    // four corners. The call ends in an assertion failure; GetCorners is the way to read them.
    VirUVFill::GetPoints(first, second, third);
}

void VirUVFillFourColour::SetPoints(CPoint first, CPoint second, CPoint third)
{
    VirUVFill::SetPoints(first, second, third);
}

VirUVControlPoints VirUVFillFourColour::RenderPoints(const Kernel::CBaseBitmap& target, bool ownPoints) const
{
    if (!ownPoints) return m_Points.ForTarget(target.Width(), target.Height());
    VirUVControlPoints axes = m_Points;
    // The corners are stored in order around the patch, but here the two neighbours of the first
    // corner come next and the opposite one last. The default corners (0,0), (0,1000),
    // (1000,1000), (1000,0) become (0,0), (1000,0), (0,1000), (1000,1000).
    axes.p = {m_Points.p[0], m_Points.p[3], m_Points.p[1], m_Points.p[2]};
    return axes;
}

void VirUVFillFourColour::Copy(const VirUVFill& source)
{
    VirUVFillShaped::Copy(source);
    if (SameClass(*this, source)) m_Mode = static_cast<const VirUVFillFourColour&>(source).m_Mode;
}

bool VirUVFillFourColour::IsEqual(const VirUVFill& other) const
{
    const auto* patch = FillAs<VirUVFillFourColour>(other);
    return patch && VirUVFillShaped::IsEqual(other) && m_Mode == patch->m_Mode;
}

void VirUVFillFourColour::Serialize(CArchive& ar)
{
    VirUVFillShaped::Serialize(ar);
    OCFF::Serialize(ar, m_Mode);
}

VirUVFillThreeColour::VirUVFillThreeColour()
    : VirUVFillShaped(VirUVFillKind::ThreeColour, VirUVShape::ThreeColour,
                      {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000)})
{
    // Replaces the two inherited stops by three, one for each corner of the triangle.
    ClearStops();
    for (auto [colour, position] : {std::pair(0xFF00FFu, 0), {0x00FFFFu, 50}, {0xFFFF00u, 100}})
        AppendStop(colour, position);
}

VirUVFillThreeColour::VirUVFillThreeColour(const CRect& bounds) : VirUVFillThreeColour()
{
    m_Points.SetDefault(bounds);
}

void VirUVFillThreeColour::Copy(const VirUVFill& source)
{
    VirUVFillShaped::Copy(source);
    if (SameClass(*this, source)) m_Mode = static_cast<const VirUVFillThreeColour&>(source).m_Mode;
}

bool VirUVFillThreeColour::IsEqual(const VirUVFill& other) const
{
    const auto* patch = FillAs<VirUVFillThreeColour>(other);
    return patch && VirUVFillShaped::IsEqual(other) && m_Mode == patch->m_Mode;
}

void VirUVFillThreeColour::Serialize(CArchive& ar)
{
    VirUVFillShaped::Serialize(ar);
    OCFF::Serialize(ar, m_Mode);
}

// --- Mesh and blend ---

void VirUVFillMesh::Render(Kernel::CBaseBitmap& target, bool, bool, bool) const
{
    auto* mesh = dynamic_cast<CScanMesh*>(m_Mesh.get());
    // An object of another class is kept, copied and stored with the fill but draws nothing, so
    // the target stays as it was.
    if (!mesh) return;
    // The quality is raised on the mesh itself just for this call and then put back, because it
    // belongs to the mesh's own settings. The mesh therefore changes during a const method, and
    // two renderings of one fill must not overlap.
    const int quality = mesh->Quality;
    mesh->Quality = kMeshFillQuality;
    mesh->Render(target, target.GetBounds());
    mesh->Quality = quality;
}

void VirUVFillMesh::Copy(const VirUVFill& source)
{
    VirUVFill::Copy(source);
    const auto* mesh = FillAs<VirUVFillMesh>(source);
    if (!mesh) return;
    // The old mesh goes first, so a source without a mesh leaves this fill without one. The source
    // must be another fill, as its bytes are read after this.
    m_Mesh.reset();
    const std::vector<BYTE> bytes = FillObjectBytes(mesh->m_Mesh.get());
    if (bytes.empty()) return;
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // Passing no class lets the copy come back as whatever class was archived, which this code
    // need not know.
    m_Mesh.reset(ar.ReadOwnedObject(nullptr));
}

bool VirUVFillMesh::IsEqual(const VirUVFill& other) const
{
    const auto* mesh = FillAs<VirUVFillMesh>(other);
    return mesh && FillObjectBytes(m_Mesh.get()) == FillObjectBytes(mesh->m_Mesh.get());
}

void VirUVFillMesh::Serialize(CArchive& ar)
{
    VirUVFill::Serialize(ar);
    if (ar.IsStoring()) ar.WriteObject(m_Mesh.get());
    else m_Mesh.reset(ar.ReadOwnedObject(nullptr));
}

// Takes ownership of both members. Either may be null, so the methods below test a member before
// using it.
VirUVFillBlend::VirUVFillBlend(std::unique_ptr<VirUVFill> first, std::unique_ptr<VirUVFill> second, int amount)
    : VirUVFill(VirUVFillKind::Blend), m_First(std::move(first)), m_Second(std::move(second)), m_Amount(amount)
{
}

void VirUVFillBlend::SetTint(int tint)
{
    // The tint goes to the members, and the blend's own m_Tint is left untouched.
    for (VirUVFill* member : {m_First.get(), m_Second.get()})
        if (member) member->SetTint(tint);
}

bool VirUVFillBlend::UsesColour(const std::string& name) const
{
    return (m_First && m_First->UsesColour(name)) || (m_Second && m_Second->UsesColour(name));
}

void VirUVFillBlend::RenameColour(const std::string& from, const std::string& to)
{
    for (VirUVFill* member : {m_First.get(), m_Second.get()})
        if (member) member->RenameColour(from, to);
}

void VirUVFillBlend::Transform(const VirUVAffine& map)
{
    for (VirUVFill* member : {m_First.get(), m_Second.get()})
        if (member) member->Transform(map);
}

void VirUVFillBlend::Copy(const VirUVFill& source)
{
    VirUVFill::Copy(source);
    const auto* blend = FillAs<VirUVFillBlend>(source);
    if (!blend) return;
    // Members are cloned rather than shared, so the two blends can be changed separately.
    m_First = CloneMember(blend->m_First.get());
    m_Second = CloneMember(blend->m_Second.get());
    m_Amount = blend->m_Amount;
}

bool VirUVFillBlend::ForEachColour(const std::function<bool(CRefColour&)>& visit)
{
    // A false from the first member also keeps the second from being visited.
    for (VirUVFill* member : {m_First.get(), m_Second.get()})
        if (member && !member->ForEachColour(visit)) return false;
    return true;
}

void VirUVFillBlend::Serialize(CArchive& ar)
{
    VirUVFill::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_First.get());
        ar.WriteObject(m_Second.get());
    } else {
        VirUVFill* first = nullptr;
        VirUVFill* second = nullptr;
        // The comma operator makes the read finish before the pointer is handed to reset; the
        // member then owns the object. The members are read in the order they were written, with
        // the amount after them.
        m_First.reset((ar >> first, first));
        m_Second.reset((ar >> second, second));
    }
    OCFF::Serialize(ar, m_Amount);
}
