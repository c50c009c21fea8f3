/*
 * Works out which part of a page each tile shows and where that tile lies, for the layout view,
 * printed sheets and a single document. The base class derives transforms, hit tests and tile
 * lists from the two rectangles a model supplies, and models override these where their grid is
 * simpler. The view and the printer share one poster calculation, so both cut a poster by the same
 * rule.
 */
#include "src/print/TileModels.h"

#include "src/document/doc/TavrinDoc.h"
#include "src/print/KPrintInfo.h"
#include "src/print/LayoutGeometry.h"
#include "src/print/PrintLayoutDoc.h"

CRect CTileModel::GetExtent(int page) const
{
    CRect extent = GetTileRect(TileRef(0, 0, page));
    // Two corner tiles are enough as long as the tiles between them lie inside their union, as in
    // a regular grid.
    extent.UnionRect(extent, GetTileRect(TileRef(GetColumns() - 1, GetRows() - 1, page)));
    return extent;
}

O2DLtGeneral CTileModel::GetTileTransform(const TileRef& tile) const
{
    return LayoutGeometry::RectToRect(GetTileContentRect(tile), GetTileRect(tile));
}

O2DLtGeneral CTileModel::GetInverseTileTransform(const TileRef& tile) const
{
    // Built from the same two rectangles in swapped order, so no matrix has to be inverted.
    return LayoutGeometry::RectToRect(GetTileRect(tile), GetTileContentRect(tile));
}

TileRef CTileModel::HitTest(CPoint point, int page) const
{
    // PtInRect leaves out the right and bottom edges, so tiles that share an edge do not both
    // claim a point on it.
    for (int r = 0; r < GetRows(); ++r)
        for (int c = 0; c < GetColumns(); ++c)
            if (GetTileRect(TileRef(c, r, page)).PtInRect(point)) return TileRef(c, r, page);
    // A miss also answers the first tile, so callers cannot tell it from a hit there.
    return TileRef(0, 0, page);
}

void CTileModel::CollectTiles(std::vector<TileRef>& tiles, const CRect& rect, int page) const
{
    tiles.clear();
    for (int r = GetRows() - 1; r >= 0; --r)
        for (int c = GetColumns() - 1; c >= 0; --c) {
            const CRect tile = GetTileRect(TileRef(c, r, page));
            // Strict comparisons: a tile that only touches the rectangle is left out.
            if (tile.left < rect.right && rect.left < tile.right && tile.top < rect.bottom && rect.top < tile.bottom)
                tiles.emplace_back(c, r, page);
        }
}

CRect PosterTileContent(CSize page, CSize overlap, CSize tiles, int column, int row, const CRect& image)
{
    // Neighbouring tiles advance by the page less the overlap. With a page 1000 wide, overlap 100
    // and three columns the step is 900, so the tiles start at 0, 900 and 1800 and span 2800.
    const LONG stepX = page.cx - overlap.cx, stepY = page.cy - overlap.cy;
    CRect content(stepX * column, stepY * row, stepX * column + page.cx, stepY * row + page.cy);
    // Moves the grid so that its middle falls on the middle of a page at the origin: (2700 + 100 -
    // 1000) / 2 = 900 to the left, which puts the centre tile at 0.
    content.OffsetRect(-((stepX * tiles.cx + overlap.cx - page.cx) / 2), -((stepY * tiles.cy + overlap.cy - page.cy) / 2));
    const CPoint centre = LayoutGeometry::Centre(image);
    // Then the grid follows the image: with its centre at 600 the shift is 600 - 500 = 100, and
    // the centre tile covers 100 to 1100.
    content.OffsetRect(centre.x - page.cx / 2, centre.y - page.cy / 2);
    return content;
}

bool CTileLayout::IsPoster() const
{
    // The settings may be null, which counts as no poster; the methods below use them only after
    // this test.
    return m_layout.m_mode == CPrintLayoutDoc::SingleImage && m_settings && m_settings->m_tiling;
}

int CTileLayout::GetPageCount() const { return m_layout.GetPageCount(); }
int CTileLayout::GetRows() const { return IsPoster() ? m_settings->m_tiles.cy : 1; }
int CTileLayout::GetColumns() const { return IsPoster() ? m_settings->m_tiles.cx : 1; }

CRect CTileLayout::GetExtent(int) const
{
    const CSize page = m_layout.GetPageSize();
    // One gap comes before the first page and one after each: two pages 12240 wide take 720 + 2 x
    // 12960 = 26640.
    return CRect(0, 0, kGap + (page.cx + kGap) * GetColumns(), kGap + (page.cy + kGap) * GetRows());
}

CRect CTileLayout::GetTileRect(const TileRef& tile) const
{
    const CSize page = m_layout.GetPageSize();
    if (!IsPoster()) return CRect(kGap, kGap, page.cx + kGap, page.cy + kGap);
    // The right edge is the left edge plus the page width. For column 1 and a page 12240 wide,
    // left is 720 + 12960 = 13680 and right is 2 x 12960 = 25920.
    return CRect(kGap + (page.cx + kGap) * tile.column, kGap + (page.cy + kGap) * tile.row,
                 (page.cx + kGap) * (tile.column + 1), (page.cy + kGap) * (tile.row + 1));
}

CRect CTileLayout::GetTileContentRect(const TileRef& tile) const
{
    const CSize page = m_layout.GetPageSize();
    if (!IsPoster()) return CRect(0, 0, page.cx, page.cy);
    return PosterTileContent(page, m_settings->GetEffectiveOverlap(), m_settings->m_tiles, tile.column, tile.row,
                             m_layout.GetCellRect(tile.page));
}

int CTileLayout::GetTilePage(const TileRef& tile) const
{
    // Undoes GetTileFromPage: with three columns, page 5 is column 2 of row 1, and 2 + 1 x 3 gives
    // 5 again.
    const int index = tile.column + tile.row * GetColumns();
    return index < m_layout.GetSpreadCount() ? index : -1;
}

TileRef CTileLayout::GetTileFromPage(int page) const
{
    return TileRef(page % GetColumns(), page / GetColumns(), 0);
}

void CTileLayout::CollectTiles(std::vector<TileRef>& tiles, const CRect&, int page) const
{
    tiles.clear();
    // The rectangle is ignored and tiles come first to last, unlike in the base class. A contact
    // sheet stops at its page count.
    const bool contactSheet = m_layout.m_mode == CPrintLayoutDoc::ContactSheet;
    for (int r = 0; r < GetRows(); ++r)
        for (int c = 0; c < GetColumns(); ++c)
            if (!contactSheet || c + r * GetColumns() < GetPageCount()) tiles.emplace_back(c, r, page);
}

int CTilePrinter::GetPageCount() const { return m_settings.GetTilesPerPage(); }

CRect CTilePrinter::GetExtent(int) const { return m_settings.m_paperRect; }

CRect CTilePrinter::GetTileContentRect(const TileRef& tile) const
{
    const CSize paper = m_settings.m_paperSize;
    const CPrintLayoutDoc* layout = m_settings.GetLayout();
    if (!layout || layout->m_mode != CPrintLayoutDoc::SingleImage || !m_settings.m_tiling)
        return CRect(0, 0, paper.cx, paper.cy);
    const CSize tiles = m_settings.m_tiles;
    // Each page takes a run of sheets. With two columns and six tiles a page, sheet 9 has k = 3,
    // so it shows column 1 of row 1, and GetTilePage answers page 1.
    const int k = tile.page % m_settings.GetTilesPerPage();
    return PosterTileContent(paper, m_settings.GetEffectiveOverlap(), tiles, k % tiles.cx, k / tiles.cx,
                             layout->GetCellRect(0));
}

int CTilePrinter::GetTilePage(const TileRef& tile) const
{
    return m_selection ? 0 : tile.page / m_settings.GetTilesPerPage();
}

// The first sheet of the page's run.
TileRef CTilePrinter::GetTileFromPage(int page) const { return TileRef(0, 0, page * m_settings.GetTilesPerPage()); }

void CTilePrinter::CollectTiles(std::vector<TileRef>& tiles, const CRect&, int page) const
{
    tiles.assign(1, TileRef(0, 0, page));
}

CRect CTilePrinter::GetDeviceRect() const
{
    // The printable area starting at zero, whereas the extent is the paper rectangle.
    return CRect(0, 0, m_settings.m_printableSize.cx, m_settings.m_printableSize.cy);
}

CSize CTilePrinter::GetTileCounts() const { return m_settings.m_tiles; }

CRect CTileSingle::GetExtent(int) const { return m_document.GetCanvasRect(); }

void CTileSingle::CollectTiles(std::vector<TileRef>& tiles, const CRect&, int page) const
{
    tiles.assign(1, TileRef(0, 0, page));
}
