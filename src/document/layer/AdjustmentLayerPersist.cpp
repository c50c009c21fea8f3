// The adjustment layer's archive record and property list.
#include "src/document/layer/AdjustmentLayer.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/LegacyAdjustmentFilters.h"

namespace {
constexpr const char* kAdjustmentParams = "AdjustmentParams";

// Hue, saturation and lightness set to colourize become the colourize adjustment itself.
std::unique_ptr<CFilterParams> ColourizeFromHSL(std::unique_ptr<CFilterParams> params)
{
    const auto* hsl = dynamic_cast<const CHSLParams*>(params.get());
    if (!hsl || !hsl->m_colourize) return params;
    auto colourize = std::make_unique<ColourizeParams>();
    colourize->m_hue = hsl->m_colourizeHue;
    colourize->m_saturation = hsl->m_colourizeSaturation;
    colourize->m_lightness = hsl->m_colourizeLightness;
    return colourize;
}
} // namespace

void CAdjustmentLayer::Serialize(CArchive& ar)
{
    CLayer::Serialize(ar);
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        ar.WriteObject(m_params.get());
        return;
    }
    // Newer records may hold fields this program does not know.
    if (schema > kSchema) throw CArchiveException(CArchiveException::badSchema);
    if (schema < kSchema) {
        // Older records hold a legacy adjustment object: its equivalent parameters replace it.
        CAdjustmentFilter* read = nullptr;
        ar >> read;
        const std::unique_ptr<CAdjustmentFilter> legacy(read);
        m_params = legacy ? legacy->CreateParams() : nullptr;
        // The older object's values come from the file unchecked.
        if (m_params) m_params->KeepInRange();
        return;
    }
    m_params.reset(static_cast<CFilterParams*>(ar.ReadOwnedObject(RUNTIME_CLASS(CFilterParams))));
}

bool CAdjustmentLayer::GetProperties(IClassProperty& list) const
{
    if (!CLayer::GetProperties(list)) return false;
    if (m_params) return list.AddChild(kAdjustmentParams)->WriteObject(*m_params);
    if (list.WritesDefaults()) list.AddChild(kAdjustmentParams);
    return true;
}

bool CAdjustmentLayer::SetProperties(IClassProperty& list)
{
    if (!CLayer::SetProperties(list)) return false;
    m_params.reset();
    if (IClassProperty* child = list.GetChild(kAdjustmentParams))
        m_params = ColourizeFromHSL(child->ReadObjectOf<CFilterParams>());
    return true;
}
