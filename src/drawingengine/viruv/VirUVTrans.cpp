/*
 * Builds, copies, stores and draws transparency as grey levels. Each class loads its base part
 * first, so VirUVTrans::Serialize has set m_Schema before a derived class uses it to choose a
 * record layout. Gradient stops pass through SetStops on construction of the patches and on
 * loading, which keeps values and positions paired. Rendering turns the stops into greys and hands
 * them, with the control points, to the shape renderers; the fractal kind draws from its texture
 * settings instead. Clone creates an object of the same runtime class and fills it through the
 * virtual Copy.
 */
#include "src/drawingengine/viruv/VirUVTrans.h"

#include "platform/afx/Archive.h"
#include "platform/common/Assert.h"
#include "platform/schema/OCFF.h"
#include "src/drawingengine/viruv/VirUVAffine.h"
#include "src/drawingengine/viruv/VirUVArchive.h"
#include "src/drawingengine/viruv/VirUVBrushTip.h"
#include "src/drawingengine/viruv/VirUVFill.h"
#include "src/drawingengine/viruv/VirUVFractal.h"

#include <algorithm>

// Clone and archive loading create objects through the runtime class, so a concrete kind needs the
// serial form. VirUVTransShaped has no default constructor and can only be registered for type
// checks.
IMPLEMENT_SERIAL(VirUVTrans, CObject, 0)
IMPLEMENT_SERIAL(VirUVTransNone, VirUVTrans, 0)
IMPLEMENT_SERIAL(VirUVTransSolid, VirUVTrans, 0)
IMPLEMENT_SERIAL(VirUVTransGradient, VirUVTrans, 0)
IMPLEMENT_DYNAMIC(VirUVTransShaped, VirUVTransGradient)
IMPLEMENT_SERIAL(VirUVTransLinear, VirUVTransShaped, 0)
IMPLEMENT_SERIAL(VirUVTransRadial, VirUVTransShaped, 0)
IMPLEMENT_SERIAL(VirUVTransEllipse, VirUVTransShaped, 0)
IMPLEMENT_SERIAL(VirUVTransConical, VirUVTransShaped, 0)
IMPLEMENT_SERIAL(VirUVTransSquare, VirUVTransShaped, 0)
IMPLEMENT_SERIAL(VirUVTransFractal, VirUVTransShaped, 0)
IMPLEMENT_SERIAL(VirUVTransFourColour, VirUVTransShaped, 0)
IMPLEMENT_SERIAL(VirUVTransThreeColour, VirUVTransShaped, 0)
IMPLEMENT_SERIAL(VirUVTransBlend, VirUVTrans, 0)

namespace {

constexpr const char* kTransSource = "drawingengine/viruv/VirUVTrans";
// Records before this schema keep two values and an unused word instead of the stop arrays.
constexpr int kTransStopArraysSince = 12;
// Records up to this schema keep the patch values as bytes after the points.
constexpr int kTransByteStopsUntil = 12;

// Accepts T and classes derived from it, so a linear gradient passes as a VirUVTransGradient. The
// Copy methods rely on the null answer to ignore a source of an unrelated kind.
template <class T>
const T* TransAs(const VirUVTrans& trans)
{
    return trans.GetRuntimeClass()->IsDerivedFrom(T::GetThisClass()) ? static_cast<const T*>(&trans) : nullptr;
}

// Clone hands over a raw owning pointer, which is wrapped at once; a null member stays null.
std::unique_ptr<VirUVTrans> CloneTransMember(const VirUVTrans* member)
{
    return std::unique_ptr<VirUVTrans>(member ? member->Clone() : nullptr);
}

} // namespace

// --- VirUVTrans ---

void VirUVTrans::GetPoints(CPoint&, CPoint&, CPoint&) const
{
    OCAssertFailed("Verify failed", kVirUVModule, kTransSource, 87);
}

void VirUVTrans::SetPoints(CPoint, CPoint, CPoint)
{
    OCAssertFailed("Verify failed", kVirUVModule, kTransSource, 94);
}

int VirUVTrans::GetValue() const
{
    OCAssertFailed("Verify failed", kVirUVModule, kTransSource, 67);
    return 0;
}

int VirUVTrans::SetValue(int)
{
    OCAssertFailed("Verify failed", kVirUVModule, kTransSource, 68);
    return 0;
}

// The copy has the dynamic class of this object, not the static one. Whatever that class's Copy
// does not take keeps its constructor value, m_Schema among them. The answer is null when the
// object cannot be created.
VirUVTrans* VirUVTrans::Clone() const
{
    auto* copy = static_cast<VirUVTrans*>(GetRuntimeClass()->CreateObject());
    if (copy) copy->Copy(*this);
    return copy;
}

void VirUVTrans::Serialize(CArchive& ar)
{
    // Resetting the schema first makes an object that came from an old record store itself in the
    // current layout. On loading, the record's own number replaces it and steers the derived
    // readers.
    m_Schema = kSchema;
    OCFF::SerializeSchema(ar, m_Schema);
    // Records of schema 15 carry one extra byte here. It must be consumed, or each later field
    // would be read one byte off.
    if (ar.IsLoading() && m_Schema == 15) {
        BYTE unused = 0;
        ar >> unused;
    }
}

CArchive& operator>>(CArchive& ar, VirUVTrans*& trans)
{
    VirUVFill::RequireDirection(ar, true);
    trans = static_cast<VirUVTrans*>(ar.ReadOwnedObject(RUNTIME_CLASS(VirUVTrans)));
    return ar;
}

// --- None and solid ---

void VirUVTransNone::GetPoints(CPoint& first, CPoint& second, CPoint& third) const
{
    first = second = third = CPoint(0, 0);
}

// Black is what GreyOf gives for value 255, the opposite end from a uniform descriptor of value 0,
// which renders white.
void VirUVTransNone::Render(Kernel::CBaseBitmap& target, bool, bool, bool) const
{
    VirUVSpans::FillSolid(target, 0);
}

void VirUVTransSolid::GetPoints(CPoint& first, CPoint& second, CPoint& third) const
{
    first = second = third = CPoint(0, 0);
}

// A source of another kind leaves the value as it is.
void VirUVTransSolid::Copy(const VirUVTrans& source)
{
    if (const auto* solid = TransAs<VirUVTransSolid>(source)) SetValue(solid->GetValue());
}

void VirUVTransSolid::Render(Kernel::CBaseBitmap& target, bool, bool, bool) const
{
    // The default value 128 gives 255 - 128 = 127, hence 0x7F7F7F.
    VirUVSpans::FillSolid(target, GreyOf(m_Value));
}

void VirUVTransSolid::Serialize(CArchive& ar)
{
    VirUVTrans::Serialize(ar);
    OCFF::Serialize(ar, m_Value);
}

// --- Gradient ---

VirUVTransGradient::VirUVTransGradient(int kind) : VirUVTrans(kind), m_Values{255, 0}, m_Positions{0, 100} {}

int VirUVTransGradient::GetValue() const
{
    return m_Values.empty() ? 0 : m_Values.front();
}

int VirUVTransGradient::SetValue(int value)
{
    // Without stops there is nothing to set, and 0 stands in for the previous value.
    if (m_Values.empty()) return 0;
    const int previous = m_Values.front();
    m_Values.front() = WORD(value & 0xFF);
    return previous;
}

// Takes the stops of any gradient kind, so a linear descriptor can adopt those of a radial one.
// Both arrays are copied together to keep their lengths equal.
void VirUVTransGradient::Copy(const VirUVTrans& source)
{
    const auto* gradient = TransAs<VirUVTransGradient>(source);
    if (!gradient) return;
    m_Flag = gradient->m_Flag;
    m_Values = gradient->m_Values;
    m_Positions = gradient->m_Positions;
}

VirUVStops VirUVTransGradient::GreyStops() const
{
    // The order of the stops is kept while the scale is inverted: the default values 255 and 0
    // become black at 0 and white at 100.
    VirUVStops stops;
    for (WORD v : m_Values) stops.colours.push_back(GreyOf(v));
    stops.positions = m_Positions;
    return stops;
}

void VirUVTransGradient::RenderBase(Kernel::CBaseBitmap& target) const
{
    // Both of the first two positions are indexed below, so a shorter list is refused. The stop
    // values play no part in this ramp, whose colours are fixed.
    if (m_Positions.size() < 2) throw CInvalidArgException();
    VirUVStops stops;
    stops.colours = {0x000000, 0xFFFFFF};
    stops.positions = {m_Positions[0], m_Positions[1]};
    VirUVSpans::RenderLinearGradient(target, CPoint(0, 0), CPoint(target.Width(), 0), stops);
}

// This class has no control points, so the flags make no difference and the base ramp is drawn.
void VirUVTransGradient::Render(Kernel::CBaseBitmap& target, bool, bool, bool) const
{
    RenderBase(target);
}

// The one way in for a complete set of stops. Lists of unequal length are refused before any
// member changes, and values above 255 are limited, so 300 becomes 255. The members are assigned
// last, after the positions have been normalised.
void VirUVTransGradient::SetStops(std::vector<WORD> values, std::vector<WORD> positions)
{
    if (values.size() != positions.size()) throw CArchiveException(CArchiveException::genericException);
    for (WORD& v : values) v = std::min<WORD>(v, 255);
    VirUVStops normalised;
    // NormaliseStops works to one position per colour, so placeholder colours supply the count;
    // they are dropped afterwards.
    normalised.colours.resize(values.size());
    normalised.positions = std::move(positions);
    VirUVSpans::NormaliseStops(normalised);
    m_Values = std::move(values);
    m_Positions = std::move(normalised.positions);
}

// The record holds neither a count nor positions: the caller's position list decides how many
// bytes are read, and the archive must stand just after the control points.
void VirUVTransGradient::ReadOldByteStops(CArchive& ar, const std::vector<WORD>& positions)
{
    std::vector<WORD> values;
    for (size_t i = 0; i < positions.size(); ++i) {
        BYTE value = 0;
        ar >> value;
        values.push_back(value);
    }
    SetStops(std::move(values), positions);
}

void VirUVTransGradient::Serialize(CArchive& ar)
{
    VirUVTrans::Serialize(ar);
    if (ar.IsStoring()) {
        OCFF::Serialize(ar, m_Flag);
        VirUVArchive::SerializeWords(ar, m_Values);
        VirUVArchive::SerializeWords(ar, m_Positions);
        return;
    }
    // The old stops go before reading starts, so a read that throws does not leave them in place
    // as if they had been loaded.
    m_Values.clear();
    m_Positions.clear();
    if (m_Schema >= kTransStopArraysSince) {
        OCFF::Serialize(ar, m_Flag);
        // Reading into locals lets SetStops check and limit the file's values before they reach
        // the members.
        std::vector<WORD> values, positions;
        VirUVArchive::SerializeWords(ar, values);
        VirUVArchive::SerializeWords(ar, positions);
        SetStops(std::move(values), std::move(positions));
        return;
    }
    // The third value is read just to move the archive past it. Here the low byte is kept rather
    // than the value limited, so 300 becomes 44, and m_Flag keeps its present setting because
    // these records have none.
    int first = 0, second = 0, unused = 0;
    OCFF::Serialize(ar, first);
    OCFF::Serialize(ar, second);
    OCFF::Serialize(ar, unused);
    SetStops({WORD(first & 0xFF), WORD(second & 0xFF)}, {0, 100});
}

// --- Gradients with control points ---

VirUVTransShaped::VirUVTransShaped(int kind, VirUVShape shape, std::array<CPoint, 4> points)
    : VirUVTransGradient(kind), m_Points{shape, points}
{
}


// Stops may come from any gradient, but points only from exactly the same class, because their
// number and meaning differ between shapes. That equality test also makes the cast valid.
void VirUVTransShaped::Copy(const VirUVTrans& source)
{
    VirUVTransGradient::Copy(source);
    if (source.GetRuntimeClass() == GetRuntimeClass()) m_Points = static_cast<const VirUVTransShaped&>(source).m_Points;
}

void VirUVTransShaped::Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool) const
{
    if (useBase) {
        RenderBase(target);
        return;
    }
    // Unless the caller asks for the descriptor's own points, a version fitted to the target's
    // size is used; m_Points itself is not changed by drawing.
    const VirUVControlPoints points = ownPoints ? m_Points : m_Points.ForTarget(target.Width(), target.Height());
    RenderShapeGradient(target, points, GreyStops(), true);
}

void VirUVTransShaped::Serialize(CArchive& ar)
{
    // Stops come before points in the record; the patch kinds append their old bytes after both,
    // so this order is part of the format.
    VirUVTransGradient::Serialize(ar);
    m_Points.Serialize(ar);
}

VirUVTransLinear::VirUVTransLinear()
    : VirUVTransShaped(VirUVTransKind::Linear, VirUVShape::Linear, {CPoint(0, 0), CPoint(1000, 0)})
{
}

VirUVTransRadial::VirUVTransRadial()
    : VirUVTransShaped(VirUVTransKind::Radial, VirUVShape::Radial, {CPoint(0, 0), CPoint(1000, 0)})
{
}

VirUVTransEllipse::VirUVTransEllipse()
    : VirUVTransShaped(VirUVTransKind::Ellipse, VirUVShape::Ellipse, {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000)})
{
}

VirUVTransConical::VirUVTransConical()
    : VirUVTransShaped(VirUVTransKind::Conical, VirUVShape::Conical, {CPoint(0, 0), CPoint(1000, 0)})
{
}

VirUVTransSquare::VirUVTransSquare()
    : VirUVTransShaped(VirUVTransKind::Square, VirUVShape::Square, {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000)})
{
}

// --- Fractal ---

VirUVTransFractal::VirUVTransFractal()
    : VirUVTransShaped(VirUVTransKind::Fractal, VirUVShape::Fractal, {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000)})
{
}

// Does not go through the base Copy, so a gradient that is not a fractal changes nothing here, not
// even the stops.
void VirUVTransFractal::Copy(const VirUVTrans& source)
{
    const auto* fractal = TransAs<VirUVTransFractal>(source);
    if (!fractal) return;
    m_Points = fractal->m_Points;
    m_Mapping = fractal->m_Mapping;
    m_Seed = fractal->m_Seed;
    m_Roughness = fractal->m_Roughness;
    m_TileSize = fractal->m_TileSize;
}

void VirUVTransFractal::Render(Kernel::CBaseBitmap& target, bool useBase, bool ownPoints, bool reuse) const
{
    if (useBase) {
        RenderBase(target);
        return;
    }
    const VirUVControlPoints points = ownPoints ? m_Points : m_Points.ForTarget(target.Width(), target.Height());
    // The grey stops are not used; the texture settings decide the levels. This is the one kind
    // here that acts on the reuse flag, passing it on with its cache slot.
    RenderFractalGrey(FractalCache::Trans, target, {m_Seed, m_Roughness, m_TileSize, m_Mapping}, points, reuse);
}

void VirUVTransFractal::Serialize(CArchive& ar)
{
    VirUVTransShaped::Serialize(ar);
    OCFF::Serialize(ar, m_Mapping);
    // Records up to schema 10 hold the mapping alone, so seed, roughness and tile size keep the
    // values the object already has.
    if (ar.IsStoring() || m_Schema > 10) {
        OCFF::Serialize(ar, m_Seed);
        OCFF::Serialize(ar, m_Roughness);
        OCFF::Serialize(ar, m_TileSize);
    }
    // A seed of 0 is replaced by 1, and the tile size is brought into 1 to kMaxTileSize, whatever
    // the record held.
    if (m_Seed == 0) m_Seed = 1;
    m_TileSize = std::clamp(m_TileSize, 1, VirUVFillFractal::kMaxTileSize);
}

// --- Patches ---

VirUVTransFourColour::VirUVTransFourColour()
    : VirUVTransShaped(VirUVTransKind::FourColour, VirUVShape::FourColourGrid,
                       {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000), CPoint(1000, 1000)})
{
    // Replaces the two stops of the base constructor with one per corner. The values fall in steps
    // of 85, which render as 0x000000, 0x555555, 0xAAAAAA and 0xFFFFFF.
    SetStops({255, 170, 85, 0}, {0, 33, 67, 100});
}

void VirUVTransFourColour::GetCorners(CPoint& p0, CPoint& p1, CPoint& p2, CPoint& p3) const
{
    p0 = m_Points.p[0];
    p1 = m_Points.p[1];
    p2 = m_Points.p[2];
    p3 = m_Points.p[3];
}

void VirUVTransFourColour::SetCorners(CPoint p0, CPoint p1, CPoint p2, CPoint p3)
{
    m_Points.p = {p0, p1, p2, p3};
}

// Passes over the VirUVTransShaped version on purpose of reaching the assertion: three points
// cannot describe four corners, so callers use GetCorners and SetCorners.
void VirUVTransFourColour::GetPoints(CPoint& first, CPoint& second, CPoint& third) const
{
    VirUVTrans::GetPoints(first, second, third);
}

void VirUVTransFourColour::SetPoints(CPoint first, CPoint second, CPoint third)
{
    VirUVTrans::SetPoints(first, second, third);
}

void VirUVTransFourColour::Serialize(CArchive& ar)
{
    VirUVTransShaped::Serialize(ar);
    // Schema 12 meets both limits: such a record has the stop arrays and, after the points, these
    // bytes. The bytes are read last and replace the stops read earlier.
    if (ar.IsLoading() && m_Schema <= kTransByteStopsUntil) ReadOldByteStops(ar, {0, 33, 67, 100});
}

VirUVTransThreeColour::VirUVTransThreeColour()
    : VirUVTransShaped(VirUVTransKind::ThreeColour, VirUVShape::ThreeColour,
                       {CPoint(0, 0), CPoint(1000, 0), CPoint(0, 1000)})
{
    // Two stops of value 0 render white and the last, 255, renders black.
    SetStops({0, 0, 255}, {0, 50, 100});
}

void VirUVTransThreeColour::Serialize(CArchive& ar)
{
    VirUVTransShaped::Serialize(ar);
    // Three bytes follow the points here, one for each listed position.
    if (ar.IsLoading() && m_Schema <= kTransByteStopsUntil) ReadOldByteStops(ar, {0, 50, 100});
}

// --- Blend ---

void VirUVTransBlend::Transform(const VirUVAffine& map)
{
    // Either member may be null, since a null object can be stored and read back.
    for (VirUVTrans* member : {m_First.get(), m_Second.get()})
        if (member) member->Transform(map);
}

void VirUVTransBlend::Copy(const VirUVTrans& source)
{
    const auto* blend = TransAs<VirUVTransBlend>(source);
    if (!blend) return;
    // The members are cloned, so the two blends share no descriptor and changing one leaves the
    // other alone.
    m_First = CloneTransMember(blend->m_First.get());
    m_Second = CloneTransMember(blend->m_Second.get());
    m_Amount = blend->m_Amount;
}

void VirUVTransBlend::Serialize(CArchive& ar)
{
    VirUVTrans::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_First.get());
        ar.WriteObject(m_Second.get());
    } else {
        VirUVTrans* first = nullptr;
        VirUVTrans* second = nullptr;
        // The comma makes the read finish before its pointer is handed to reset, which takes
        // ownership. Each member reads a schema number of its own, independent of the blend's.
        m_First.reset((ar >> first, first));
        m_Second.reset((ar >> second, second));
    }
    OCFF::Serialize(ar, m_Amount);
}
