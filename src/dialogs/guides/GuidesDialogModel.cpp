/*
 * Keeps working copies of a document's guides and edits them as rows of text. Positions stay in
 * document pixels throughout; ToUnit and FromUnit convert only at the edge, so changing the unit
 * or the orientation alters the rows shown and not the lists.
 */
#include "src/dialogs/guides/GuidesDialogModel.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/util/units/UnitTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

CGuidesDialogModel::CGuidesDialogModel(const CTavrinDoc& document, int preferenceUnit)
    : m_resolution(document.GetResolution()), m_canvasWidth(document.GetWidth()), m_canvasHeight(document.GetHeight()),
      m_vertical(document.GetGuides(true).Positions()), m_horizontal(document.GetGuides(false).Positions())
{
    SetUnit(preferenceUnit == kPercentOfCanvas ? kPercent : preferenceUnit);
}

const std::vector<int>& CGuidesDialogModel::OfferedUnits()
{
    static const std::vector<int> units{kPixels, kInches, kCentimetres, kPoints, kPercent};
    return units;
}

void CGuidesDialogModel::SetUnit(int unit)
{
    const auto& offered = OfferedUnits();
    m_unit = std::find(offered.begin(), offered.end(), unit) != offered.end() ? unit : kPixels;
}

double CGuidesDialogModel::CanvasExtent() const { return m_orientation == kVertical ? m_canvasWidth : m_canvasHeight; }

// Length units go through the resolution: at 100 pixels per inch, position 250 is 2.50 inches.
// Without a positive resolution they fall back to pixels.
double CGuidesDialogModel::ToUnit(double position) const
{
    // An empty canvas gives 0 instead of a division by zero.
    if (m_unit == kPercent) return CanvasExtent() > 0 ? position * 100 / CanvasExtent() : 0;
    if (m_unit == kPixels || m_resolution <= 0) return position;
    return position * GetUnitFactor(m_unit) / m_resolution;
}

double CGuidesDialogModel::FromUnit(double value) const
{
    if (m_unit == kPercent) return CanvasExtent() * value / 100;
    if (m_unit == kPixels || m_resolution <= 0) return value;
    return value * m_resolution / GetUnitFactor(m_unit);
}

std::string CGuidesDialogModel::RowText(double position) const
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", ToUnit(position));
    return text;
}

std::vector<std::string> CGuidesDialogModel::GetRows() const
{
    std::vector<std::string> rows;
    for (double position : Chosen()) rows.push_back(RowText(position));
    return rows;
}

bool CGuidesDialogModel::Add(double value)
{
    if (!std::isfinite(value)) return false;
    const double position = FromUnit(value);
    const std::vector<std::string> rows = GetRows();
    // Compares texts, not numbers, so a value that merely rounds to a listed row counts as a
    // duplicate: 50.501 pixels is refused beside 50.50.
    if (std::find(rows.begin(), rows.end(), RowText(position)) != rows.end()) return false;
    Chosen().push_back(position);
    return true;
}

int CGuidesDialogModel::Remove(int row)
{
    std::vector<double>& list = Chosen();
    if (row < 0 || row >= int(list.size())) return -1;
    list.erase(list.begin() + row);
    if (list.empty()) return -1;
    // After row 2 of three is erased, two are left and min(2, 1) selects row 1.
    return std::min(row, int(list.size()) - 1);
}
