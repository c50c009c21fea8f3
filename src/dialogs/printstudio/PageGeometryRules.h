#pragma once
// The rules of the studio's geometry pages, without windows: margins balanced or edited, the
// contact-sheet grid fitted to the content rectangle (page less margins), and the size and
// place of a free picture's cell. Lengths are 1440ths of an inch.
#include "src/print/PrintLayoutDoc.h"

struct CropSize;

// Margins as the pages' edits hold them (1440ths of an inch, not yet rounded).
struct MarginValues {
    double left = 0, top = 0, right = 0, bottom = 0;
};
enum class MarginSide { Left, Top, Right, Bottom };

MarginValues MarginsOf(const CRect& margins);
// The value of the side; and setting it.
double& MarginOf(MarginValues& margins, MarginSide side);

// "Print Margins": the edited side takes the value, and with balanced margins its opposite too.
void EditBalancedMargin(MarginValues& margins, MarginSide side, double value, bool balanced);
// Each pair takes the larger ("Print Margins") or the smaller (contact sheet) of its two.
MarginValues BalanceToLarger(MarginValues margins);
MarginValues BalanceToSmaller(MarginValues margins);
// Each margin rounded to the nearest 1440th, halves away from zero.
CRect RoundedMargins(const MarginValues& margins);

// The contact sheet's grid: the rules run on the layout's settings and the page size.
namespace ContactSheetGrid {

// Cells of at least this size (an eighth of an inch); each column and row keeps at least
// half an inch of the page between the margins.
constexpr int kMinimumCell = 180;
constexpr int kMinimumTrack = 720;

// New counts: the gaps share what the cells leave, or the cells shrink to fit without gaps.
void SetCounts(PrintLayoutSettings& layout, CSize page, int rows, int columns);
// New cell size (raised to the minimum): the gaps take what is left, or the cells shrink to fit.
void SetCellSize(PrintLayoutSettings& layout, CSize page, int width, int height);
// New gaps: the cells take what is left, down to the minimum cell, where the gaps give way.
void SetGaps(PrintLayoutSettings& layout, CSize page, double gapX, double gapY);
// A margin edited: held so the grid keeps half an inch per column and row (with balanced
// margins the opposite side follows), stored truncated, and the grid refitted.
void EditMargin(PrintLayoutSettings& layout, CSize page, MarginValues margins, MarginSide side, bool balanced);
// The margins stored truncated and the grid refitted to the content rectangle.
void ApplyMargins(PrintLayoutSettings& layout, CSize page, const MarginValues& margins);

} // namespace ContactSheetGrid

// A preset print size in 1440ths of an inch: truncated (a free picture's size list) or
// rounded (the single image's).
CSize PresetSizeTruncated(const CropSize& preset);
CSize PresetSizeRounded(const CropSize& preset);
// The last preset of the crop tool whose size in 1440ths (as the converter gives it) equals
// the size; -1 ("Custom") when none does.
int MatchingPreset(CSize size, CSize (*convert)(const CropSize&));

// A free picture's cell.
namespace FreeCell {

// The rectangle of the size centred on the current one, truncated.
CRect CentredOn(const CRect& current, double width, double height);
// A new cell of the size centred on the page (integer halves).
CRect Added(CSize page, int width, int height);
// The cell (the frame) scaled about its centre on the page; the image keeps its scale.
void ScaleAboutCentre(CLayoutPicture& picture, double sx, double sy);

} // namespace FreeCell
