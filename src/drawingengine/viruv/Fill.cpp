/*
 * Copies, stores and exchanges the properties of the fill descriptors, and hands painting to the
 * global RenderFill. Each class handles its own members and calls its base for the rest, so the
 * order of calls in a Serialize method is the stored format. Copy accepts a fill of another class
 * and takes only what the two share; Clone relies on it to fill the object it has just created.
 */
#include "src/drawingengine/viruv/Fill.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/schema/OCFF.h"
#include "src/drawingengine/viruv/DynamicClone.h"
#include "src/drawingengine/viruv/FillRasterisers.h"

IMPLEMENT_SERIAL(CFill, CObject, 10)
IMPLEMENT_SERIAL(CSolidFill, CFill, 10)
IMPLEMENT_DYNAMIC(CGradientFill, CFill)
IMPLEMENT_DYNAMIC(CAxisGradientFill, CGradientFill)
IMPLEMENT_SERIAL(CLinearFill, CAxisGradientFill, 10)
IMPLEMENT_SERIAL(CRadialFill, CAxisGradientFill, 10)
IMPLEMENT_SERIAL(CConicalFill, CAxisGradientFill, 10)
IMPLEMENT_SERIAL(CSquareFill, CAxisGradientFill, 10)

namespace {
constexpr int kFillSchema = 10;
constexpr int kGradientFillSchema = 11;
} // namespace

CFill* CFill::Clone() const
{
    return CloneByRuntimeClass(*this);
}

void CFill::Serialize(CArchive& ar)
{
    int schema = kFillSchema;
    OCFF::SerializeSchema(ar, schema);
}

void CFill::RenderFill(Kernel::CBaseBitmap& bitmap, const CRect& rect, const O2DLtBase& transform) const
{
    ::RenderFill(bitmap, *this, rect, transform);
}

// --- Solid ---

void CSolidFill::Copy(const CFill& other)
{
    CFill::Copy(other);
    if (const auto* solid = dynamic_cast<const CSolidFill*>(&other)) {
        m_Colour = solid->m_Colour;
        m_Alpha = solid->m_Alpha;
    }
}

void CSolidFill::Serialize(CArchive& ar)
{
    int schema = kFillSchema;
    OCFF::SerializeSchema(ar, schema);
    CFill::Serialize(ar);
    // The local serves both directions: it carries the colour out when storing and brings the read
    // value back when loading.
    unsigned long colour = m_Colour;
    OCFF::Serialize(ar, colour);
    m_Colour = DWORD(colour);
}

bool CSolidFill::GetProperties(IClassProperty& list) const
{
    list.SetValue("Colour", CVariant(unsigned(m_Colour)));
    return true;
}

bool CSolidFill::SetProperties(IClassProperty& list)
{
    const CVariant* value = list.FindValue("Colour");
    // A value that is present but not an unsigned integer leaves the colour alone; a missing one
    // resets it to 0 only when the list asks for that.
    if (value && value->AsUInt()) m_Colour = *value->AsUInt();
    else if (!value && list.ResetsMissing()) m_Colour = 0;
    return true;
}

// --- Gradient ---

void CGradientFill::SetGradient(const Kernel::CGradient* gradient)
{
    m_Gradient = gradient ? gradient->Clone() : nullptr;
}

void CGradientFill::Copy(const CFill& other)
{
    CFill::Copy(other);
    if (const auto* gradient = dynamic_cast<const CGradientFill*>(&other)) {
        // A source without a gradient does not clear the one held here, though both flags are
        // still taken.
        if (gradient->m_Gradient) SetGradient(gradient->m_Gradient.get());
        m_Reverse = gradient->m_Reverse;
        m_TransparencyEnabled = gradient->m_TransparencyEnabled;
    }
}

void CGradientFill::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    int schema = kGradientFillSchema;
    OCFF::SerializeSchema(ar, schema);
    CFill::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_Gradient.get());
    } else {
        Kernel::CGradient* gradient = nullptr;
        ar >> gradient;
        m_Gradient = gradient;
    }
    // Data of schema 10 ends at the gradient, so on loading it the flags keep their present
    // values; in a newly made fill transparency is then enabled.
    if (schema > 10) {
        OCFF::Serialize(ar, m_Reverse);
        OCFF::Serialize(ar, m_TransparencyEnabled);
    }
}

bool CGradientFill::GetProperties(IClassProperty& list) const
{
    // When the list writes defaults the node is added even without a gradient, and then stays
    // without an object.
    if (m_Gradient || list.WritesDefaults()) {
        IClassProperty* node = list.AddChild("Gradient");
        if (m_Gradient) node->WriteObject(*m_Gradient);
    }
    list.SetValue("Reverse", CVariant(int(m_Reverse)));
    list.SetValue("TransparencyEnabled", CVariant(int(m_TransparencyEnabled)));
    return true;
}

bool CGradientFill::SetProperties(IClassProperty& list)
{
    if (IClassProperty* node = list.GetChild("Gradient")) {
        IPropHandler* handler = nullptr;
        void* cookie = nullptr;
        if (node->ReadObject(handler, nullptr, cookie)) {
            // The object read may be of another class; it is then given back with its cookie,
            // since nothing here keeps it, and the present gradient remains.
            if (auto* gradient = dynamic_cast<Kernel::CGradient*>(handler)) m_Gradient = gradient;
            else IClassProperty::DiscardObject(cookie, handler);
        }
    }
    ReadPropOrDefault(list, "Reverse", m_Reverse, false, GetPropBool);
    ReadPropOrDefault(list, "TransparencyEnabled", m_TransparencyEnabled, false, GetPropBool);
    return true;
}

// --- Axis gradients ---

void CAxisGradientFill::Transform(const O2DLtBase& transform)
{
    transform.ApplyTo(m_Start);
    transform.ApplyTo(m_End);
}

void CAxisGradientFill::Copy(const CFill& other)
{
    CGradientFill::Copy(other);
    // The points pass only between fills of exactly the same class, which also makes the
    // static_cast valid. A linear fill copied into a radial one hands over its gradient and flags
    // but leaves the radial fill's points as they were.
    if (other.GetRuntimeClass() == GetRuntimeClass()) {
        const auto& axis = static_cast<const CAxisGradientFill&>(other);
        m_Start = axis.m_Start;
        m_End = axis.m_End;
    }
}

void CAxisGradientFill::Serialize(CArchive& ar)
{
    int schema = kFillSchema;
    OCFF::SerializeSchema(ar, schema);
    // The base data sits between this class's schema and its points, so a linear fill is laid out
    // as schema 10, schema 11, schema 10, gradient, two flags, start, end. Changing the order
    // makes stored fills unreadable.
    CGradientFill::Serialize(ar);
    OCFF::Serialize(ar, m_Start);
    OCFF::Serialize(ar, m_End);
}

bool CAxisGradientFill::GetProperties(IClassProperty& list) const
{
    CGradientFill::GetProperties(list);
    list.SetValue("Start", CVariant(m_Start));
    list.SetValue("End", CVariant(m_End));
    return true;
}

bool CAxisGradientFill::SetProperties(IClassProperty& list)
{
    CGradientFill::SetProperties(list);
    ReadPropOrDefault(list, "Start", m_Start, CPoint(0, 0), GetPropPoint);
    ReadPropOrDefault(list, "End", m_End, CPoint(0, 0), GetPropPoint);
    return true;
}
