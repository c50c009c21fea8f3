#pragma once
// Tile models: where each tile of a surface of pages lies, which part of its page it shows
// and the transform between the two. CTileLayout lays the layout's pages (or a poster's tiles)
// side by side on the layout view; CTilePrinter puts each printed sheet on the paper in device
// pixels; CTileSingle shows one editor document as a single page.
#include "platform/afx/Object.h"
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <vector>

class CKPrintInfo;
class CPrintLayoutDoc;
class CTavrinDoc;

// A tile: column, row and page; a negative page is kept as 0.
struct TileRef {
    int column = 0, row = 0, page = 0;
    TileRef() = default;
    TileRef(int c, int r, int p) : column(c), row(r), page(p < 0 ? 0 : p) {}
    bool operator==(const TileRef&) const = default;
};

class CTileModel : public CObject {
public:
    virtual int GetPageCount() const { return 1; }
    virtual int GetRows() const { return 1; }
    virtual int GetColumns() const { return 1; }
    // The first and last tiles of the page together.
    virtual CRect GetExtent(int page) const;
    virtual CRect GetTileRect(const TileRef& tile) const = 0;
    // The part of the page the tile shows, in 1440ths of an inch.
    virtual CRect GetTileContentRect(const TileRef& tile) const = 0;
    // The page (spread) the tile shows, or -1.
    virtual int GetTilePage(const TileRef& tile) const = 0;
    // Content to tile rectangle, and back.
    O2DLtGeneral GetTileTransform(const TileRef& tile) const;
    O2DLtGeneral GetInverseTileTransform(const TileRef& tile) const;
    virtual TileRef GetTileFromPage(int page) const = 0;
    // The first tile, rows outer and columns inner, whose rectangle holds the point.
    virtual TileRef HitTest(CPoint point, int page) const;
    // The tiles overlapping the rectangle, last row and column first.
    virtual void CollectTiles(std::vector<TileRef>& tiles, const CRect& rect, int page) const;
};

// A tile model drawn onto a device or document.
class CDrawTile : public CTileModel {
public:
    virtual CRect GetDeviceRect() const { return GetExtent(0); }
    virtual CSize GetTileCounts() const { return CSize(1, 1); }
};

class CTileLayout : public CTileModel {
public:
    static constexpr int kGap = 720;

    CTileLayout(const CPrintLayoutDoc& layout, const CKPrintInfo* settings) : m_layout(layout), m_settings(settings) {}

    int GetPageCount() const override;
    int GetRows() const override;
    int GetColumns() const override;
    CRect GetExtent(int page) const override;
    CRect GetTileRect(const TileRef& tile) const override;
    CRect GetTileContentRect(const TileRef& tile) const override;
    int GetTilePage(const TileRef& tile) const override;
    TileRef GetTileFromPage(int page) const override;
    void CollectTiles(std::vector<TileRef>& tiles, const CRect& rect, int page) const override;

private:
    bool IsPoster() const;

    const CPrintLayoutDoc& m_layout;
    const CKPrintInfo* m_settings;
};

class CTilePrinter : public CDrawTile {
public:
    // selection: the job prints the selection only, so every sheet shows page 0.
    CTilePrinter(const CKPrintInfo& settings, bool selection = false) : m_settings(settings), m_selection(selection) {}

    int GetPageCount() const override;
    CRect GetExtent(int page) const override;
    CRect GetTileRect(const TileRef& tile) const override { return GetExtent(tile.page); }
    CRect GetTileContentRect(const TileRef& tile) const override;
    int GetTilePage(const TileRef& tile) const override;
    TileRef GetTileFromPage(int page) const override;
    TileRef HitTest(CPoint, int page) const override { return TileRef(0, 0, page); }
    void CollectTiles(std::vector<TileRef>& tiles, const CRect&, int page) const override;
    CRect GetDeviceRect() const override;
    CSize GetTileCounts() const override;

private:
    const CKPrintInfo& m_settings;
    bool m_selection;
};

class CTileSingle : public CDrawTile {
public:
    explicit CTileSingle(const CTavrinDoc& document) : m_document(document) {}

    CRect GetExtent(int page) const override;
    CRect GetTileRect(const TileRef& tile) const override { return GetExtent(tile.page); }
    CRect GetTileContentRect(const TileRef& tile) const override { return GetExtent(tile.page); }
    int GetTilePage(const TileRef& tile) const override { return tile.page; }
    TileRef GetTileFromPage(int page) const override { return TileRef(0, 0, page); }
    TileRef HitTest(CPoint, int page) const override { return TileRef(0, 0, page); }
    void CollectTiles(std::vector<TileRef>& tiles, const CRect&, int page) const override;

private:
    const CTavrinDoc& m_document;
};

// A poster tile's part of a page of the given size, the tile grid centred on the image rectangle.
CRect PosterTileContent(CSize page, CSize overlap, CSize tiles, int column, int row, const CRect& image);
