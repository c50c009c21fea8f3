/*
 * Holds a working copy of the layout preferences, m_values, beside the copy taken at construction,
 * m_saved. Changes go into m_values and on to the views through ApplyToViews; Store writes the
 * whole of m_values to the preferences. Since edits are stored while the page is still open,
 * Cancel has to write m_saved back and redraw the views.
 */
#include "src/dialogs/preferences/LayoutPreferencesModel.h"

#include "src/util/units/UnitTable.h"

const std::vector<int>& CLayoutPreferencesModel::Units()
{
    static const std::vector<int> units{7, 1, 0, 3, 22};
    return units;
}

CLayoutPreferencesModel::CLayoutPreferencesModel(CPreferences& preferences, IPreferenceViews& views)
    : m_preferences(preferences), m_views(views)
{
    m_values.units = preferences.GetUnits();
    m_values.spacingX = preferences.GetSnapgridSpacingX();
    m_values.spacingY = preferences.GetSnapgridSpacingY();
    m_values.subdivisionsX = preferences.GetSnapgridSubdivisionsX();
    m_values.subdivisionsY = preferences.GetSnapgridSubdivisionsY();
    m_values.snapColour = preferences.GetSnapgridColour();
    m_values.pixelColour = preferences.GetPixelGridColour();
    m_values.pixelOpacity = preferences.GetPixelGridOpacity();
    m_saved = m_values;
}

// Compares names, not ids, so a unit missing from Units() still gets a row when its name is the
// beginning of a listed name.
int CLayoutPreferencesModel::GetUnitRow() const
{
    const std::string current = GetUnitName(m_values.units);
    for (int row = 0; row < int(Units().size()); ++row)
        if (GetUnitName(Units()[row]).starts_with(current)) return row;
    return -1;
}

// A row outside the list, such as a combo box's -1, changes nothing. Only the unit is replaced,
// the spacing numbers stay: 10 pixels become 10 of the new unit.
void CLayoutPreferencesModel::SetUnitRow(int row)
{
    if (row < 0 || row >= int(Units().size())) return;
    m_values.units = Units()[row];
    ApplyToViews();
}

std::string CLayoutPreferencesModel::GetUnitLabel() const { return GetUnitAbbreviation(m_values.units); }

void CLayoutPreferencesModel::SetSnapColour(COLORREF colour)
{
    m_values.snapColour = colour;
    ApplyToViews();
}

void CLayoutPreferencesModel::SetPixelColour(COLORREF colour)
{
    m_values.pixelColour = colour;
    ApplyToViews();
}

void CLayoutPreferencesModel::OnEditsChanged(const Values& values)
{
    // Replaces every value, unit and colours included, so callers start from GetValues() and
    // change what they have read.
    m_values = values;
    Store();
    ApplyToViews();
}

void CLayoutPreferencesModel::OnOK()
{
    Store();
    ApplyToViews();
}

void CLayoutPreferencesModel::OnCancel()
{
    m_values = m_saved;
    Store();
    ApplyToViews();
}

// Writes all eight values, so a unit or colour chosen earlier is stored along with the next edit.
void CLayoutPreferencesModel::Store() const
{
    m_preferences.SetUnits(m_values.units);
    m_preferences.SetSnapgridSpacingX(m_values.spacingX);
    m_preferences.SetSnapgridSpacingY(m_values.spacingY);
    m_preferences.SetSnapgridSubdivisionsX(m_values.subdivisionsX);
    m_preferences.SetSnapgridSubdivisionsY(m_values.subdivisionsY);
    m_preferences.SetSnapgridColour(m_values.snapColour);
    m_preferences.SetPixelGridColour(m_values.pixelColour);
    m_preferences.SetPixelGridOpacity(m_values.pixelOpacity);
}

void CLayoutPreferencesModel::ApplyToViews() const
{
    m_views.ApplyGrids(m_values.units, m_values.snapColour, m_values.pixelColour, m_values.pixelOpacity);
}
