#pragma once
// The rules of the studio's options list and of its image, view and single-image pages,
// without windows: which pages each layout mode shows, the label format entries, the grid
// spacing's range, the current page held inside the page count, and what the single-image
// layout page shows and enables.
#include "src/importexport/filenames/BatchConvertFileNameFormat.h"
#include "src/print/PrintLayoutDoc.h"

#include <vector>

enum class OptionPage {
    General, FreeLayout, ContactSheetLayout, SingleImageLayout, ImageOptions, ContactSheetImageOptions,
    ViewOptions, PrintMargins, Separations, Prepress
};

// The pages after "General" in the mode's order; the first of them starts expanded.
std::vector<OptionPage> OptionPagesForMode(unsigned mode);
const char* OptionPageCaption(OptionPage page);

// The label format entries (item data of the format combo).
enum LabelChoice { LabelCustom = 0, LabelDate = 1, LabelFilename = 2, LabelSequence = 3 };
// A format of one date, document-name or sequence token shows that entry; any other "Custom".
LabelChoice LabelChoiceOf(const CBatchConvertFileNameFormat& format);
// The format an entry puts into the layout: "Custom" the page's working copy.
CBatchConvertFileNameFormat LabelFormatFor(LabelChoice choice, const CBatchConvertFileNameFormat& working);

// The view's grid spacing, 1440ths of an inch, held to 14.4 .. 14400.
double ClampGridSpacing(double spacing);
// The current page moved onto the last page when it lies past it; true when it moved.
bool ClampCurrentPage(CPrintLayoutDoc& layout);

// The single image's size entries beside the presets (item data).
enum SingleImageSizeEntry { SizeCustom = -1, SizeFitPage = -2, SizeImagePrintSize = -3 };
// The entry shown: the placement's, or for a custom size the last preset equal to the cell, else "Custom".
int SingleImageSizeShown(const PrintLayoutSettings& layout, CSize cell);

// Which of the single-image layout page's controls are enabled.
struct SingleImageEnabling {
    bool position, size, centre, aspect, tiled, overlap;
};
SingleImageEnabling SingleImageEnablingFor(int placement, bool tiled, bool centre);
