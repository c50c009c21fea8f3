/*
 * Turns a blur fader, a colour and a rectangle held as fractions of the original image into
 * vignette parameters and back. Pick asks the host for a rectangle in pixels, CallbackRect divides
 * the answer by the image size, and the stored fractions then feed the parameters, the label and
 * the saved properties. A colour or rectangle set by the user ends in OnSettingChanged.
 */
#include "src/corvane/panels/PluginVignette.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/ImagePlaces.h"

namespace OndixCorvane {

namespace {
constexpr UINT kVignetteName = 3086;
constexpr UINT kVignetteTemplate = 4053;
constexpr std::string_view kVignetteRectKey = "Rect";
constexpr std::string_view kVignetteColourKey = "Colour";
} // namespace

PluginVignette::PluginVignette() : CvnPlugin(kVignetteName, nullptr, int(kVignetteTemplate))
{
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 0, 200, 23, kRadiusSlider, kRadiusBox, "Radius"));
}

PluginVignette::PluginVignette(const CVignetteParams& params) : PluginVignette() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginVignette::GetFilterParams(const O2DLtScale& scale) const
{
    auto params = std::make_unique<CVignetteParams>();
    params->m_left = m_rect.left;
    params->m_right = m_rect.right;
    params->m_top = m_rect.top;
    params->m_bottom = m_rect.bottom;
    params->m_colour = m_colour;
    // The blur is read at the preview scale; the rectangle needs no scaling, since fractions fit
    // any image size.
    params->m_blur = GetFader(kRadiusSlider)->GetIntValue(scale);
    return params;
}

bool PluginVignette::SetFilterParams(const CFilterParams& params)
{
    const auto* vignette = dynamic_cast<const CVignetteParams*>(&params);
    if (!vignette) return false;
    m_rect = {vignette->m_left, vignette->m_top, vignette->m_right, vignette->m_bottom};
    // Only the three 8-bit channels of the COLORREF are kept: 0xFF102030 is stored as 0x102030.
    m_colour = vignette->m_colour & 0xFFFFFF;
    GetFader(kRadiusSlider)->SetValue(vignette->m_blur);
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginVignette::ResetParams() { SetFilterParams(CVignetteParams()); }

void PluginVignette::SetColour(COLORREF colour)
{
    m_colour = colour & 0xFFFFFF;
    OnSettingChanged();
}

std::string PluginVignette::GetRectLabel() const { return RectLabel(m_rect, OriginalImageSize(*this)); }

void PluginVignette::Pick()
{
    // The button is a toggle: one click starts a request, the next withdraws it. The flag flips
    // even without a host, though nothing is asked then.
    m_picking = !m_picking;
    if (PluginHostLink* host = GetHost()) {
        if (!m_picking) {
            host->CancelRequest();
        } else {
            const CSize size = OriginalImageSize(*this);
            const double w = size.cx, h = size.cy;
            // The view starts from the current rectangle in pixels: 0.125 to 0.875 of an image 800
            // wide is 100 to 700.
            host->RequestRect(O2DDblRect(m_rect.left * w, m_rect.top * h, m_rect.right * w, m_rect.bottom * h));
        }
    }
    TellWindow();
}

void PluginVignette::CallbackRect(const O2DDblRect& rect)
{
    const CSize size = OriginalImageSize(*this);
    // Without an image size there is nothing to divide by, so the old rectangle stays.
    if (size.cx <= 0 || size.cy <= 0) return;
    const double w = size.cx, h = size.cy;
    m_rect = {rect.left / w, rect.top / h, rect.right / w, rect.bottom / h};
    TellWindow();
    OnSettingChanged();
}

void PluginVignette::CallbackCancel()
{
    // The rectangle keeps its last value, so no setting change is reported.
    m_picking = false;
    TellWindow();
}

bool PluginVignette::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    WriteRect(list, kVignetteRectKey, m_rect);
    // Masked to 24 bits, the colour fits an int and can be read back through GetPropInt unchanged.
    list.SetValue(kVignetteColourKey, CVariant(unsigned(m_colour)));
    return true;
}

bool PluginVignette::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    ReadRect(list, kVignetteRectKey, m_rect);
    int colour = 0;
    // A missing colour leaves the current one alone unless the list resets missing values.
    if (GetPropInt(list, kVignetteColourKey, colour))
        m_colour = COLORREF(colour) & 0xFFFFFF;
    else if (list.ResetsMissing())
        m_colour = 0;
    return true;
}

} // namespace OndixCorvane
