/*
 * Creates the size list and the four length boxes of a picture's cell, and puts them into a form
 * as labelled rows.
 */
#include "src/dialogs/printstudio/PlacementEdits.h"

#include "src/dialogs/printstudio/StudioLengthEdit.h"
#include "src/tools/transform/CropSizes.h"

#include <QComboBox>
#include <QFormLayout>

#include <climits>

namespace {

constexpr double kStep = 180;

} // namespace

// Widths and heights start at 1, while left and top may be negative, so a cell can begin off the
// page.
PlacementEdits::PlacementEdits(const std::vector<std::pair<QString, int>>& firstEntries)
    : size(new QComboBox), width(new CStudioLengthEdit(1, INT_MAX, kStep)), height(new CStudioLengthEdit(1, INT_MAX, kStep)),
      left(new CStudioLengthEdit(INT_MIN, INT_MAX, kStep)), top(new CStudioLengthEdit(INT_MIN, INT_MAX, kStep))
{
    for (const auto& [text, data] : firstEntries) size->addItem(text, data);
    const std::vector<CropSize>& presets = CropPresetSizes();
    // The preset's index as item data matches what MatchingPreset returns, with its -1 falling on
    // "Custom".
    for (size_t i = 0; i < presets.size(); ++i) size->addItem(QString::fromStdString(CropSizeText(presets[i])), int(i));
    size->addItem("Custom", -1);
}

void PlacementEdits::AddRows(QFormLayout& form) const
{
    form.addRow("Size:", size);
    form.addRow("&Width:", width);
    form.addRow("&Height:", height);
    form.addRow("&Left:", left);
    form.addRow("&Top:", top);
}
