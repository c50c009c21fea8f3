/*
 * Turns a line, a depth map choice and two faders into CDepthOfFieldParams and back. The line is
 * kept as fractions of the original image, so it needs no conversion for a preview scale; pixels
 * appear only in talking to the session and in the text. ClickPathButton opens a path request with
 * the line in pixels, and the answer returns through CallbackPath, which divides by the image size
 * again, or through CallbackCancel.
 */
#include "src/corvane/panels/PluginDepthOfField.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/engine/Corvane.h"
#include "src/corvane/panels/ImagePlaces.h"
#include "src/corvane/panels/PanelTemplates.h"

#include <algorithm>
#include <cmath>

namespace OndixCorvane {

namespace {

constexpr UINT kDepthName = 3046;
constexpr const char* kStartKey = "GradientStart";
constexpr const char* kEndKey = "GradientEnd";
constexpr const char* kDepthMapKey = "DepthMap";

// Each point becomes a child node of its own with X and Y, the shape ReadPoint expects.
void WritePoint(IClassProperty& list, const char* key, const O2DDblPoint& point)
{
    IClassProperty& stored = *list.AddChild(key);
    stored.SetValue("X", CVariant(point.x));
    stored.SetValue("Y", CVariant(point.y));
}

// A stored point; missing, it becomes (0, 0) when the reader asks for defaults.
void ReadPoint(const IClassProperty& list, const char* key, O2DDblPoint& point)
{
    // Both coordinates are read into locals first, so a node with only one of them, or with an
    // infinite or NaN value, cannot change half of the point.
    double x = 0, y = 0;
    const IClassProperty* stored = list.GetChild(key);
    if (stored && GetPropDouble(*stored, "X", x) && GetPropDouble(*stored, "Y", y) && std::isfinite(x) && std::isfinite(y))
        point = O2DDblPoint(x, y);
    else if (list.ResetsMissing())
        point = O2DDblPoint(0, 0);
}

} // namespace

PluginDepthOfField::PluginDepthOfField() : CvnPlugin(kDepthName, nullptr, int(IDD_PANEL_DEPTH_OF_FIELD))
{
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Pixels, 0, 100, 12, kRadiusSlider, 1103, "Radius"));
    AddFader(std::make_unique<OndixUiGdi::Fader>(OndixUiGdi::FaderUnit::Plain, 0, 255, 58, kDistanceSlider, 1322, "FocalDistance"));
}

PluginDepthOfField::PluginDepthOfField(const CDepthOfFieldParams& params) : PluginDepthOfField() { SetFilterParams(params); }

// m_requesting is left out of the list and so starts false: the session was given the other panel
// as the receiver of its path. A new member that should survive Clone must be added here.
PluginDepthOfField::PluginDepthOfField(const PluginDepthOfField& other)
    : CvnPlugin(other), m_start(other.m_start), m_end(other.m_end), m_depthMap(other.m_depthMap)
{
}

std::unique_ptr<CFilterParams> PluginDepthOfField::GetFilterParams(const O2DLtScale& scale) const
{
    auto params = std::make_unique<CDepthOfFieldParams>();
    // The radius is a length in pixels and shrinks with the preview; the focal distance is a level
    // from 0 to 255 and is taken unscaled.
    params->m_radius = GetFader(kRadiusSlider)->GetIntValue(scale);
    params->m_distance = GetFader(kDistanceSlider)->GetIntValue();
    params->m_type = m_depthMap == 0 ? CDepthOfFieldParams::Linear : CDepthOfFieldParams::Radial;
    // The depth runs from the line's start (the centre) to its end (the axis).
    params->m_centreX = m_start.x;
    params->m_centreY = m_start.y;
    params->m_axisAX = m_end.x;
    params->m_axisAY = m_end.y;
    // Comes after the last field is set, so that it sees the complete set of values.
    params->KeepInRange();
    return params;
}

bool PluginDepthOfField::SetFilterParams(const CFilterParams& params)
{
    const auto* depth = dynamic_cast<const CDepthOfFieldParams*>(&params);
    if (!depth) return false;
    GetFader(kRadiusSlider)->SetValue(depth->m_radius);
    GetFader(kDistanceSlider)->SetValue(depth->m_distance);
    m_start = O2DDblPoint(depth->m_centreX, depth->m_centreY);
    m_end = O2DDblPoint(depth->m_axisAX, depth->m_axisAY);
    // A type other than Linear counts as radial, so the member stays 0 or 1.
    m_depthMap = depth->m_type == CDepthOfFieldParams::Linear ? 0 : 1;
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginDepthOfField::ResetParams() { SetFilterParams(CDepthOfFieldParams()); }

void PluginDepthOfField::SetDepthMap(int depthMap)
{
    // A choice past the end stops at the last map: 5 becomes 1.
    m_depthMap = std::clamp(depthMap, 0, kDepthMaps - 1);
    CvnPlugin::OnSettingChanged();
}

void PluginDepthOfField::ClickPathButton()
{
    m_requesting = !m_requesting;
    if (Corvane* session = GetCvn()) {
        // For an image of 400 by 300 pixels the initial line, (0.5, 0) to (0.5, 1), is handed over
        // as (200, 0) to (200, 300).
        const CSize size = OriginalImageSize(*this);
        if (m_requesting)
            session->StartPathRequest(O2DDblPoint(m_start.x * size.cx, m_start.y * size.cy), O2DDblPoint(m_end.x * size.cx, m_end.y * size.cy),
                                      this);
        else
            session->EndPathRequest();
    }
    TellWindow();
}

void PluginDepthOfField::CallbackPath(const O2DDblPoint& start, const O2DDblPoint& end)
{
    const CSize size = OriginalImageSize(*this);
    // With an empty size the divisions below would give infinite or NaN fractions, so the old line
    // stays.
    if (size.cx <= 0 || size.cy <= 0) return;
    m_start = O2DDblPoint(start.x / size.cx, start.y / size.cy);
    m_end = O2DDblPoint(end.x / size.cx, end.y / size.cy);
    TellWindow();
    // Reported once both points are stored, so that a reader reacting to the change gets the new
    // line.
    CvnPlugin::OnSettingChanged(kPathButton);
}

void PluginDepthOfField::CallbackCancel()
{
    m_requesting = false;
    TellWindow();
}

std::string PluginDepthOfField::GetGradientText() const
{
    const CSize size = OriginalImageSize(*this);
    // Rounds to the nearest whole pixel: 0.333 of a width of 400 is 133.2 and shows as 133.
    const auto at = [](double fraction, LONG length) { return std::to_string(std::lround(fraction * length)); };
    return at(m_start.x, size.cx) + "," + at(m_start.y, size.cy) + " -> " + at(m_end.x, size.cx) + "," + at(m_end.y, size.cy);
}

bool PluginDepthOfField::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    WritePoint(list, kStartKey, m_start);
    WritePoint(list, kEndKey, m_end);
    list.SetValue(kDepthMapKey, CVariant(m_depthMap));
    return true;
}

bool PluginDepthOfField::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    ReadPoint(list, kStartKey, m_start);
    ReadPoint(list, kEndKey, m_end);
    int depthMap = 0;
    if (GetPropInt(list, kDepthMapKey, depthMap))
        m_depthMap = std::clamp(depthMap, 0, kDepthMaps - 1);
    else if (list.ResetsMissing())
        m_depthMap = 0;
    // The members were set directly, so the window has to be told to show them.
    TellWindow();
    return true;
}

} // namespace OndixCorvane
