/*
 * Turns the flare's intensity, lens type and origin into filter parameters and back, and stores
 * them as properties. The origin is kept by the base class, the intensity by a fader and the lens
 * type here. The flare's scale is no setting: it is worked out from the original picture's size at
 * each request for parameters, so SetFilterParams does not read it back.
 */
#include "src/corvane/panels/PluginLensFlare.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/ImagePlaces.h"

#include <algorithm>

namespace OndixCorvane {

namespace {
constexpr UINT kLensFlareName = 3061;
constexpr UINT kLensFlareTemplate = 4046;
constexpr std::string_view kFlareLensTypeKey = "LensType";
// The picture size the flare's size is given for.
constexpr CSize kFlareReferenceSize(1600, 1200);
} // namespace

PluginLensFlare::PluginLensFlare() : OriginPickPanel(kLensFlareName, nullptr, int(kLensFlareTemplate))
{
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 0, 200, 76, kIntensitySlider, kIntensityBox, "Intensity"));
}

PluginLensFlare::PluginLensFlare(const CLensFlaresParams& params) : PluginLensFlare() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginLensFlare::GetFilterParams(const O2DLtScale& scale) const
{
    auto params = std::make_unique<CLensFlaresParams>();
    params->m_brightness = float(GetFader(kIntensitySlider)->GetValue()) / 100.0f;
    params->m_originX = GetOrigin().x;
    params->m_originY = GetOrigin().y;
    params->m_lensType = m_lensType;
    // The original's scale to the reference size (the smaller of its two ratios), at the
    // preview's scale.
    const CSize size = OriginalImageSize(*this);
    // An original of 3200 x 1800 gives 1800 / 1200 = 1.5 and 3200 / 1600 = 2, so 1.5 is used; a
    // preview at scale 0.25 then gets 0.375. The casts to double keep the ratios from being cut to
    // whole numbers.
    const double reference = std::min(double(size.cy) / kFlareReferenceSize.cy, double(size.cx) / kFlareReferenceSize.cx);
    params->m_scaleX = reference * scale.GetM11();
    params->m_scaleY = reference * scale.GetM22();
    return params;
}

bool PluginLensFlare::SetFilterParams(const CFilterParams& params)
{
    const auto* flare = dynamic_cast<const CLensFlaresParams*>(&params);
    if (!flare) return false;
    GetFader(kIntensitySlider)->SetValue(flare->m_brightness * 100.0);
    SetOrigin({flare->m_originX, flare->m_originY});
    m_lensType = flare->m_lensType;
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginLensFlare::ResetParams() { SetFilterParams(CLensFlaresParams()); }

void PluginLensFlare::ChooseLens(int lensType)
{
    // An index outside the list is ignored, with no change reported; SetProperties clamps instead.
    if (lensType < 0 || lensType >= kLensTypes) return;
    m_lensType = lensType;
    OnSettingChanged();
}

bool PluginLensFlare::GetProperties(IClassProperty& list) const
{
    OriginPickPanel::GetProperties(list);
    list.SetValue(kFlareLensTypeKey, CVariant(m_lensType));
    return true;
}

bool PluginLensFlare::SetProperties(IClassProperty& list)
{
    OriginPickPanel::SetProperties(list);
    int lensType = 0;
    // A stored 7 becomes 2. A missing key that is reset gives lens 0, while a newly made panel
    // starts with lens 1.
    if (GetPropInt(list, kFlareLensTypeKey, lensType))
        m_lensType = std::clamp(lensType, 0, kLensTypes - 1);
    else if (list.ResetsMissing())
        m_lensType = 0;
    return true;
}

} // namespace OndixCorvane
