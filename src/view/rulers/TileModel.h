#pragma once
// CTileModel: how a layout is cut into tiles (pages) that a ruler draws one scale for; each
// tile has its rectangle in the layout and the rectangle of its content. CTileSingle is the
// model of a document view: one tile, the canvas.
#include "platform/win/Geometry.h"

class CTileModel {
public:
    virtual ~CTileModel() = default;
    virtual int GetColumnCount() const = 0;
    virtual int GetRowCount() const = 0;
    virtual CRect GetTileRect(int column, int row) const = 0;
    virtual CRect GetContentRect(int column, int row) const = 0;
    // The whole layout's size.
    virtual CSize GetExtent() const = 0;
};

class CTileSingle : public CTileModel {
public:
    explicit CTileSingle(CSize page = CSize()) : m_page(page) {}
    void SetPage(CSize page) { m_page = page; }
    int GetColumnCount() const override { return 1; }
    int GetRowCount() const override { return 1; }
    CRect GetTileRect(int, int) const override { return CRect(CPoint(0, 0), m_page); }
    CRect GetContentRect(int, int) const override { return CRect(CPoint(0, 0), m_page); }
    CSize GetExtent() const override { return m_page; }

private:
    CSize m_page;
};
