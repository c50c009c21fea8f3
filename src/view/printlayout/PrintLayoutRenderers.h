#pragma once
// The renderers of print layouts: CPrintRenderer draws one printed page, CPrintLayoutViewRenderer
// the layout view (pages with shadows beside each other). Both share the drawing of pictures,
// cells, borders and labels in CPrintLayoutRenderer. Units are 1440ths of an inch.
#include "platform/gdi/render/RenderContext.h"
#include "src/importexport/filenames/BatchConvertFileNameFormat.h"
#include "src/util/bitmap/LockedBitmap.h"

#include <QImage>

class CKPrintInfo;
class CLayoutPicture;
class CPrintLayoutDoc;
class CPrintLayoutView;

class CPrintLayoutRenderer : public OndixGDI::CRenderer {
public:
    // The shadow's offset down and to the right.
    static constexpr int kShadowOffset = 60;
    static constexpr COLORREF kPrintableAreaColour = 0xFF0000;

    explicit CPrintLayoutRenderer(CPrintLayoutDoc& layout) : m_layout(layout) {}

    // The label's name and number for a cell: the cell index, or the page with distribution 0.
    FileNameContext LabelContext(const CLayoutPicture& picture, int page, int cell) const;

    void DrawFreePictures(OndixGDI::CRenderContext& rc);
    void DrawCells(OndixGDI::CRenderContext& rc, int page);
    void DrawTiledPage(OndixGDI::CRenderContext& rc, int page);
    void DrawPageShadow(OndixGDI::CRenderContext& rc) const;
    void DrawPrintableArea(OndixGDI::CRenderContext& rc) const;

protected:
    // A picture's raster as an image to draw; made afresh here, kept by the view.
    virtual QImage PictureImage(const Kernel::CPtr<LockedBitmap>& raster);

    CPrintLayoutDoc& m_layout;

private:
    // The picture prepared for the cell less its label band and border, then drawn with them.
    void DrawCell(OndixGDI::CRenderContext& rc, CLayoutPicture& picture, const CRect& cell);
    // Crop marks around a picture's frame or cell when the layout asks for them.
    void DrawCropMarksIfAsked(OndixGDI::CRenderContext& rc, const CRect& rect) const;
    // The picture with the layout's border, label and outline settings.
    void TakeLayoutOptions(CLayoutPicture& picture) const;
    void DrawPicture(OndixGDI::CRenderContext& rc, CLayoutPicture& picture, const FileNameContext& label);
    void DrawLabel(OndixGDI::CRenderContext& rc, const CLayoutPicture& picture, const CRect& cell,
                   const FileNameContext& label) const;
};

// One printed page.
class CPrintRenderer : public CPrintLayoutRenderer {
public:
    CPrintRenderer(CPrintLayoutDoc& layout, int page) : CPrintLayoutRenderer(layout), m_page(page) {}
    void Render(OndixGDI::CRenderContext& rc) override;

private:
    int m_page;
};

// The layout view's pages: the render context's view transform takes the view's document
// units to its pixels.
class CPrintLayoutViewRenderer : public CPrintLayoutRenderer {
public:
    explicit CPrintLayoutViewRenderer(CPrintLayoutView& view);
    void Render(OndixGDI::CRenderContext& rc) override;

protected:
    QImage PictureImage(const Kernel::CPtr<LockedBitmap>& raster) override;

private:
    // The snap grid's crossings over the part of the page the view shows (current units).
    void DrawGrid(OndixGDI::CRenderContext& rc, const CRect& visible) const;

    CPrintLayoutView& m_view;
};
