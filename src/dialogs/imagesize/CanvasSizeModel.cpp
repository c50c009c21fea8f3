/*
 * Keeps the new canvas size in whole pixels and derives the shown numbers and labels from it.
 * ShownChanged is the way back from typed numbers to pixels; changes of unit or mode end in Show.
 */
#include "src/dialogs/imagesize/CanvasSizeModel.h"

#include "src/util/units/UnitTable.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string CanvasLabel(int pixels, int unit, double resolution)
{
    char text[64];
    if (unit == CanvasSizeModel::kPixels)
        std::snprintf(text, sizeof text, "%i ", pixels);
    else
        std::snprintf(text, sizeof text, "%.3f ", GetUnitFactor(unit) * pixels / resolution);
    return text + GetUnitName(unit);
}

} // namespace

void CanvasSizeModel::Start(CSize current, double dpi, int shownUnit, bool isRelative)
{
    currentWidth = current.cx;
    currentHeight = current.cy;
    newWidth = isRelative ? 0 : current.cx;
    newHeight = isRelative ? 0 : current.cy;
    resolution = dpi > 0 ? dpi : 96;
    relative = isRelative;
    // Both units are reset before SetUnit, so opening in percent labels the current size in
    // pixels.
    unit = kPixels;
    m_labelUnit = kPixels;
    SetUnit(shownUnit);
}

int CanvasSizeModel::ToPixels(double shown, int current) const
{
    if (unit == kPixels) return int(shown);
    if (unit == kPercent) return int(current * shown / 100);
    return int(shown * resolution / GetUnitFactor(unit));
}

void CanvasSizeModel::ShownChanged()
{
    newWidth = ToPixels(shownWidth, currentWidth);
    newHeight = ToPixels(shownHeight, currentHeight);
}

void CanvasSizeModel::SetUnit(int shownUnit)
{
    // The current size in percent would always read 100, so the labels keep the last unit that was
    // not percent.
    if (shownUnit != kPercent) m_labelUnit = shownUnit;
    else if (unit != kPercent) m_labelUnit = unit;
    unit = shownUnit;
    Show();
}

void CanvasSizeModel::Show()
{
    if (unit == kPixels) {
        shownWidth = newWidth;
        shownHeight = newHeight;
    } else if (unit == kPercent) {
        shownWidth = currentWidth ? int(newWidth * 100.0 / currentWidth) : 0;
        shownHeight = currentHeight ? int(newHeight * 100.0 / currentHeight) : 0;
    } else {
        shownWidth = GetUnitFactor(unit) * newWidth / resolution;
        shownHeight = GetUnitFactor(unit) * newHeight / resolution;
    }
    widthLabel = CanvasLabel(currentWidth, m_labelUnit, resolution);
    heightLabel = CanvasLabel(currentHeight, m_labelUnit, resolution);
}

void CanvasSizeModel::SetRelative(bool on)
{
    if (on == relative) return;
    relative = on;
    if (on) {
        // A smaller size cannot be kept as an added amount: 600 on a current 800 becomes 0, and
        // switching back gives 800.
        newWidth = std::max(0, newWidth - currentWidth);
        newHeight = std::max(0, newHeight - currentHeight);
    } else {
        newWidth += currentWidth;
        newHeight += currentHeight;
    }
    Show();
}
