/*
 * Holds the shear as a direction, a fill choice and a spline, and converts them to and from
 * CShearParams and stored properties. The interpolation has no member of its own: it is the
 * spline's m_linear flag, so replacing the spline also replaces the flag. Code that changes the
 * flag or the knots therefore sets the flag last and then calls UpdateFromKnots. The fill choice
 * is kept as a list entry, whose numbering differs from the parameters' modes.
 */
#include "src/corvane/panels/PluginShear.h"

#include "platform/raster/filters/EffectParams.h"
#include "src/corvane/panels/PanelTemplates.h"
#include "src/corvane/panels/SplineProperties.h"

#include <algorithm>

namespace OndixCorvane {

namespace {

constexpr UINT kShearName = 3077;
constexpr const char* kDirectionKey = "Direction";
constexpr const char* kInterpolationKey = "Interpolation";
constexpr const char* kUndefinedKey = "UndefinedAreas";
constexpr const char* kSplineKey = "Spline";
// The parameters' mode of the list's "Transparent" entry (index 2).
constexpr int kTransparentMode = 3;
constexpr int kMostKnots = 64;

// Entries 0 and 1 equal their modes, while entry 2 becomes mode 3.
int ModeOfEntry(int entry) { return entry == 2 ? kTransparentMode : entry; }
// The way back: mode 3 gives entry 2, and any other mode is held to 0 or 1, so mode 2 gives entry
// 1.
int EntryOfMode(int mode) { return mode == kTransparentMode ? 2 : std::clamp(mode, 0, 1); }

// A stored int held to 0..count-1; missing, 0 when the reader asks for defaults.
void ReadChoice(const IClassProperty& list, const char* key, int count, int& choice)
{
    // With a count of 2, a stored 5 is read as 1. A missing key leaves the choice alone unless the
    // list resets missing values.
    int stored = 0;
    if (GetPropInt(list, key, stored))
        choice = std::clamp(stored, 0, count - 1);
    else if (list.ResetsMissing())
        choice = 0;
}

} // namespace

PluginShear::PluginShear() : CvnPlugin(kShearName, nullptr, int(IDD_PANEL_SHEAR))
{
    // The starting values come from the parameter class, so a new panel begins with the effect's
    // own defaults.
    const CShearParams defaults;
    m_direction = defaults.m_direction;
    m_undefinedAreas = EntryOfMode(defaults.m_undefinedAreas);
    m_curve = defaults.m_curve;
}

PluginShear::PluginShear(const CShearParams& params) : PluginShear() { SetFilterParams(params); }

std::unique_ptr<CFilterParams> PluginShear::GetFilterParams(const O2DLtScale&) const
{
    auto params = std::make_unique<CShearParams>();
    params->m_direction = m_direction;
    params->m_undefinedAreas = ModeOfEntry(m_undefinedAreas);
    params->m_curve = m_curve;
    params->KeepInRange();
    return params;
}

bool PluginShear::SetFilterParams(const CFilterParams& params)
{
    const auto* shear = dynamic_cast<const CShearParams*>(&params);
    if (!shear) return false;
    m_direction = std::clamp(shear->m_direction, 0, kDirections - 1);
    m_undefinedAreas = EntryOfMode(shear->m_undefinedAreas);
    m_curve = shear->m_curve;
    SetEnabled(!params.IsMuted());
    TellWindow();
    return true;
}

void PluginShear::ResetParams() { SetFilterParams(CShearParams()); }

void PluginShear::SetDirection(int direction)
{
    m_direction = std::clamp(direction, 0, kDirections - 1);
    TellWindow();
    CvnPlugin::OnSettingChanged();
}

void PluginShear::SetInterpolation(int interpolation)
{
    // Any value other than 1 means cubic.
    m_curve.m_linear = interpolation == 1;
    m_curve.UpdateFromKnots();
    TellWindow();
    CvnPlugin::OnSettingChanged();
}

void PluginShear::SetUndefinedAreas(int undefinedAreas)
{
    m_undefinedAreas = std::clamp(undefinedAreas, 0, kUndefinedAreas - 1);
    CvnPlugin::OnSettingChanged();
}

void PluginShear::SetCurve(const Kernel::CSpline& curve)
{
    // Saved before the assignment overwrites it: the panel's interpolation stays in force,
    // whatever flag the incoming curve carries.
    const bool linear = m_curve.m_linear;
    m_curve = curve;
    m_curve.m_linear = linear;
    m_curve.UpdateFromKnots();
    CvnPlugin::OnSettingChanged();
}

bool PluginShear::GetProperties(IClassProperty& list) const
{
    CvnPlugin::GetProperties(list);
    list.SetValue(kDirectionKey, CVariant(m_direction));
    list.SetValue(kInterpolationKey, CVariant(GetInterpolation()));
    // Writes the list entry, not the parameters' mode, so transparent is stored as 2 and not 3.
    list.SetValue(kUndefinedKey, CVariant(m_undefinedAreas));
    WriteSplineKnots(*list.AddChild(kSplineKey), m_curve);
    return true;
}

bool PluginShear::SetProperties(IClassProperty& list)
{
    CvnPlugin::SetProperties(list);
    ReadChoice(list, kDirectionKey, kDirections, m_direction);
    // Starts from the present setting so that a missing key can keep it, and is taken before the
    // spline is read into m_curve.
    int interpolation = GetInterpolation();
    ReadChoice(list, kInterpolationKey, kInterpolations, interpolation);
    ReadChoice(list, kUndefinedKey, kUndefinedAreas, m_undefinedAreas);
    if (const IClassProperty* spline = list.GetChild(kSplineKey)) ReadSplineKnots(*spline, m_curve, kMostKnots);
    // Set after the knots have been read, so that the interpolation chosen above is the one used
    // to rebuild the curve.
    m_curve.m_linear = interpolation == 1;
    m_curve.UpdateFromKnots();
    TellWindow();
    return true;
}

} // namespace OndixCorvane
