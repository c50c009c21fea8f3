/*
 * Draws layout pages for paper and for the screen with the same picture code. Render picks the
 * drawing by layout mode: free pictures, contact sheet cells or a single tiled image, and all
 * three end in DrawPicture. The pictures are working state as well as input: the layout's options
 * and placement are written into them just before they are drawn, so the order of those calls
 * matters. The view renderer adds shadows, margins and the grid around the pages, and leaves the
 * conversion of rasters to the view.
 */
#include "src/view/printlayout/PrintLayoutRenderers.h"

#include "platform/ui/BitmapImage.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/print/LayoutGeometry.h"
#include "src/print/PrepressMarks.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/TileModels.h"
#include "src/view/printlayout/PrintLayoutView.h"

#include <QImage>

#include <cmath>

using OndixGDI::CRenderContext;

namespace {

// The label's text: the document's title without its extension.
std::string LabelName(const CLayoutPicture& picture)
{
    const CTavrinDoc* source = picture.GetSource();
    // Only the last extension goes: "rose.garden.jpg" gives "rose.garden". A picture without a
    // source gives an empty name.
    return source ? std::filesystem::path(source->GetTitle()).stem().string() : std::string();
}

CRect PageRect(const CPrintLayoutDoc& layout) { return CRect(CPoint(0, 0), layout.GetPageSize()); }

} // namespace

FileNameContext CPrintLayoutRenderer::LabelContext(const CLayoutPicture& picture, int page, int cell) const
{
    return FileNameContext{LabelName(picture), m_layout.m_distribution == CPrintLayoutDoc::OneImagePerPage ? page : cell};
}

void CPrintLayoutRenderer::TakeLayoutOptions(CLayoutPicture& picture) const
{
    picture.SetBorder(m_layout.m_border);
    picture.SetBorderWidth(m_layout.m_borderWidth);
    picture.SetBorderColour(m_layout.m_borderColour);
    picture.SetLabel(m_layout.m_label);
    picture.SetLabelColour(m_layout.m_labelColour);
    picture.SetLabelFont(m_layout.m_labelFont);
    picture.SetLabelFormat(m_layout.m_labelFormat);
    picture.SetShowOutline(m_layout.m_showCells);
}

void CPrintLayoutRenderer::DrawFreePictures(CRenderContext& rc)
{
    if (m_layout.GetSpreadCount() == 0) return;
    CLayoutSpread* spread = m_layout.GetSpread(0);
    for (int i = 0; i < spread->GetCount(); ++i) {
        CLayoutPicture& picture = *spread->GetAt(i);
        TakeLayoutOptions(picture);
        DrawPicture(rc, picture, FileNameContext{LabelName(picture), 0});
        DrawCropMarksIfAsked(rc, picture.GetPageFrame());
    }
}

void CPrintLayoutRenderer::DrawTiledPage(CRenderContext& rc, int page)
{
    CLayoutPicture* picture = m_layout.GetImagePicture(page);
    const CRect rect = m_layout.GetCellRect(page);
    if (!picture || rect.IsRectEmpty()) return;
    TakeLayoutOptions(*picture);
    // This must follow TakeLayoutOptions, which sets the outline from the layout's show-cells
    // option.
    picture->SetShowOutline(false);
    picture->PlaceImage(rect);
    picture->SetAutoRotate(m_layout.m_rotateForBestFit);
    picture->SetFill(m_layout.m_fillCells);
    DrawPicture(rc, *picture, FileNameContext{LabelName(*picture), page});
    DrawCropMarksIfAsked(rc, rect);
}

void CPrintLayoutRenderer::DrawCells(CRenderContext& rc, int page)
{
    for (int cell = 0; cell < m_layout.GetCellCount(); ++cell) {
        const CRect rect = m_layout.GetCellRect(cell);
        // The frame comes before the check for a picture, so empty cells are outlined too, though
        // never in print.
        if (m_layout.m_showCells && !rc.IsPrinting()) rc.FrameRect(rect, 0);
        CLayoutPicture* picture = m_layout.GetCellPicture(page, cell);
        if (!picture) continue;
        DrawCell(rc, *picture, rect);
        // DrawCell turns the picture's own label off, so the label is drawn here, against the
        // whole cell and not the reduced area the image was placed in.
        if (m_layout.m_label) DrawLabel(rc, *picture, rect, LabelContext(*picture, page, cell));
        DrawCropMarksIfAsked(rc, rect);
    }
}

void CPrintLayoutRenderer::DrawCropMarksIfAsked(CRenderContext& rc, const CRect& rect) const
{
    if (m_layout.m_cropMarksPerImage)
        DrawCropMarks(rc, rect, 1440, PageMarkGeometry::kInnerOffset, PageMarkGeometry::kOuterOffset);
}

void CPrintLayoutRenderer::DrawCell(CRenderContext& rc, CLayoutPicture& picture, const CRect& cell)
{
    // A cell from 0 to 2880 both ways, with a label band of 240 and a border of 30, leaves 30 to
    // 2850 across and 30 to 2610 down.
    CRect working = cell;
    if (m_layout.m_label) working.bottom -= CLayoutPicture::LabelBandOf(m_layout.m_labelFont);
    if (m_layout.m_border) working.DeflateRect(m_layout.m_borderWidth, m_layout.m_borderWidth);
    // The band and border are already taken off the working area. Left on, these options would
    // make DrawPicture deduct and draw them a second time.
    picture.SetBorder(false);
    picture.SetLabel(false);
    picture.SetShowOutline(false);
    picture.PlaceImage(working);
    picture.SetAutoRotate(m_layout.m_rotateForBestFit);
    picture.SetFill(m_layout.m_fillCells);
    if (m_layout.m_border) {
        CRect area = working;
        // An image that does not fill its cell gets a border around its own placed area, so the
        // transform is read only after placement, rotation and fill are set. A filled cell has the
        // border around the whole working area.
        if (!m_layout.m_fillCells)
            area = LayoutGeometry::MapRect(picture.GetTransform(), picture.GetImageRect()) & working;
        area.InflateRect(m_layout.m_borderWidth, m_layout.m_borderWidth);
        // The border is a solid rectangle painted first; the picture then covers its middle.
        rc.FillRect(area, m_layout.m_borderColour);
    }
    DrawPicture(rc, picture, {});
}

QImage CPrintLayoutRenderer::PictureImage(const Kernel::CPtr<LockedBitmap>& raster) { return BitmapToImage(*raster); }

void CPrintLayoutRenderer::DrawPicture(CRenderContext& rc, CLayoutPicture& picture, const FileNameContext& label)
{
    // The frame, the inner area and the border are in page units, so the border is filled before
    // the picture's transform is pushed.
    const CRect cell = picture.GetPageFrame();
    CRect inner = cell;
    if (picture.GetBorder()) inner.DeflateRect(picture.GetBorderWidth(), picture.GetBorderWidth());
    if (picture.GetLabel()) inner.bottom -= picture.GetLabelBand();
    if (picture.GetBorder() && picture.GetSource()) {
        CRect area = picture.GetFill() ? inner : LayoutGeometry::MapRect(picture.GetTransform(), picture.GetImageRect());
        area.InflateRect(picture.GetBorderWidth(), picture.GetBorderWidth());
        rc.FillRect(area, picture.GetBorderColour());
    }
    rc.PushTransform(picture.GetTransform());
    if (Kernel::CPtr<LockedBitmap> raster = picture.GetBitmap()) {
        O2DLtBase toPicture;
        // The clip is set under the picture's transform, so the inner area has to be mapped back
        // into picture units. If the transform has no inverse, the raster is not drawn.
        if (picture.GetTransform().GetInverse(toPicture)) {
            rc.PushClip(LayoutGeometry::MapRect(toPicture, inner) & picture.GetImageRect());
            rc.DrawImage(PictureImage(raster), picture.GetImageRect());
            rc.PopClip();
        }
    }
    if (picture.GetShowOutline() && !rc.IsPrinting()) rc.FrameRect(picture.GetFrame(true), 0);
    rc.PopTransform();
    // The label is placed by the cell in page units, hence after the picture's transform is
    // popped.
    if (picture.GetLabel()) DrawLabel(rc, picture, cell, label);
}

void CPrintLayoutRenderer::DrawLabel(CRenderContext& rc, const CLayoutPicture&, const CRect& cell,
                                     const FileNameContext& label) const
{
    LOGFONTW font = m_layout.m_labelFont;
    // Turns points into 1440ths of an inch: 12 becomes 240, and -12 becomes -240. The product is
    // formed in 64 bits so that it cannot overflow before the division.
    font.lfHeight = LONG(std::int64_t(font.lfHeight) * 1440 / 72);
    // A font height may be negative, so its absolute value is what lifts the text from the cell's
    // bottom edge.
    rc.TextOut(CPoint((cell.left + cell.right) / 2, cell.bottom - std::abs(font.lfHeight)),
               m_layout.m_labelFormat.BuildName(label), font, m_layout.m_labelColour);
}

void CPrintLayoutRenderer::DrawPageShadow(CRenderContext& rc) const
{
    CRect page = PageRect(m_layout);
    CRect shadow = page;
    shadow.OffsetRect(kShadowOffset, kShadowOffset);
    // The shadow goes first, so the white page covers all of it but a strip 60 units wide at the
    // right and bottom.
    rc.FillRect(shadow, 0);
    rc.FrameRect(shadow, 0);
    rc.FillRect(page, 0xFFFFFF);
    rc.FrameRect(page, 0);
}

void CPrintLayoutRenderer::DrawPrintableArea(CRenderContext& rc) const
{
    if (!m_layout.m_showMargins) return;
    rc.FrameRect(m_layout.m_mode == CPrintLayoutDoc::SingleImage ? m_layout.GetPrintableRect() : m_layout.GetMarginRect(),
                 kPrintableAreaColour);
}

void CPrintRenderer::Render(CRenderContext& rc)
{
    switch (m_layout.m_mode) {
    case CPrintLayoutDoc::PrintLayout:
        DrawFreePictures(rc);
        break;
    case CPrintLayoutDoc::ContactSheet:
        DrawCells(rc, m_page);
        break;
    case CPrintLayoutDoc::SingleImage:
        DrawTiledPage(rc, m_page);
        break;
    default:
        break;
    }
}

// The view must already have a layout, because the base class keeps a reference to it.
CPrintLayoutViewRenderer::CPrintLayoutViewRenderer(CPrintLayoutView& view)
    : CPrintLayoutRenderer(*view.GetLayout()), m_view(view)
{
}

void CPrintLayoutViewRenderer::Render(CRenderContext& rc)
{
    const CTileLayout& tiles = *m_view.GetTileLayout();
    CRect client;
    m_view.GetClientRect(&client);
    std::vector<TileRef> list;
    // The client area is mapped back to document units, so the tiles are collected for what the
    // view shows.
    tiles.CollectTiles(list, LayoutGeometry::MapRect(m_view.GetViewToDocTransform(), client), m_layout.m_currentPage);
    rc.SetViewTransform(m_view.GetDocToViewTransform());
    const int page = m_layout.m_currentPage;
    for (const TileRef& tile : list) {
        if (m_layout.m_mode != CPrintLayoutDoc::SingleImage) {
            rc.PushTransform(tiles.GetTileTransform(tile));
            DrawPageShadow(rc);
            if (m_layout.m_mode == CPrintLayoutDoc::PrintLayout)
                DrawFreePictures(rc);
            else
                DrawCells(rc, page);
            DrawPrintableArea(rc);
            DrawGrid(rc, client);
            rc.PopTransform();
            continue;
        }
        // In single image mode a tile is one sheet of a larger picture. This transform fits a
        // plain page onto the tile's rectangle, for the sheet's background and overlays; the
        // picture itself uses the tile's own transform.
        const O2DLtGeneral pageToTile = LayoutGeometry::RectToRect(PageRect(m_layout), tiles.GetTileRect(tile));
        rc.PushTransform(pageToTile);
        // The shadow reaches beyond the tile, so it is drawn before the clip that keeps the
        // picture within it.
        DrawPageShadow(rc);
        rc.PopTransform();
        rc.PushClip(tiles.GetTileRect(tile));
        rc.PushTransform(tiles.GetTileTransform(tile));
        DrawTiledPage(rc, page);
        rc.PopTransform();
        rc.PopClip();
        // The clip is gone by now, and the margins and grid are drawn after the picture so that
        // they lie over it.
        rc.PushTransform(pageToTile);
        DrawPrintableArea(rc);
        DrawGrid(rc, client);
        rc.PopTransform();
    }
}

QImage CPrintLayoutViewRenderer::PictureImage(const Kernel::CPtr<LockedBitmap>& raster)
{
    return m_view.PictureImage(raster);
}

void CPrintLayoutViewRenderer::DrawGrid(CRenderContext& rc, const CRect& client) const
{
    const CSnapGrid& grid = m_view.GetSnapGrid();
    if (!grid.IsShown()) return;
    O2DLtBase toPage;
    // The inverse brings the client area into page units, so only crossings on the visible part of
    // the page are drawn.
    if (!rc.GetCurrentTransform().GetInverse(toPage)) return;
    const CRect area = LayoutGeometry::MapRect(toPage, client) & PageRect(m_layout);
    const double stepX = grid.GetSlice(false).GetSpacing(), stepY = grid.GetSlice(true).GetSpacing();
    // Written as "not greater than zero", the test also turns away NaN. A zero step would divide
    // by zero below and never advance the loops.
    if (area.IsRectEmpty() || !(stepX > 0) || !(stepY > 0)) return;
    // Crossings closer than four pixels would only grey the page.
    const O2DLtGeneral toDevice = rc.GetCurrentTransform();
    // A spacing of 144 units at 0.02 pixels a unit is 2.88 pixels, so no grid is drawn; at 0.05 it
    // is 7.2 and the grid appears.
    if (stepX * std::abs(toDevice.GetM11()) < 4 || stepY * std::abs(toDevice.GetM22()) < 4) return;
    // Starts at the first multiple of the step inside the area: with a top of 100 and a step of
    // 144, that is 144. Crossings therefore stay fixed to the page's origin while the view
    // scrolls.
    for (double y = std::ceil(area.top / stepY) * stepY; y < area.bottom; y += stepY)
        for (double x = std::ceil(area.left / stepX) * stepX; x < area.right; x += stepX)
            rc.DrawDot(CPoint(LayoutGeometry::RoundToLong(x), LayoutGeometry::RoundToLong(y)), grid.GetColour());
}
