/*
 * Carries a document's slice lines, slice cells and hotspots to and from four named children of a
 * property list. Reading builds a separate grid and moves it into the document once lines and
 * cells agree, while the hotspots are read in place.
 */
#include "src/document/imagemaps/DocumentWebProperties.h"

#include "platform/kernel/PropertyList.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"

#include <memory>

namespace {
constexpr const char* kHSlices = "HSlices";
constexpr const char* kVSlices = "VSlices";
constexpr const char* kImageSlices = "ImageSlices";
constexpr const char* kImageMaps = "ImageMaps";

} // namespace

bool WriteDocumentWebProperties(IClassProperty& fork, const CTavrinDoc& document)
{
    const CSliceGrid& grid = GetSliceGrid(document);
    // The chain stops at the first child that fails; those written before it stay in the fork.
    return fork.AddChild(kHSlices)->WriteObject(grid.GetSlices(false)) &&
           fork.AddChild(kVSlices)->WriteObject(grid.GetSlices(true)) &&
           fork.AddChild(kImageSlices)->WriteObject(grid.GetMatrix()) &&
           fork.AddChild(kImageMaps)->WriteObject(GetImageMaps(document));
}

bool ReadDocumentWebProperties(const IClassProperty& fork, const CTavrinDoc& document)
{
    CSliceGrid read;
    for (const bool vertical : {false, true}) {
        IClassProperty* child = fork.GetChild(vertical ? kVSlices : kHSlices);
        const std::unique_ptr<CSlices> lines = child ? child->ReadObjectOf<CSlices>() : nullptr;
        if (!lines) continue;
        // The slot decides the orientation, whatever the stored object says.
        CSlices& slot = read.GetSlices(vertical);
        slot.Positions() = lines->Positions();
        slot.SetRect(lines->GetRect());
    }
    bool allTaken = true;
    // Without this child the matrix stays that of a fresh grid, a single cell, which fits only
    // when there are no lines either.
    if (IClassProperty* cells = fork.GetChild(kImageSlices)) allTaken = read.GetMatrix().SetProperties(*cells);
    // Lines without their cells are dropped with them: a grid is only taken whole.
    if (read.CellsFitLines()) GetSliceGrid(document) = std::move(read);
    else allTaken = false;
    // The read stands left of the && so that the hotspots are taken even when the grid was
    // refused.
    if (IClassProperty* maps = fork.GetChild(kImageMaps)) allTaken = GetImageMaps(document).SetProperties(*maps) && allTaken;
    return allTaken;
}
