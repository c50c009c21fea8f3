/*
 * Adds depth, scale and direction to the fill picker of FillPanel, whose chosen pattern serves as
 * the texture map. The effect needs a map, and the code follows from that: GetFilterParams gives
 * nothing without one, and SetEnabled keeps the panel off while there is neither a map nor a fill
 * in the library. SetFilterParams therefore settles the pattern before it sets the enabled state.
 */
#include "src/corvane/panels/PluginTexture.h"

#include "platform/raster/filters/EffectParams.h"

#include <algorithm>

namespace OndixCorvane {

namespace {
constexpr UINT kTextureName = 3082;
constexpr UINT kTextureTemplate = 4067;
constexpr std::string_view kTextureDirectionKey = "Direction";
} // namespace

PluginTexture::PluginTexture() : FillPanel(kTextureName, nullptr, int(kTextureTemplate))
{
    using OndixUiGdi::Fader;
    constexpr int plain = OndixUiGdi::FaderUnit::Plain;
    AddFader(std::make_unique<Fader>(plain, 1, 10, 1, kDepthSlider, kDepthBox, "Depth"));
    AddFader(std::make_unique<Fader>(plain, 50, 200, 100, kScaleSlider, kScaleBox, "Scale"));
}

PluginTexture::PluginTexture(const CTextureFilterParams& params) : PluginTexture() { SetFilterParams(params); }

// A request to enable is overridden when there is no map and the library is absent or empty; the
// host is then always updated, whatever the caller asked for.
void PluginTexture::SetEnabled(bool enabled, bool updateHost)
{
    const Fills* library = GetLibrary();
    if (!GetMap() && (!library || library->size() == 0))
        CvnPlugin::SetEnabled(false, true);
    else
        CvnPlugin::SetEnabled(enabled, updateHost);
}

std::unique_ptr<CFilterParams> PluginTexture::GetFilterParams(const O2DLtScale& scale) const
{
    const Kernel::CPtr<Kernel::CBaseBitmap> map = MapForEffect();
    // Callers must expect a null result here, which means there is no map to apply.
    if (!map) return nullptr;
    auto params = std::make_unique<CTextureFilterParams>();
    params->SetTextureMap(map);
    // Depth and scale are read for the given preview scale; the direction is passed on unchanged.
    params->m_depth = GetFader(kDepthSlider)->GetIntValue(scale);
    params->m_scale = GetFader(kScaleSlider)->GetIntValue(scale);
    params->m_direction = m_direction;
    return params;
}

bool PluginTexture::SetFilterParams(const CFilterParams& params)
{
    const auto* texture = dynamic_cast<const CTextureFilterParams*>(&params);
    if (!texture) return false;
    // A map of the parameters becomes the pattern; without one the library's first fill.
    TakeMapPicture(texture->GetTextureMap());
    // Only when there is still no fill does the library supply one, so a pattern taken from the
    // parameters is kept.
    if (!GetFill()) TakeFirstFillAndMap();
    GetFader(kDepthSlider)->SetValue(texture->m_depth);
    GetFader(kScaleSlider)->SetValue(texture->m_scale);
    m_direction = std::clamp(texture->m_direction, 0, kDirections - 1);
    // Must follow the choice of pattern, because SetEnabled looks for a map or a fill to decide
    // whether the panel may be on.
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginTexture::ResetParams() { SetFilterParams(CTextureFilterParams()); }

void PluginTexture::SetDirection(int direction)
{
    m_direction = std::clamp(direction, 0, kDirections - 1);
    OnSettingChanged();
}

bool PluginTexture::GetProperties(IClassProperty& list) const
{
    FillPanel::GetProperties(list);
    list.SetValue(kTextureDirectionKey, CVariant(m_direction));
    return true;
}

bool PluginTexture::SetProperties(IClassProperty& list)
{
    FillPanel::SetProperties(list);
    int direction = 0;
    // A stored direction is held to the valid entries. A missing one becomes 0 only if the list
    // resets missing values; otherwise the present direction stays.
    if (GetPropInt(list, kTextureDirectionKey, direction))
        m_direction = std::clamp(direction, 0, kDirections - 1);
    else if (list.ResetsMissing())
        m_direction = 0;
    return true;
}

} // namespace OndixCorvane
