/*
 * Prints the sheets of a layout one after another on a paged device, through a single painter.
 * PrintLayoutSheets writes the device's metrics into the settings, has CLayoutPrintJob work out
 * the range of sheets, and looks up the page, tile and plate of each. A composite sheet is drawn
 * straight onto the device; a plate is first drawn in colour into an image, reduced to one ink's
 * grey levels and stretched over the printable area. The page marks come last, on top of either
 * kind.
 */
#include "src/view/printlayout/LayoutPrinting.h"

#include "platform/gdi/colour/CMYKMapper.h"
#include "src/print/KPrintInfo.h"
#include "src/print/LayoutGeometry.h"
#include "src/print/LayoutPicture.h"
#include "src/print/LayoutPrintJob.h"
#include "src/print/PrepressMarks.h"
#include "src/print/PrintLayoutDoc.h"
#include "src/print/TileModels.h"
#include "src/settings/Preferences.h"
#include "src/view/printlayout/PrintLayoutRenderers.h"
#include "src/document/doc/TavrinDoc.h"

#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The byte of each plate (Cyan, Yellow, Magenta, Black) in a CMYK pixel.
constexpr int kInkByte[4] = {0, 2, 1, 3};

// The sheet's picture as the grey levels of one ink: black where the plate prints fully.
void ToPlate(QImage& sheet, int plate)
{
    // Holds one row at five bytes a pixel and is reused for each row.
    std::vector<BYTE> inks(size_t(sheet.width()) * 5); // C, M, Y, K, alpha
    for (int y = 0; y < sheet.height(); ++y) {
        BYTE* row = sheet.scanLine(y);
        if (!OndixGDI::CCMYK_Mapper::Instance().BgraToCmyka(row, inks.data(), sheet.width(), 8)) continue;
        for (int x = 0; x < sheet.width(); ++x) {
            // Full ink (255) becomes black (0) and no ink becomes white (255). Plate 1 reads byte
            // 2, so for the pixel at x = 3 it takes inks[17]. The image's own alpha byte is left
            // alone.
            const BYTE grey = BYTE(255 - inks[size_t(x) * 5 + size_t(kInkByte[plate])]);
            row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = grey;
        }
    }
}

void DrawSheet(QPainter& painter, CPrintLayoutDoc& layout, const O2DLtGeneral& transform, int page)
{
    // The render context changes the transform and clipping of a painter that the caller goes on
    // using, so both are put back once the page is drawn.
    OndixGDI::CRenderContext rc(painter, OndixGDI::CRenderContext::Printer);
    rc.SetViewTransform(transform);
    CPrintRenderer renderer(layout, page);
    rc.Update(renderer);
    painter.resetTransform();
    painter.setClipping(false);
}

// What the page marks surround on a page: the free layout's pictures, the contact sheet's
// margins or the single image's cell; with the title of the single image or of the layout.
MarkPageSource MarkedContent(CPrintLayoutDoc& layout, int page, CPoint& corner)
{
    CRect content;
    std::string title = layout.GetTitle();
    if (layout.m_mode == CPrintLayoutDoc::PrintLayout) {
        if (layout.GetSpreadCount() > 0)
            for (int i = 0; i < layout.GetSpread(0)->GetCount(); ++i) content |= layout.GetSpread(0)->GetAt(i)->GetPageFrame();
    } else if (layout.m_mode == CPrintLayoutDoc::ContactSheet) {
        content = layout.GetMarginRect();
    } else {
        content = layout.GetCellRect(page);
        if (const CLayoutPicture* picture = layout.GetImagePicture(page); picture && picture->GetSource())
            title = picture->GetSource()->GetTitle();
    }
    // MarkPageSource carries only a size, so the position is handed back separately for the caller
    // to move the marks into place.
    corner = content.TopLeft();
    return MarkPageSource{content.Size(), 1440.0, title};
}

// The settings' page marks around the sheet's content, on its plate when it has one; crop
// marks go around each picture instead, drawn with the pictures.
void DrawSheetMarks(QPainter& painter, CPrintLayoutDoc& layout, const CKPrintInfo& settings, const CTilePrinter& tiles,
                    const LayoutSheet& sheet)
{
    // The false switches off crop marks here, because the print renderer already draws them around
    // each picture.
    const PrepressMarkOptions options{settings.m_fileInformation, false, settings.m_registrationTargets,
                                      settings.m_greyscaleBar, settings.m_colourBar};
    if (!options.fileInformation && !options.registrationTargets && !options.greyscaleBar && !options.colourBar) return;
    CPoint corner;
    const MarkPageSource source = MarkedContent(layout, sheet.page, corner);
    OndixGDI::CRenderContext rc(painter, OndixGDI::CRenderContext::Printer);
    // The marks are laid out from their own origin: they are moved to the content's corner in page
    // units first, and only then taken through the sheet's tile transform.
    O2DLtGeneral transform = O2DLtTranslate(corner);
    transform += tiles.GetTileTransform(TileRef(0, 0, sheet.tile));
    rc.SetViewTransform(transform);
    // The marks of a separation are drawn directly on the device, not into the plate's raster, so
    // the draw mode has to pick out the ink and apply that plate's screen angle and frequency. A
    // negative plate means a composite sheet, whose marks keep their normal colours.
    if (sheet.plate >= 0)
        rc.PushDrawMode(OndixGDI::CDrawModeSepCMYK(sheet.plate, settings.m_screenAngles[size_t(sheet.plate)],
                                                   settings.m_screenFrequencies[size_t(sheet.plate)]));
    DrawPageMarks(rc, source, options);
    painter.resetTransform();
    painter.setClipping(false);
}

} // namespace

PrintDeviceCaps DeviceCapsOf(const QPagedPaintDevice& device)
{
    // The sizes are in device pixels. Letter paper at 600 dpi with half-inch margins gives an
    // offset of 300 by 300, a printable size of 4500 by 6000 and a full size of 5100 by 6600.
    const int dpi = device.logicalDpiX();
    const QRect full = device.pageLayout().fullRectPixels(dpi), paint = device.pageLayout().paintRectPixels(dpi);
    return PrintDeviceCaps{CSize(paint.left(), paint.top()), CSize(paint.width(), paint.height()),
                           CSize(full.width(), full.height()), CSize(dpi, device.logicalDpiY())};
}

bool PrintLayoutSheets(QPagedPaintDevice& device, CPrintLayoutDoc& layout, CKPrintInfo& settings, bool postScript,
                       std::string& error)
{
    const PrintDeviceCaps caps = DeviceCapsOf(device);
    // This comes before the job and the tile printer are built, since both are constructed from
    // these settings.
    settings.UpdateDeviceMetrics(caps);
    const CLayoutPrintJob job(settings, layout.m_currentPage, layout.GetPageCount(), postScript);
    if (job.GetResult() == CLayoutPrintJob::NoPlateEnabled) {
        error = "No colour plate is chosen for the separations.";
        return false;
    }
    if (job.GetResult() == CLayoutPrintJob::NoPages) {
        error = "There is no page to print.";
        return false;
    }
    QPainter painter;
    // Painting begins only after the job has been accepted, so a refused job never opens the
    // device.
    if (!painter.begin(&device)) {
        error = "The printer cannot print.";
        return false;
    }
    const CTilePrinter tiles(settings);
    for (int n = job.GetFirstSheet(); n <= job.GetLastSheet(); ++n) {
        // Beginning to paint already supplies the first page, so a new one is asked for only from
        // the second sheet on.
        if (n > job.GetFirstSheet() && !device.newPage()) {
            error = "The printer stopped taking pages.";
            return false;
        }
        const LayoutSheet sheet = job.GetSheet(n);
        const O2DLtGeneral transform = tiles.GetTileTransform(TileRef(0, 0, sheet.tile));
        if (sheet.plate < 0) {
            DrawSheet(painter, layout, transform, sheet.page);
            DrawSheetMarks(painter, layout, settings, tiles, sheet);
            continue;
        }
        // A plate is rasterised at the print resolution at most, then laid onto the sheet.
        const double scale = std::min(1.0, GetPreferences().GetPrintResolution() / double(std::max<LONG>(1, caps.resolution.cx)));
        // On a 1200 dpi device with a preference of 600 the scale is 0.5, and a printable area of
        // 9600 by 12000 pixels needs a plate of 4800 by 6000. On a 300 dpi device the scale stays
        // at 1. Rounding up keeps a last partial pixel.
        QImage plate(int(std::ceil(caps.printableSize.cx * scale)), int(std::ceil(caps.printableSize.cy * scale)),
                     QImage::Format_ARGB32);
        // A new QImage has undefined pixels, and white stands for the bare paper.
        plate.fill(Qt::white);
        {
            // The inner block ends this painter before ToPlate rewrites the image's pixels.
            QPainter onPlate(&plate);
            O2DLtGeneral onPlateTransform = transform;
            // The scale follows the tile transform, taking device pixels to plate pixels; drawing
            // the plate over the full printable size undoes it.
            onPlateTransform += O2DLtScale(scale);
            DrawSheet(onPlate, layout, onPlateTransform, sheet.page);
        }
        ToPlate(plate, sheet.plate);
        painter.drawImage(QRectF(0, 0, caps.printableSize.cx, caps.printableSize.cy), plate);
        DrawSheetMarks(painter, layout, settings, tiles, sheet);
    }
    return painter.end();
}
