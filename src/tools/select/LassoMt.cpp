/*
 * Keeps the feather and anti-alias values shared by the lasso tools and carries them between the
 * bar, the presets, the stored settings and the polygon command. Loaded and preset values go
 * through the same setters, so the feather limits hold whatever the source. Subclasses gather the
 * points and pass them to SelectPolygon, which adds the values current at that moment.
 */
#include "src/tools/select/LassoMt.h"

#include "platform/ui/bars/XTPControl.h"
#include "platform/ui/view/DC.h"
#include "src/settings/SettingsStrings.h"
#include "src/tools/brush/BrushToolBar.h"
#include "src/tools/select/SelectControls.h"
#include "src/tools/select/SelectToolSettings.h"
#include "src/tools/select/SelectToolStrings.h"
#include "src/tools/select/SelectionToolCommands.h"

#include <algorithm>

namespace {
constexpr int kLassoBarControls[] = {0, int(ID_LABEL_FEATHER), int(ID_LASSO_FEATHER), int(ID_LASSO_ANTIALIAS)};
} // namespace

void CLassoMt::SetFeather(int feather) { m_feather = std::clamp(feather, 0, kMaxFeather); }

void CLassoMt::FillLassoPreset(CLassoToolPreset& preset) const
{
    // Held keys count here: with Alt down the preset gets 2, and applying it later makes subtract
    // the stored mode.
    preset.m_combineMode = static_cast<unsigned long>(GetCombineMode());
    preset.m_feather = m_feather;
    preset.m_antialias = m_antialias;
}

void CLassoMt::TakeLassoPreset(const CLassoToolPreset& preset)
{
    SetCombineMode(int(preset.m_combineMode));
    SetFeather(preset.m_feather);
    SetAntialias(preset.m_antialias != 0);
}

void CLassoMt::InitContextControl(XTPCreateControlRequest* request)
{
    CBaseMt::InitContextControl(request);
    // The base class goes first for each control; the texts below are for the anti-alias check box
    // alone, and a request without a control is left as it is.
    if (!request || !request->pControl || request->nID != int(ID_LASSO_ANTIALIAS)) return;
    request->pControl->SetTooltip(SelectToolStrings::Text(SelectToolStrings::AntialiasTip));
    request->pControl->SetDescription(SelectToolStrings::Text(SelectToolStrings::AntialiasDescription));
}

void CLassoMt::FillContextToolbar()
{
    AddCombineModeControls();
    AddBarControls(*this, kLassoBarControls);
}

void CLassoMt::AddCombineModeControls()
{
    for (UINT id : kLassoCombineButtons) AddContextControl(int(id));
}

void CLassoMt::LoadLassoValues(std::string_view section)
{
    // With nothing stored the feather is 0 and anti-aliasing is on. A stored 300 comes back as
    // 250, and -5 as 0.
    SetFeather(CSelectToolSettings::ReadInt(section, {SelectToolStrings::Module(), SelectToolStrings::FeatherValue}, 0));
    SetAntialias(CSelectToolSettings::ReadBool(section, {SettingsStrings::Module(), CSelectToolSettings::kIdsAntialiasedValue}, true));
}

void CLassoMt::SaveLassoValues(std::string_view section) const
{
    CSelectToolSettings::WriteInt(section, {SelectToolStrings::Module(), SelectToolStrings::FeatherValue}, m_feather);
    CSelectToolSettings::WriteBool(section, {SettingsStrings::Module(), CSelectToolSettings::kIdsAntialiasedValue}, GetAntialias());
}

void CLassoMt::SelectPolygon(const std::vector<CPoint>& points) const
{
    // The command maker can be unset, and then the points select nothing.
    if (const auto& make = GetSelectionToolCommands().polygon)
        RunSelectionToolCommand(make(points, DWORD(GetCombineMode()), GetAntialias(), m_feather));
}

bool CLassoMt::LassoCursor(Qt::CursorShape& cursor) const
{
    switch (GetMode()) {
    case kModeNone:
    case kModeShape: cursor = CombineCursor(Qt::CrossCursor); return true;
    // Over the selection a combine mode replaces the move arrows, matching BeginTracking, where a
    // press would then draw a shape rather than drag the outline.
    case kModeOverSelection:
    case kModeDragOutline: cursor = CombineCursor(Qt::SizeAllCursor); return true;
    default: return false;
    }
}
