/*
 * Turns the whole percents of the zoom interface into the base scroll view's fractions of 100, and
 * sets the paper resolution once, at construction.
 */
#include "src/corvane/workspace/O2DScrollView32.h"

#include <cmath>

namespace OndixCorvane {

namespace {

int Percent(const OCFraction& zoom) { return int(std::lround(zoom.ToDouble() * 100.0)); }

} // namespace

O2DScrollView32::O2DScrollView32(QWidget* parent) : CBaseScrollView(parent) { SetPhysicalResolution(kPaperUnitsPerInch); }

int O2DScrollView32::GetZoomPercent() const { return Percent(GetZoomX()); }

void O2DScrollView32::SetZoomRangePercent(int minimum, int maximum)
{
    // Kept here as well, because the percent getters answer from these copies.
    m_minZoom = minimum;
    m_maxZoom = maximum;
    SetZoomRange(minimum, maximum, 100);
}

void O2DScrollView32::HideScrollBars() { SetScrollBarModes(CScrollLayout::kNeverShown, CScrollLayout::kNeverShown); }

} // namespace OndixCorvane
