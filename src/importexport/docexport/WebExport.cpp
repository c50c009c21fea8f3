/*
 * Builds the HTML page that goes with an exported picture: a table of linked slice images, and the
 * whole picture with an image map for the hotspots. Positions are scaled from the document to the
 * export size, and texts are escaped on their way into the page. HasExportWebPage tells callers
 * whether a page is due. WriteExportWebPage finds the texts of a slice by its index in
 * GetExportSliceCells, so the slices it is given must come from the same document and export size.
 */
#include "src/importexport/docexport/WebExport.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/document/imagemaps/DocumentWebMaps.h"
#include "src/document/imagemaps/ImageMapList.h"
#include "src/document/imagemaps/ImageSlices.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

CPoint Scaled(CPoint point, double sx, double sy)
{
    // Each axis has its own factor, as an export may change the proportions; halves round away
    // from zero.
    return CPoint(LONG(std::lround(point.x * sx)), LONG(std::lround(point.y * sy)));
}

std::string Escaped(const std::string& text)
{
    std::string escaped;
    // One pass over the characters, so the & of an entity just added is not escaped again. Single
    // quotes stay as they are, which is why attribute values in this page are put in double
    // quotes.
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// The link attributes of an area or anchor: the URL (none when empty) and the text.
std::string LinkAttributes(const std::string& url, const std::string& altText)
{
    // An empty URL leaves out the link but not the alternative text.
    return (url.empty() ? std::string() : " href=\"" + Escaped(url) + "\"") + " alt=\"" + Escaped(altText) + "\"";
}

std::string Coordinates(const ExportImageMap& map)
{
    std::ostringstream text;
    switch (map.kind) {
    case ExportImageMap::Rectangle:
        text << map.rect.left << ',' << map.rect.top << ',' << map.rect.right << ',' << map.rect.bottom;
        break;
    case ExportImageMap::Circle: text << map.centre.x << ',' << map.centre.y << ',' << map.radius; break;
    case ExportImageMap::Polygon:
        // The comma comes before every point but the first: (1,2) and (3,4) give 1,2,3,4.
        for (size_t i = 0; i < map.points.size(); ++i) text << (i ? "," : "") << map.points[i].x << ',' << map.points[i].y;
        break;
    }
    return text.str();
}

} // namespace

void GetExportImageMaps(std::vector<ExportImageMap>& maps, int exportWidth, int exportHeight, const CTavrinDoc& document)
{
    maps.clear();
    const CSize size = document.GetSize();
    // Leaves the cleared list empty and keeps the divisions below from dividing by zero.
    if (size.cx <= 0 || size.cy <= 0) return;
    const double sx = double(exportWidth) / size.cx, sy = double(exportHeight) / size.cy;
    const CImageMapList& list = GetImageMaps(document);
    // Runs from last to first because, where areas overlap, a browser takes the one written first;
    // later hotspots in the list thus win.
    for (int i = list.GetImageMapCount() - 1; i >= 0; --i) {
        const CImageMap& hotspot = *list.GetImageMap(i);
        ExportImageMap map;
        map.url = hotspot.GetUrl();
        map.altText = hotspot.GetAltText();
        const CRect box(Scaled(hotspot.GetRect().TopLeft(), sx, sy), Scaled(hotspot.GetRect().BottomRight(), sx, sy));
        switch (hotspot.GetShape()) {
        // The kind is not set here, so its initial value has to remain Rectangle.
        case CImageMap::Rectangle: map.rect = box; break;
        case CImageMap::Ellipse:
            // HTML image maps have no ellipse, so a circle stands in, with half the box's width as
            // radius. A box from (10,10) to (50,30) gives centre (30,20) and radius 20.
            map.kind = ExportImageMap::Circle;
            map.centre = CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2);
            map.radius = (box.right - box.left) / 2;
            break;
        case CImageMap::Polygon:
            map.kind = ExportImageMap::Polygon;
            if (const CArrayPoint* points = hotspot.GetPoints())
                for (int p = 0; p < points->GetSize(); ++p) map.points.push_back(Scaled((*points)[p], sx, sy));
            break;
        // This continues the for loop, so a hotspot of another shape is left out.
        default: continue;
        }
        maps.push_back(std::move(map));
    }
}

int GetExportSliceTexts(std::map<int, std::string>& urls, std::map<int, std::string>& altTexts,
                        const CTavrinDoc& document)
{
    const CSliceGrid& grid = GetSliceGrid(document);
    const int rows = int(grid.GetSlices(false).Positions().size()) + 1;
    const int columns = int(grid.GetSlices(true).Positions().size()) + 1;
    // The number advances for cells without a slice too, which keeps it equal to column * rows +
    // row as in GetExportSliceCells. Such cells get no entry in either map, and the maps are not
    // cleared first.
    int cell = 0;
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row, ++cell)
            if (const CImageSlice* slice = grid.GetMatrix().GetSlice(row, column)) {
                urls[cell] = slice->url;
                altTexts[cell] = slice->altText;
            }
    return columns;
}

std::filesystem::path ExportWebPagePath(const std::filesystem::path& picture)
{
    std::filesystem::path page = picture;
    // replace_extension changes the path in place, hence the copy: name.png gives name.html in the
    // same folder.
    return page.replace_extension(".html");
}

bool HasExportWebPage(CSize exportSize, const CTavrinDoc& document)
{
    std::vector<int> rowCuts, columnCuts;
    GetExportSliceCuts(rowCuts, columnCuts, exportSize, document);
    // The row cuts speak for both directions: with column lines alone they still hold the leading
    // 0.
    return !rowCuts.empty() || GetImageMaps(document).GetImageMapCount() > 0;
}

bool WriteExportWebPage(const std::filesystem::path& picture, const std::vector<ExportSlice>& slices,
                        CSize exportSize, const CTavrinDoc& document)
{
    // Replaces an existing page. If the file cannot be opened, the writes below do nothing and the
    // function returns false.
    std::ofstream page(ExportWebPagePath(picture), std::ios::trunc);
    page << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" << Escaped(document.GetTitle())
         << "</title></head>\n<body>\n";
    // With hotspots but no slices the table is left out; with both, the page holds the table and
    // then the whole picture.
    if (!slices.empty()) {
        std::map<int, std::string> urls, altTexts;
        GetExportSliceTexts(urls, altTexts, document);
        const std::vector<int> cells = GetExportSliceCells(exportSize, document);
        page << "<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\">\n";
        for (size_t i = 0; i < slices.size(); ++i) {
            const ExportSlice& slice = slices[i];
            // A change of the top edge starts a new table row, which relies on the slices coming
            // row by row. Every start but the first also closes the row before.
            if (i == 0 || slice.rect.top != slices[i - 1].rect.top) page << (i ? "</tr>\n" : "") << "<tr>";
            // Cell numbers begin at 0, so -1 finds no texts and gives an image without a link.
            const int cell = i < cells.size() ? cells[i] : -1;
            const std::string url = urls.contains(cell) ? urls[cell] : std::string();
            const std::string image = "<img src=\"" + Escaped(slice.file.filename().string()) + "\" width=\"" +
                                      std::to_string(slice.rect.Width()) + "\" height=\"" +
                                      std::to_string(slice.rect.Height()) + "\" alt=\"" + Escaped(altTexts[cell]) + "\">";
            page << "<td>" << (url.empty() ? image : "<a href=\"" + Escaped(url) + "\">" + image + "</a>") << "</td>";
        }
        page << "</tr>\n</table>\n";
    }
    std::vector<ExportImageMap> maps;
    GetExportImageMaps(maps, exportSize.cx, exportSize.cy, document);
    if (!maps.empty()) {
        // Only the file name is written, so the page has to stay in the picture's folder.
        page << "<img src=\"" << Escaped(picture.filename().string()) << "\" width=\"" << exportSize.cx << "\" height=\""
             << exportSize.cy << "\" alt=\"\" usemap=\"#hotspots\">\n<map name=\"hotspots\">\n";
        // Indexed by the map's kind, so the order must follow the values of Rectangle, Circle and
        // Polygon in ExportImageMap.
        static const char* const kShapes[] = {"rect", "circle", "poly"};
        for (const ExportImageMap& map : maps)
            page << "<area shape=\"" << kShapes[map.kind] << "\" coords=\"" << Coordinates(map) << "\""
                 << LinkAttributes(map.url, map.altText) << ">\n";
        page << "</map>\n";
    }
    page << "</body></html>\n";
    return bool(page);
}
