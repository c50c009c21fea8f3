/*
 * Turns a source bitmap into the mask a brush paints with, and saves and loads that source.
 * Changes to the tip drop the cached m_Dab, and GetDabBitmap builds it again through BuildDab when
 * it is next wanted. m_DabSize follows the last dab built or source taken, so a caller that needs
 * the size of the current mask should fetch the mask first.
 */
#include "src/drawingengine/viruv/VirUVBitmapBrushTip.h"

#include "platform/afx/Archive.h"
#include "platform/kernel/ArchiveMaps.h"
#include "platform/raster/filters/Deformer.h"
#include "platform/raster/filters/PointEffects.h"
#include "platform/schema/OCFF.h"

#include <algorithm>
#include <numbers>

IMPLEMENT_SERIAL(VirUVBitmapBrushTip, VirUVBrushTip, 0)

namespace {
constexpr const char* kBitmapTipSource = "Bitmap";
} // namespace

VirUVBitmapBrushTip::VirUVBitmapBrushTip(LockedBitmap* source, int spacing) : VirUVBrushTip(spacing)
{
    m_Hardness = 100;
    m_Angle = 0;
    m_Roundness = 100;
    TakeSource(source);
    m_Diameter = m_DabSize.cx;
    // At angle 0 and roundness 100 the dab is the source itself, so a plain copy replaces the
    // transform.
    if (source) {
        m_Dab = new CMemoryBitmap;
        if (!m_Dab->CopyFrom(source)) m_Dab = nullptr;
    }
}

void VirUVBitmapBrushTip::TakeSource(LockedBitmap* source)
{
    m_Source = source;
    m_Dab = nullptr;
    m_DabSize = source ? CSize(source->Width(), source->Height()) : CSize(0, 0);
}

Kernel::CPtr<CMemoryBitmap> VirUVBitmapBrushTip::BuildDab() const
{
    if (!m_Source || !m_Source->HasPixels()) return nullptr;
    const int sw = m_Source->Width(), sh = m_Source->Height();
    const CRect sourceRect(0, 0, sw, sh);
    const double cx = sw / 2, cy = sh / 2;
    // The longer side sets the scale: a 200 by 100 source at diameter 50 is scaled by 0.25 to 50
    // by 25, and roundness 50 then halves the height. A diameter below 1 counts as 1.
    const double scale = double(std::max(m_Diameter, 1)) / double(std::max(sw, sh));
    // The steps apply in this order: the centre goes to the origin, then squeeze, turn and move
    // back. Squeezing before turning keeps the squeeze on the source's own vertical axis.
    O2DLtGeneral transform = O2DLtTranslate(-cx, -cy);
    transform += O2DLtScale(scale, scale * m_Roundness / 100.0);
    transform += O2DLtRotate(m_Angle * std::numbers::pi / 180.0);
    transform += O2DLtTranslate(cx, cy);

    Kernel::CPtr<CMemoryBitmap> dab(new CMemoryBitmap);
    CDeformer& deformer = CDeformer::Instance();
    deformer.PushTransform(O2DLtPlanar(transform));
    CRect image = transform.ApplyToMaxRect(sourceRect);
    image.NormalizeRect();
    bool made = false;
    if (image.IsRectEmpty()) made = dab->CreateBitmap(1, 1, 8, Kernel::ColourOrder::Grey, 0, true, 0);
    else made = deformer.Apply(dab.get(), m_Source.get(), sourceRect);
    // The deformer is a shared instance, so the pushed transform has to come off before the
    // failure return too.
    deformer.PopTransform();
    if (!made) return nullptr;
    if (m_SolidDab) CThresholdEffect(128).Do(dab.get());
    return dab;
}

Kernel::CPtr<CMemoryBitmap> VirUVBitmapBrushTip::GetDabBitmap(int)
{
    // A failed build leaves the cache empty and the size unchanged, and the next call tries again.
    if (!m_Dab) {
        m_Dab = BuildDab();
        if (m_Dab) m_DabSize = m_Dab->GetSize();
    }
    return m_Dab;
}

// Building at once lets GetSize report the new size as soon as SetDiameter or SetAngle returns.
// SetRoundness and SetSolidDab only drop the cache, so there the size follows at the next
// GetDabBitmap.
void VirUVBitmapBrushTip::Rebuild()
{
    m_Dab = nullptr;
    GetDabBitmap(8);
}

void VirUVBitmapBrushTip::SetDiameter(int diameter)
{
    if (diameter == m_Diameter) return;
    m_Diameter = diameter;
    Rebuild();
}

void VirUVBitmapBrushTip::SetAngle(int value)
{
    if (value == m_Angle) return;
    m_Angle = value;
    Rebuild();
}

void VirUVBitmapBrushTip::SetRoundness(int value)
{
    VirUVBrushTip::SetRoundness(value);
    m_Dab = nullptr;
}

void VirUVBitmapBrushTip::SetSolidDab(bool solid)
{
    if (solid == m_SolidDab) return;
    m_SolidDab = solid;
    m_Dab = nullptr;
}

void VirUVBitmapBrushTip::Copy(const VirUVBrushTip& other)
{
    VirUVBrushTip::Copy(other);
    const auto* tip = dynamic_cast<const VirUVBitmapBrushTip*>(&other);
    if (!tip) return;
    // The source is cloned, so the two tips do not share one bitmap.
    m_Source = tip->m_Source ? tip->m_Source->Clone() : nullptr;
    m_Dab = nullptr;
    m_DabSize = tip->m_DabSize;
}

void VirUVBitmapBrushTip::Serialize(CArchive& ar)
{
    Persist::CArchiveMapsScope maps(ar);
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    VirUVBrushTip::Serialize(ar);
    if (ar.IsStoring()) {
        ar.WriteObject(m_Source.get());
        return;
    }
    // The old size is read only to move past its bytes; TakeSource replaces it with the source's
    // size.
    if (schema < kSchema) OCFF::Serialize(ar, m_DabSize);
    LockedBitmap* source = nullptr;
    ar >> source;
    TakeSource(source);
    // The hardness is set again because the base class has just loaded its own fields.
    m_Hardness = 100;
}

bool VirUVBitmapBrushTip::GetProperties(IClassProperty& list) const
{
    if (!VirUVBrushTip::GetProperties(list)) return false;
    if (m_Source || list.WritesDefaults()) {
        IClassProperty* node = list.AddChild(kBitmapTipSource);
        if (m_Source) node->WriteObject(*m_Source);
    }
    return true;
}

bool VirUVBitmapBrushTip::SetProperties(IClassProperty& list)
{
    if (!VirUVBrushTip::SetProperties(list)) return false;
    if (IClassProperty* node = list.GetChild(kBitmapTipSource)) {
        IPropHandler* handler = nullptr;
        void* cookie = nullptr;
        if (node->ReadObject(handler, nullptr, cookie)) {
            // A loaded object of another type is handed back for disposal, and the present source
            // stays.
            if (auto* source = dynamic_cast<LockedBitmap*>(handler)) m_Source = source;
            else IClassProperty::DiscardObject(cookie, handler);
        }
    }
    // A source the tip already had is enough when the list brings none.
    if (!m_Source) return false;
    m_Hardness = 100;
    m_DabSize = m_Source->GetSize();
    return true;
}
