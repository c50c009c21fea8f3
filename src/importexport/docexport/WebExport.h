#pragma once
// What a web export hands over besides the picture: the hotspots scaled to the export size,
// the slice cells' links and texts, and the page that shows them, "<name>.html" beside the
// picture.
#include "src/importexport/docexport/SliceExport.h"

#include <map>
#include <string>

class CTavrinDoc;

// One hotspot at the export size: a rectangle, a circle (centre and radius) or a closed polygon.
struct ExportImageMap {
    enum Kind { Rectangle, Circle, Polygon };
    Kind kind = Rectangle;
    CRect rect;
    CPoint centre;
    int radius = 0;
    std::vector<CPoint> points;
    std::string url;
    std::string altText;
};

// The document's hotspots from the last to the first, scaled from the document's size to the
// export size; an ellipse becomes the circle in the middle of its scaled box whose radius is
// half the box's width. Hotspots of an unknown shape are left out.
void GetExportImageMaps(std::vector<ExportImageMap>& maps, int exportWidth, int exportHeight, const CTavrinDoc& document);

// The links and texts of the slice cells under their cell numbers, counted column by column
// (each column's rows top to bottom); empty cells take a number and add nothing. Entries
// already in the maps stay unless a cell replaces them. Answers the number of columns.
int GetExportSliceTexts(std::map<int, std::string>& urls, std::map<int, std::string>& altTexts,
                        const CTavrinDoc& document);

// The page beside a picture exported with slices or hotspots, "name.html" for "name.png".
std::filesystem::path ExportWebPagePath(const std::filesystem::path& picture);
// Whether an export of the document at the size writes that page.
bool HasExportWebPage(CSize exportSize, const CTavrinDoc& document);
// Writes the page: the slices as a table of their files, each linked to its cell's URL with
// its text, and the hotspots as a map of areas over the whole picture. URLs and texts are
// written as HTML entities where they hold markup characters. False when it cannot be written.
bool WriteExportWebPage(const std::filesystem::path& picture, const std::vector<ExportSlice>& slices,
                        CSize exportSize, const CTavrinDoc& document);
