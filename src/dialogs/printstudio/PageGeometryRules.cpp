/*
 * Computes margins, contact-sheet grids and free-picture cells without touching any window. Grid
 * edits work one direction at a time: a setter stores counts or margins in the layout, Across and
 * Down wrap its fields in a Track, and a Fit function writes cell and gap back through the
 * references. Counts and margins must be stored first, because a Track copies the count and
 * content length when it is made. A margin edit passes HoldMargin, then refits through
 * ApplyMargins.
 */
#include "src/dialogs/printstudio/PageGeometryRules.h"

#include "src/print/LayoutGeometry.h"
#include "src/tools/transform/CropSizes.h"
#include "src/util/units/UnitTable.h"

#include <algorithm>
#include <cmath>

MarginValues MarginsOf(const CRect& m)
{
    return {double(m.left), double(m.top), double(m.right), double(m.bottom)};
}

// The result refers into margins itself, so assigning to it changes that side.
double& MarginOf(MarginValues& margins, MarginSide side)
{
    switch (side) {
    case MarginSide::Left: return margins.left;
    case MarginSide::Top: return margins.top;
    case MarginSide::Right: return margins.right;
    default: return margins.bottom;
    }
}

namespace {

MarginSide Opposite(MarginSide side)
{
    switch (side) {
    case MarginSide::Left: return MarginSide::Right;
    case MarginSide::Right: return MarginSide::Left;
    case MarginSide::Top: return MarginSide::Bottom;
    default: return MarginSide::Top;
    }
}

bool Horizontal(MarginSide side) { return side == MarginSide::Left || side == MarginSide::Right; }

} // namespace

void EditBalancedMargin(MarginValues& margins, MarginSide side, double value, bool balanced)
{
    MarginOf(margins, side) = value;
    if (balanced) MarginOf(margins, Opposite(side)) = value;
}

MarginValues BalanceToLarger(MarginValues m)
{
    m.left = m.right = std::max(m.left, m.right);
    m.top = m.bottom = std::max(m.top, m.bottom);
    return m;
}

MarginValues BalanceToSmaller(MarginValues m)
{
    m.left = m.right = std::min(m.left, m.right);
    m.top = m.bottom = std::min(m.top, m.bottom);
    return m;
}

CRect RoundedMargins(const MarginValues& m)
{
    using LayoutGeometry::RoundToLong;
    return CRect(RoundToLong(m.left), RoundToLong(m.top), RoundToLong(m.right), RoundToLong(m.bottom));
}

namespace ContactSheetGrid {
namespace {

// One direction of the grid: the count, the cell length, the gap and the content length.
struct Track {
    int count;
    int& cell;
    double& gap;
    int content;
};

Track Across(PrintLayoutSettings& layout, CSize page)
{
    return {layout.m_columns, layout.m_cellWidth, layout.m_gapX, int(page.cx - layout.m_margins.left - layout.m_margins.right)};
}

Track Down(PrintLayoutSettings& layout, CSize page)
{
    return {layout.m_rows, layout.m_cellHeight, layout.m_gapY, int(page.cy - layout.m_margins.top - layout.m_margins.bottom)};
}

// With a content of 10000, three cells of 3000 leave 1000 for two gaps of 500. Four would need
// 12000, so the gap becomes 0 and the cell 2500. A single track has no gap to share and stays as
// it was.
void FitCounts(Track t)
{
    if (t.count <= 1) return;
    if (t.count * t.cell <= t.content) {
        t.gap = double(t.content - t.count * t.cell) / (t.count - 1);
    } else {
        t.gap = 0;
        t.cell = t.content / t.count;
    }
}

// Cells that overflow shrink to an equal share of the content, which also limits a single cell to
// the content length. A single cell that fits leaves the stored gap alone.
void FitCell(Track t, int length)
{
    t.cell = std::max(length, kMinimumCell);
    if (t.content < t.count * t.cell) {
        t.gap = 0;
        t.cell = t.content / t.count;
    } else if (t.count > 1) {
        t.gap = double(t.content - t.count * t.cell) / (t.count - 1);
    }
}

// With a content of 10000 and three tracks, a gap of 500 gives cells of 3000. A gap of 4800 would
// leave 133, so the cell becomes 180 and the gap (10000 - 540) / 2 = 4730, divided in whole units.
void FitGap(Track t, double gap)
{
    t.gap = gap;
    if (t.count <= 1) return;
    t.cell = int(LayoutGeometry::RoundToLong((t.content - (t.count - 1) * gap) / t.count));
    if (t.cell < kMinimumCell) {
        t.cell = kMinimumCell;
        t.gap = (t.content - t.count * kMinimumCell) / (t.count - 1);
    }
}

// Cells keep their size while they fit, and the gaps absorb the change. A single cell can only
// shrink here: narrower margins do not grow it back.
void FitMargins(Track t)
{
    if (t.count > 1) {
        if (t.count * t.cell < t.content) {
            t.gap = double(t.content - t.count * t.cell) / (t.count - 1);
        } else {
            t.gap = 0;
            t.cell = t.content / t.count;
        }
    } else {
        t.cell = std::min(t.cell, t.content);
    }
}

// Holds the edited margin (near) and its opposite (far) so that count tracks of half an inch
// stay between them on a page of the length.
void HoldMargin(double& near, double& far, double length, int count, bool balanced, bool nearIsStart)
{
    const double tracks = double(count) * kMinimumTrack;
    if (balanced) {
        // On a length of 12240 with three tracks (2160), a balanced margin of 6000 would leave
        // 240, so both sides become (12240 - 2160) / 2 = 5040.
        if (tracks > (length - near) - near) near = std::trunc((length - tracks) / 2);
        far = near;
    } else if (nearIsStart) {
        // With the same numbers, an edited 9500 against an opposite 1000 pushes the opposite down
        // to 580. An edited 11000 does not fit even against 0, so it stops at 10080.
        if (near >= (length - far) - tracks) {
            if (length > tracks + near) {
                far = length - (tracks + near);
            } else {
                far = 0;
                near = length - tracks;
            }
        }
    } else {
        const double room = (length - near) - tracks;
        if (far >= room) {
            if (room < 1) {
                far = 0;
                near = length - tracks;
            } else {
                far = room;
            }
        }
    }
}

} // namespace

void SetCounts(PrintLayoutSettings& layout, CSize page, int rows, int columns)
{
    layout.m_rows = rows;
    layout.m_columns = columns;
    FitCounts(Across(layout, page));
    FitCounts(Down(layout, page));
}

void SetCellSize(PrintLayoutSettings& layout, CSize page, int width, int height)
{
    FitCell(Across(layout, page), width);
    FitCell(Down(layout, page), height);
}

void SetGaps(PrintLayoutSettings& layout, CSize page, double gapX, double gapY)
{
    FitGap(Across(layout, page), gapX);
    FitGap(Down(layout, page), gapY);
}

void ApplyMargins(PrintLayoutSettings& layout, CSize page, const MarginValues& m)
{
    // Truncating margins that are not negative can only widen the content, so the room HoldMargin
    // secured is kept.
    layout.m_margins = CRect(LONG(m.left), LONG(m.top), LONG(m.right), LONG(m.bottom));
    FitMargins(Across(layout, page));
    FitMargins(Down(layout, page));
}

// The margins arrive as a copy, and both references point into it, so HoldMargin's corrections
// reach ApplyMargins directly.
void EditMargin(PrintLayoutSettings& layout, CSize page, MarginValues m, MarginSide side, bool balanced)
{
    double& edited = MarginOf(m, side);
    edited = std::max(edited, 0.0);
    const bool across = Horizontal(side);
    const bool start = side == MarginSide::Left || side == MarginSide::Top;
    double& opposite = MarginOf(m, Opposite(side));
    HoldMargin(edited, opposite, across ? page.cx : page.cy, across ? layout.m_columns : layout.m_rows, balanced, start);
    ApplyMargins(layout, page, m);
}

} // namespace ContactSheetGrid

CSize PresetSizeTruncated(const CropSize& preset)
{
    const double factor = GetUnitFactor(preset.unit);
    return CSize(LONG(preset.width * 1440 / factor), LONG(preset.height * 1440 / factor));
}

// With a factor of 2.54, a width of 15 comes to 8503.94: 8504 here, 8503 in PresetSizeTruncated.
CSize PresetSizeRounded(const CropSize& preset)
{
    const double factor = GetUnitFactor(preset.unit);
    return CSize(LayoutGeometry::RoundToLong(preset.width * 1440 / factor),
                 LayoutGeometry::RoundToLong(preset.height * 1440 / factor));
}

// The comparison is exact, so convert must be the function that produced the size; a size rounded
// to 8504 does not match a preset truncated to 8503.
int MatchingPreset(CSize size, CSize (*convert)(const CropSize&))
{
    const std::vector<CropSize>& presets = CropPresetSizes();
    for (int i = int(presets.size()) - 1; i >= 0; --i)
        if (convert(presets[size_t(i)]) == size) return i;
    return -1;
}

namespace FreeCell {

// A cell from 1000 to 2000 widened to 1500 runs from 750 to 2250. The far edges are added to the
// truncated near ones, so a whole-number size is kept exactly.
CRect CentredOn(const CRect& current, double width, double height)
{
    const LONG left = LONG(current.left - (width - current.Width()) * 0.5);
    const LONG top = LONG(current.top - (height - current.Height()) * 0.5);
    return CRect(left, top, LONG(left + width), LONG(top + height));
}

CRect Added(CSize page, int width, int height)
{
    const LONG left = (page.cx - width) / 2, top = (page.cy - height) / 2;
    return CRect(left, top, left + width, top + height);
}

// The frame is mapped to the page, scaled there about its centre, and brought back through the
// inverse of the unscaled transform. Only the frame is set, so the image's own transform stays.
// Without an inverse nothing changes.
void ScaleAboutCentre(CLayoutPicture& picture, double sx, double sy)
{
    const CPoint centre = LayoutGeometry::Centre(picture.GetPageFrame());
    O2DLtGeneral toPage = picture.GetTransform();
    O2DLtGeneral scaled = toPage;
    scaled += O2DLtTranslate(-centre.x, -centre.y);
    scaled += O2DLtScale(sx, sy);
    scaled += O2DLtTranslate(centre.x, centre.y);
    O2DLtBase back;
    if (!toPage.GetInverse(back)) return;
    picture.SetFrame(LayoutGeometry::MapRect(back, LayoutGeometry::MapRect(scaled, picture.GetFrame(false))));
}

} // namespace FreeCell
