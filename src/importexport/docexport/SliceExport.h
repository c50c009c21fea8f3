#pragma once
// A document's slice grid in an export: the cut positions at the export size, and each cell of
// the exported picture written to a file of its own beside the picture.
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/filters/Filter.h"
#include "platform/win/Geometry.h"

#include <filesystem>
#include <vector>

class CLumivexFilterManager;
class CTavrinDoc;

// Both lists empty when the document has no slice line. Otherwise each starts with 0 and holds
// the horizontal (rows) or vertical (columns) lines scaled from the document's size to the
// export size, rounded, in the document's order, keeping only those strictly inside.
void GetExportSliceCuts(std::vector<int>& rowCuts, std::vector<int>& columnCuts, CSize exportSize,
                        const CTavrinDoc& document);

// The cell number (counted column by column, each column's rows top to bottom, as the
// document's cells are numbered for their texts) of each slice GetExportSlices gives for the
// document at the export size, in its order; where lines meet in one cut the slice takes the
// first of their cells.
std::vector<int> GetExportSliceCells(CSize exportSize, const CTavrinDoc& document);

struct ExportSlice {
    CRect rect; // in the exported picture
    std::filesystem::path file;
};

// The cells between the cuts, row by row, each named after the target: "name_r1_c2.png" for
// the first row's second cell of "name.png". None without cuts.
std::vector<ExportSlice> GetExportSlices(const std::vector<int>& rowCuts, const std::vector<int>& columnCuts,
                                         CSize exportSize, const std::filesystem::path& target);

// Writes each slice of the picture through the settings' filter. False when one cannot be.
bool ExportSliceFiles(CLumivexFilterManager& manager, const OndixGDI::CLtBitmap& picture,
                      const std::vector<ExportSlice>& slices, const OndixGDI::Filter::tagExportInfo& info);
