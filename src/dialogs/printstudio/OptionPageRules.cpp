/*
 * Keeps the decisions behind the option pages apart from their widgets: which pages a mode has,
 * how a label format maps to a list entry and back, and which controls are enabled. The functions
 * hold no state and work from their arguments; ClampCurrentPage alone changes what it is given.
 */
#include "src/dialogs/printstudio/OptionPageRules.h"

#include "src/dialogs/printstudio/PageGeometryRules.h"

#include <algorithm>

// The order returned is fixed per mode. General is in none of the lists, and any other mode value
// gets the single-image pages.
std::vector<OptionPage> OptionPagesForMode(unsigned mode)
{
    using enum OptionPage;
    switch (mode) {
    case PrintLayoutSettings::PrintLayout:
        return {FreeLayout, ImageOptions, ViewOptions, PrintMargins, Separations, Prepress};
    case PrintLayoutSettings::ContactSheet:
        return {ContactSheetLayout, ContactSheetImageOptions, ViewOptions, Separations, Prepress};
    default: return {SingleImageLayout, ImageOptions, ViewOptions, Separations, Prepress};
    }
}

const char* OptionPageCaption(OptionPage page)
{
    using enum OptionPage;
    switch (page) {
    case General: return "General";
    case FreeLayout:
    case ContactSheetLayout:
    case SingleImageLayout: return "Layout";
    case ImageOptions:
    case ContactSheetImageOptions: return "Image Options";
    case ViewOptions: return "View Options";
    case PrintMargins: return "Print Margins";
    case Separations: return "Separations";
    default: return "Prepress";
    }
}

LabelChoice LabelChoiceOf(const CBatchConvertFileNameFormat& format)
{
    // Tested first so that GetAt(0) has a token to return. An empty format, or a date followed by
    // a sequence, counts as custom.
    if (format.GetCount() != 1) return LabelCustom;
    switch (format.GetAt(0).GetKind()) {
    case CToken::Date: return LabelDate;
    case CToken::DocumentName: return LabelFilename;
    case CToken::Sequence: return LabelSequence;
    default: return LabelCustom;
    }
}

CBatchConvertFileNameFormat LabelFormatFor(LabelChoice choice, const CBatchConvertFileNameFormat& working)
{
    CBatchConvertFileNameFormat format;
    switch (choice) {
    case LabelDate: format.InsertAt(0, std::make_unique<CDateToken>()); break;
    case LabelFilename: format.InsertAt(0, std::make_unique<CDocumentNameToken>()); break;
    case LabelSequence: format.InsertAt(0, std::make_unique<CSequenceToken>()); break;
    // Custom has no tokens of its own and takes a copy of the working format.
    default: format = working; break;
    }
    return format;
}

// Limits the spacing at both ends: 10 becomes 14.4 and 20000 becomes 14400.
double ClampGridSpacing(double spacing) { return std::clamp(spacing, 14.4, 14400.0); }

bool ClampCurrentPage(CPrintLayoutDoc& layout)
{
    // Pages count from 0; with no pages at all the last index is held at 0, not -1.
    const int last = std::max(0, layout.GetPageCount() - 1);
    if (layout.m_currentPage <= last) return false;
    layout.m_currentPage = last;
    return true;
}

// The cell size matters only when the placement is neither of the two named ones.
int SingleImageSizeShown(const PrintLayoutSettings& layout, CSize cell)
{
    switch (layout.m_placement) {
    case PrintLayoutSettings::FitPage: return SizeFitPage;
    case PrintLayoutSettings::ImagePrintSize: return SizeImagePrintSize;
    default: return MatchingPreset(cell, PresetSizeRounded);
    }
}

// The values fill the result by position, so their order must match its fields. A custom size that
// is centred but not tiled gives false, true, true, true, true, false; a fitted page gives false
// throughout.
SingleImageEnabling SingleImageEnablingFor(int placement, bool tiled, bool centre)
{
    const bool custom = placement == PrintLayoutSettings::CustomSize;
    return {!tiled && !centre && custom, custom, !tiled && custom, custom, custom,
            tiled && placement != PrintLayoutSettings::FitPage};
}
