#pragma once
// CRulerTileModel: how a layout is cut into tiles (pages) that a ruler draws one scale for; each
// tile has its rectangle in the layout and the rectangle of its content. CRulerSingleTile is the
// model of a document view: one tile, the canvas. The print layout's tile models are other
// classes (src/print/TileModels.h); two classes of one name in one program would share their
// tables of virtual functions.
#include "platform/win/Geometry.h"

class CRulerTileModel {
public:
    virtual ~CRulerTileModel() = default;
    virtual int GetColumnCount() const = 0;
    virtual int GetRowCount() const = 0;
    virtual CRect GetTileRect(int column, int row) const = 0;
    virtual CRect GetContentRect(int column, int row) const = 0;
    // The whole layout's size.
    virtual CSize GetExtent() const = 0;
};

class CRulerSingleTile : public CRulerTileModel {
public:
    explicit CRulerSingleTile(CSize page = CSize()) : m_page(page) {}
    void SetPage(CSize page) { m_page = page; }
    int GetColumnCount() const override { return 1; }
    int GetRowCount() const override { return 1; }
    CRect GetTileRect(int, int) const override { return CRect(CPoint(0, 0), m_page); }
    CRect GetContentRect(int, int) const override { return CRect(CPoint(0, 0), m_page); }
    CSize GetExtent() const override { return m_page; }

private:
    CSize m_page;
};
