/*
 * Keeps one gradient of colour stops and hands it to the filter in the form the session's current
 * image needs: unchanged, as inks for CMYK, or cleared when there is no image. Changes from the
 * window, from parameters or from a stored list replace the pointer with another object instead of
 * editing the old one. m_gradient must not become null, because GetGradient, the copy constructor
 * and GetProperties dereference it without a check.
 */
#include "src/corvane/panels/PluginGradientMap.h"

#include "platform/raster/filters/AdjustmentParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/util/bitmap/LockedBitmap.h"

namespace OndixCorvane {

namespace {
constexpr UINT kGradientMapName = 3119;
constexpr UINT kGradientMapTemplate = 4050;
constexpr std::string_view kGradientFillKey = "Fill";
constexpr int kCmykSpace = 2; // the colour space of CMYK images

// The clone comes back as a more general type; the cast restores the type it was cloned from, and
// the CPtr holds the new object.
Kernel::CPtr<Kernel::CGradientSolid> Copy(const Kernel::CGradientSolid& gradient)
{
    return Kernel::CPtr<Kernel::CGradientSolid>(static_cast<Kernel::CGradientSolid*>(gradient.Clone()));
}
} // namespace

PluginGradientMap::PluginGradientMap()
    : CvnPlugin(kGradientMapName, nullptr, int(kGradientMapTemplate)), m_gradient(new Kernel::CGradientSolid)
{
}

// The colour space is set first, so the panel already has it when the parameters arrive.
PluginGradientMap::PluginGradientMap(const CGradientMapParams& params, int colourOrder) : PluginGradientMap()
{
    SetColourSpace(ColourSpaceFromColourOrder(colourOrder));
    SetFilterParams(params);
}

PluginGradientMap::PluginGradientMap(const PluginGradientMap& other) : CvnPlugin(other), m_gradient(Copy(*other.m_gradient)) {}

std::unique_ptr<CFilterParams> PluginGradientMap::GetFilterParams(const O2DLtScale&) const
{
    // Built for the session's current image: its colours for RGB and greyscale, inks for CMYK,
    // and no gradient without an image.
    auto params = std::make_unique<CGradientMapParams>();
    const Corvane* session = GetCvn();
    const LockedBitmap* image = session ? session->GetOriginalBitmap() : nullptr;
    // 0 stands for no image here, which covers both a missing session and a session without a
    // bitmap.
    const int colourSpace = image ? ColourSpaceFromColourOrder(image->GetColourOrder()) : 0;
    if (colourSpace == 0) {
        params->ClearGradient();
    } else if (colourSpace == kCmykSpace) {
        // The converted gradient and the m_inks flag go together: the flag marks the stops as inks
        // rather than image colours.
        params->SetGradient(CGradientMapParams::InkGradientOf(*m_gradient).get());
        params->m_inks = true;
    } else {
        params->SetGradient(m_gradient.get());
    }
    return params;
}

bool PluginGradientMap::SetFilterParams(const CFilterParams& params)
{
    const auto* map = dynamic_cast<const CGradientMapParams*>(&params);
    if (!map) return false;
    const auto* stops = dynamic_cast<const Kernel::CGradientSolid*>(&map->GetGradient());
    // A gradient of another kind is replaced by a fresh default one, which keeps the member
    // non-null.
    m_gradient = stops ? Copy(*stops) : Kernel::CPtr<Kernel::CGradientSolid>(new Kernel::CGradientSolid);
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginGradientMap::ResetParams() { SetFilterParams(CGradientMapParams()); }

void PluginGradientMap::SetGradient(const Kernel::CGradientSolid& gradient)
{
    // The clone is made before the old gradient is let go, so passing the panel's own
    // GetGradient() works too.
    m_gradient = Copy(gradient);
    OnSettingChanged();
}

bool PluginGradientMap::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    list.AddChild(kGradientFillKey)->WriteObject(*m_gradient);
    return true;
}

// A gradient that is read successfully passes from the unique_ptr to the CPtr through release(),
// so it has one owner at a time.
bool PluginGradientMap::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    // A fill of another kind, or none, leaves the panel's.
    if (IClassProperty* fill = list.GetChild(kGradientFillKey))
        if (std::unique_ptr<Kernel::CGradientSolid> read = fill->ReadObjectOf<Kernel::CGradientSolid>())
            m_gradient = Kernel::CPtr<Kernel::CGradientSolid>(read.release());
    return true;
}

} // namespace OndixCorvane
