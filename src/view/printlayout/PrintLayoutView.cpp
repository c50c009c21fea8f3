/*
 * Connects a print layout to the screen, the select tool and the printer. Changes to the layout
 * arrive in OnUpdate as a hint, which decides between zooming afresh, repainting an area and
 * reading the printer's metrics; the page commands change the layout and then notify its views.
 * Mouse and key events go to the tool, which calls back for hit tests, transforms and the
 * selection. SetLayoutDocument has to come first: without a layout, input, drawing and printing
 * stop at an early return. Paper comes in from a printer through ApplyPrinterPaper and goes back
 * out through LayoutPaper.
 */
#include "src/view/printlayout/PrintLayoutView.h"

#include "platform/gdi/render/RenderContext.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/view/DC.h"
#include "src/print/KPrintInfo.h"
#include "src/settings/Preferences.h"
#include "src/util/progress/ProgressSink.h"
#include "src/util/units/UnitTable.h"
#include "src/print/LayoutGeometry.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/BitmapImage.h"
#include "platform/ui/core/CmdUI.h"
#include "platform/ui/print/SystemPrinters.h"
#include "src/view/printlayout/InfoWnd.h"
#include "src/view/printlayout/LayoutPrinting.h"
#include "src/view/printlayout/PrintLayoutHooks.h"
#include "src/view/printlayout/PrintLayoutRenderers.h"
#include "src/view/printlayout/PrintLayoutStrings.h"
#include "src/view/printlayout/PrintSelectTool.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

// The grid's visibility is also the switch for snapping, so a hidden grid does not attract.
bool CPrintLayoutViewConstrainMan::SnapToGrid() const { return m_view.GetSnapGrid().IsShown(); }

CSize CPrintLayoutViewConstrainMan::GetCanvasSize() const
{
    return m_view.GetLayout() ? m_view.GetLayout()->GetPageSize() : CSize();
}

const CSnapGrid* CPrintLayoutViewConstrainMan::GetSnapGrid() const { return &m_view.GetSnapGrid(); }

O2DLtGeneral CPrintLayoutViewConstrainMan::GetViewTransform() const { return m_view.GetPageToViewTransform(0); }

BEGIN_MESSAGE_MAP(CPrintLayoutView, CBaseScrollView)
    ON_COMMAND(CPrintLayoutView::kCancelTracking, &CPrintLayoutView::OnCancelTracking)
    ON_COMMAND(CPrintLayoutView::kNextPage, &CPrintLayoutView::OnNextPage)
    ON_COMMAND(CPrintLayoutView::kPreviousPage, &CPrintLayoutView::OnPreviousPage)
    ON_COMMAND(CPrintLayoutView::kPrint, &CPrintLayoutView::OnFilePrint)
    ON_UPDATE_COMMAND_UI(CPrintLayoutView::kPrint, &CPrintLayoutView::OnUpdateFilePrint)
    ON_COMMAND(CPrintLayoutView::kPrintSetup, &CPrintLayoutView::OnFilePrintSetup)
    ON_UPDATE_COMMAND_UI(CPrintLayoutView::kPrintSetup, &CPrintLayoutView::OnUpdateFilePrint)
END_MESSAGE_MAP()

CPrintLayoutView::CPrintLayoutView(CKPrintInfo* settings, QWidget* parent)
    : CBaseScrollView(parent), m_settings(settings), m_tool(std::make_unique<CPrintSelectTool>(*this)),
      m_constrain(*this), m_infoBar(new CInfoWnd(*this))
{
    // Qt otherwise sends moves only while a button is down, and the tool could not follow the
    // pointer over the handles.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

CPrintLayoutView::~CPrintLayoutView() { SetDocument(nullptr); }

void CPrintLayoutView::SetLayoutDocument(CPrintLayoutDoc* layout)
{
    SetDocument(layout);
    m_layout = layout;
    // The selection points into the previous layout and the images were made for its pictures, so
    // both go before the new layout is shown.
    m_selected = nullptr;
    m_selectedPage = -1;
    m_pictureImages.clear();
    OnInitialUpdate();
}

void CPrintLayoutView::OnInitialUpdate()
{
    // Made before RefreshLayout, which returns at once without it. It is null when the layout is
    // null, which is why methods that test only m_tileLayout go on to use m_layout.
    m_tileLayout = m_layout ? std::make_unique<CTileLayout>(*m_layout, m_settings) : nullptr;
    SetPhysicalResolution(1440);
    RefreshLayout();
    m_infoBar->UpdatePageText();
}

void CPrintLayoutView::RefreshLayout()
{
    if (!m_tileLayout) return;
    // GetViewInsets answers from the bar's visibility, so this is settled before the zoom below.
    m_infoBar->setVisible(m_layout->m_mode != CPrintLayoutDoc::PrintLayout);
    SetUnits(GetPreferences().GetMIPUnits());
    const CRect extent = m_tileLayout->GetExtent(0);
    SetDocumentRect(extent);
    SetZoomRange(1, 5000, 1000);
    ZoomToRect(extent, true);
    m_infoBar->RecalcLayout();
    update();
}

void CPrintLayoutView::SetUnits(int unit)
{
    SetPhysicalResolution(1440);
    SetUnitsPerInch(1440);
    ReadGridPreferences();
    SetCurrentUnit(unit);
    SetSecondaryUnit(unit);
}

void CPrintLayoutView::GetViewInsets(CRect& insets) const
{
    insets.SetRectEmpty();
    // isHidden() reports an explicit hide. isVisible() would also be false while the parent window
    // is not yet shown, and the bar's height would then be missed.
    if (!m_infoBar->isHidden()) insets.bottom = CInfoWnd::kHeight;
}

void CPrintLayoutView::OnSize()
{
    CBaseScrollView::OnSize();
    // Each resize fits the whole extent again, so a zoom chosen by the user does not survive it.
    if (m_layout) RefreshLayout();
    m_infoBar->RecalcLayout();
}

// A null picture forces the page to -1, so no page outlives a cleared selection. Nothing is
// repainted here: the tool puts the call between HintPictureChanging and HintPictureChanged.
void CPrintLayoutView::Select(CLayoutPicture* picture, int page)
{
    m_selected = picture;
    m_selectedPage = picture ? page : -1;
}

int CPrintLayoutView::GetPageAt(CPoint point) const
{
    if (!m_tileLayout) return -1;
    // ApplyTo changes the point in place, from view pixels to document units; the tile found there
    // then gives the page.
    O2DDblPoint at(point);
    GetViewToDocTransform().ApplyTo(at);
    return m_tileLayout->GetTilePage(m_tileLayout->HitTest(at.Round(), m_layout->m_currentPage));
}

O2DLtGeneral CPrintLayoutView::GetViewToPageTransform(int page) const
{
    O2DLtGeneral transform = GetViewToDocTransform();
    // The steps run from view to document to page. GetPageToViewTransform takes the same steps
    // inverted and in the opposite order, so a change to one needs its mirror in the other.
    if (m_tileLayout) transform += m_tileLayout->GetInverseTileTransform(m_tileLayout->GetTileFromPage(page));
    return transform;
}

O2DLtGeneral CPrintLayoutView::GetPageToViewTransform(int page) const
{
    O2DLtGeneral transform = m_tileLayout ? m_tileLayout->GetTileTransform(m_tileLayout->GetTileFromPage(page)) : O2DLtGeneral();
    transform += GetDocToViewTransform();
    return transform;
}

std::pair<CLayoutPicture*, int> CPrintLayoutView::HitTestPicture(CPoint point) const
{
    const int page = GetPageAt(point);
    if (page < 0) return {nullptr, -1};
    CLayoutSpread* spread = m_layout->GetSpread(page);
    O2DDblPoint at(point);
    GetViewToPageTransform(page).ApplyTo(at);
    for (int i = 0; i < spread->GetCount(); ++i) {
        CLayoutPicture* picture = spread->GetAt(i);
        O2DLtBase toPicture;
        // A transform without an inverse gives no way back into the picture's own space, so such a
        // picture cannot be hit.
        if (!picture->GetTransform().GetInverse(toPicture)) continue;
        // Each picture starts from a fresh copy of the page point. Testing in the picture's own
        // space lets a turned picture be hit by its real outline instead of its bounding box.
        O2DDblPoint local = at;
        toPicture.ApplyTo(local);
        const CRect frame = picture->GetFrame(true);
        // Right and bottom edges are outside: a frame from 0 to 1440 takes 0 but not 1440, so
        // frames that touch do not share a point.
        if (local.x >= frame.left && local.x < frame.right && local.y >= frame.top && local.y < frame.bottom)
            return {picture, page};
    }
    return {nullptr, -1};
}

// The reference lasts only until the next call that adds an image or until the cache is cleared,
// because the vector may move its elements.
const QImage& CPrintLayoutView::PictureImage(const Kernel::CPtr<LockedBitmap>& raster)
{
    for (const auto& [bitmap, image] : m_pictureImages)
        if (bitmap == raster) return image;
    constexpr size_t kKept = 64;
    // The cache is emptied as a whole: with 64 images kept, a 65th raster clears them and starts
    // again at one.
    if (m_pictureImages.size() >= kKept) m_pictureImages.clear();
    m_pictureImages.emplace_back(raster, BitmapToImage(*raster));
    return m_pictureImages.back().second;
}

void CPrintLayoutView::HideFeedback()
{
    // Hides are counted, so they may nest, and only the first one repaints. After two hides and
    // one show the count is 1 and the handles stay away.
    if (m_feedbackHidden++ == 0) update();
}

void CPrintLayoutView::ShowFeedback()
{
    // A show without a matching hide is ignored, which keeps the count from going below 0.
    if (m_feedbackHidden > 0 && --m_feedbackHidden == 0) update();
}

void CPrintLayoutView::InvalidateSelection()
{
    const CLayoutPicture* picture = m_selected;
    // In single-image mode the first picture of the first spread is meant, whatever is selected.
    if (m_layout && m_layout->m_mode == CPrintLayoutDoc::SingleImage)
        picture = m_layout->GetSpreadCount() > 0 && m_layout->GetSpread(0)->GetCount() > 0 ? m_layout->GetSpread(0)->GetAt(0)
                                                                                          : nullptr;
    if (!picture) return;
    CRect frame = picture->GetPageFrame();
    // The margin is a quarter inch in page units, so its size on screen follows the zoom: 24
    // pixels where an inch takes 96. The single pixel below is added after mapping, in view units.
    frame.InflateRect(360, 360);
    CRect area = LayoutGeometry::MapRect(GetPageToViewTransform(0), frame);
    area.InflateRect(1, 1);
    InvalidateRect(area);
}

void CPrintLayoutView::OnUpdate(IDocumentView*, LPARAM hint, CObject*)
{
    switch (hint) {
    case CPrintLayoutDoc::HintPage:
        // The tile layout was made with these print settings, so their metrics are renewed before
        // its extent is read.
        RefreshPrinterMetrics();
        RefreshLayout();
        break;
    case CPrintLayoutDoc::HintSettings:
    case CPrintLayoutDoc::HintUnits:
        RefreshLayout();
        break;
    case CPrintLayoutDoc::HintPrinter:
        RefreshPrinterMetrics();
        break;
    // This hint and HintPictureChanged come as a pair around a change: the first marks the old
    // area, the second the new one. A sender that leaves out the second keeps the feedback count
    // raised, and the handles stay hidden.
    case CPrintLayoutDoc::HintPictureChanging:
        HideFeedback();
        InvalidateSelection();
        break;
    case CPrintLayoutDoc::HintPictureChanged:
        InvalidateSelection();
        ShowFeedback();
        break;
    case CPrintLayoutDoc::HintImagesAdded:
        m_pictureImages.clear();
        if (m_layout && m_layout->m_mode != CPrintLayoutDoc::PrintLayout) update();
        break;
    case CPrintLayoutDoc::HintViewOptions:
        ReadGridPreferences();
        update();
        break;
    case 0:
    case CPrintLayoutDoc::HintImageRemoved:
    case CPrintLayoutDoc::HintCrop:
        m_pictureImages.clear();
        update();
        break;
    default:
        break;
    }
    m_infoBar->UpdatePageText();
    if (onLayoutUpdate) onLayoutUpdate(hint);
}

void CPrintLayoutView::OnDraw(CDC* dc)
{
    QPainter* painter = dc->GetPainter();
    if (!painter) return;
    CRect client;
    GetClientRect(&client);
    // Painted before the test for a layout, so an empty view still shows its ground.
    painter->fillRect(QRect(0, 0, client.Width(), client.Height()), QColor(0x9F, 0x9F, 0x9F));
    if (!m_tileLayout) return;
    painter->save();
    OndixGDI::CRenderContext rc(*painter, OndixGDI::CRenderContext::Screen);
    CPrintLayoutViewRenderer renderer(*this);
    rc.Update(renderer);
    painter->restore();
    // Drawn after restore(), on top of the pages and free of the painter state the renderer left.
    if (m_feedbackHidden == 0) m_tool->DrawFeedback(*painter);
}

namespace {

UINT KeyFlags(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? CPrintLayoutTool::kShift : 0) |
           (modifiers & Qt::ControlModifier ? CPrintLayoutTool::kCtrl : 0);
}

CPoint PointOf(const QMouseEvent* event) { return CPoint(event->position().toPoint().x(), event->position().toPoint().y()); }

} // namespace

void CPrintLayoutView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_layout) return;
    setFocus();
    m_tool->OnLButtonDown(KeyFlags(event->modifiers()), PointOf(event));
}

void CPrintLayoutView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_layout) return;
    m_tool->OnLButtonUp(KeyFlags(event->modifiers()), PointOf(event));
}

void CPrintLayoutView::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_layout) return;
    m_tool->OnMouseMove(KeyFlags(event->modifiers()), PointOf(event));
}

void CPrintLayoutView::keyPressEvent(QKeyEvent* event)
{
    // Qt may fold several repeats of a held key into one event; the tool gets their number, at
    // least 1.
    if (m_layout) m_tool->OnKeyDown(event->key(), std::max(1, event->count()));
    CBaseScrollView::keyPressEvent(event);
}

void CPrintLayoutView::ReadGridPreferences()
{
    const CPreferences& preferences = GetPreferences();
    m_snapGrid.SetStyle(CSnapGrid::kStyleDots);
    m_snapGrid.SetColour(preferences.GetMIPSnapGridColour());
    m_snapGrid.SetShown(preferences.GetMIPShowGrid());
    const auto spacing = [](float value) { return value > 0 ? value : 720.0f; }; // half an inch until read
    m_snapGrid.SetSpacing(spacing(preferences.GetMIPSnapGridSpacingX()), spacing(preferences.GetMIPSnapGridSpacingY()));
}

void CPrintLayoutView::UpdateCursor() { setCursor(m_tool->GetCursor()); }

void CPrintLayoutView::OnCancelTracking() { m_tool->CancelTracking(); }

void CPrintLayoutView::OnNextPage()
{
    // Pages count from 0: with three pages the last index is 2 and the command stops there. A
    // layout with no pages also stops, as 0 >= -1.
    if (!m_layout || m_layout->m_currentPage >= m_layout->GetPageCount() - 1) return;
    ++m_layout->m_currentPage;
    m_layout->NotifyViews(CPrintLayoutDoc::HintPage);
}

void CPrintLayoutView::OnPreviousPage()
{
    if (!m_layout || m_layout->m_currentPage <= 0) return;
    --m_layout->m_currentPage;
    m_layout->NotifyViews(CPrintLayoutDoc::HintPage);
}

void CPrintLayoutView::OnUpdateFilePrint(CCmdUI* cmdUI) { cmdUI->Enable(m_layout != nullptr && m_settings != nullptr); }

void CPrintLayoutView::ApplyPrinterPaper(const QPageLayout& paper)
{
    // Paper sizes are exact in millimetres, margins in points.
    const QRectF full = paper.fullRect(QPageLayout::Millimeter);
    const QMarginsF margins = paper.margins(QPageLayout::Point);
    // There are 1440 units to the inch and 20 to the point. A4, 210 by 297 mm, becomes 11906 by
    // 16838, and a margin of 18 points becomes 360.
    const auto fromMillimetres = [](double mm) { return LayoutGeometry::RoundToLong(mm * 1440 / 25.4); };
    const auto fromPoints = [](double points) { return LayoutGeometry::RoundToLong(points * 20); };
    // The rectangle holds four separate margins, not the corners of an area.
    m_layout->m_printableMargins = CRect(fromPoints(margins.left()), fromPoints(margins.top()), fromPoints(margins.right()),
                                         fromPoints(margins.bottom()));
    m_layout->SetPageSize(CSize(fromMillimetres(full.width()), fromMillimetres(full.height())));
    RefreshLayout();
}

QPageLayout CPrintLayoutView::LayoutPaper() const
{
    const CSize paper = m_layout->GetPageSize();
    const CRect margins = m_layout->m_printableMargins;
    const bool landscape = paper.cx > paper.cy;
    // QPageSize takes the upright size and the orientation turns it. A layout of 15840 by 12240
    // goes out as 8.5 by 11 inches, landscape; a square page counts as portrait.
    const QSizeF portrait(std::min(paper.cx, paper.cy) / 1440.0, std::max(paper.cx, paper.cy) / 1440.0);
    return QPageLayout(QPageSize(portrait, QPageSize::Inch), landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(margins.left / 20.0, margins.top / 20.0, margins.right / 20.0, margins.bottom / 20.0),
                       QPageLayout::Point);
}

void CPrintLayoutView::OnFilePrint()
{
    const PrintLayoutHooks& hooks = GetPrintLayoutHooks();
    if (!m_layout || !m_settings || !hooks.runPrintSheet) return;
    // Print ranges count from 1, unlike m_currentPage. They are set before the sheet runs, so that
    // it opens on the full range.
    m_settings->m_minPage = 1;
    m_settings->m_maxPage = m_layout->GetPageCount();
    m_settings->m_fromPage = 1;
    m_settings->m_toPage = m_settings->m_maxPage;
    const PrintSheetResult sheet = hooks.runPrintSheet(*m_settings, this);
    if (sheet.result == PrintSheetResult::Cancelled) return;
    // Asked for after the sheet has run, since another printer may have been chosen there.
    const std::string name = OCSystemPrinters::CurrentName();
    std::unique_ptr<QPrinter> printer = OCSystemPrinters::MakePrinter(name);
    // A job printed to a file needs no queue: it becomes a PDF file.
    if (!printer && sheet.result == PrintSheetResult::Print && m_settings->m_printToFile) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
    }
    const auto fail = [](const std::string& message) { OCShowMessage(OCMessageKind::Error, message); };
    if (!printer) {
        // Only a request to print reports the missing printer; closing the sheet without one ends
        // silently.
        if (sheet.result == PrintSheetResult::Print)
            fail(OCResString(PrintLayoutStrings::kNoPrinter, PrintLayoutStrings::Module()).str());
        return;
    }
    // Closing the sheet still takes over the printer's paper. Printing on an unchanged printer
    // skips this, and the layout keeps its own paper.
    if (sheet.result == PrintSheetResult::Close || sheet.printerChanged) {
        ApplyPrinterPaper(printer->pageLayout());
        if (sheet.result == PrintSheetResult::Close) return;
    }
    // The sheets are the pages the studio shows.
    printer->setPageLayout(LayoutPaper());
    printer->setCopyCount(m_settings->m_copies);
    // Naming a file makes Qt write the job there instead of sending it to the queue, even for a
    // real printer.
    if (m_settings->m_printToFile) printer->setOutputFileName(QString::fromStdString(sheet.outputFile));
    // The main window's progress says a job is under way while its sheets are printed.
    IProgressSink* progress = GetProgressSink();
    if (progress) progress->SetProgressText(OCResString(PrintLayoutStrings::kPrintingDocument, PrintLayoutStrings::Module()).str());
    std::string error;
    const bool printed = PrintLayoutSheets(*printer, *m_layout, *m_settings, IsPostScriptPrinter(name), error);
    // Ended on success and failure alike, and before the error message, so no progress is left
    // showing behind it.
    if (progress) progress->EndProgress();
    if (!printed) fail(error);
}

void CPrintLayoutView::RefreshPrinterMetrics()
{
    if (!m_settings) return;
    if (std::unique_ptr<QPrinter> printer = OCSystemPrinters::MakePrinter(OCSystemPrinters::CurrentName()))
        m_settings->UpdateDeviceMetrics(DeviceCapsOf(*printer));
}

void CPrintLayoutView::OnFilePrintSetup()
{
    const PrintLayoutHooks& hooks = GetPrintLayoutHooks();
    std::unique_ptr<QPrinter> printer = OCSystemPrinters::MakePrinter(OCSystemPrinters::CurrentName());
    // The tests run in order, so the dialog opens only with a layout, a printer and a hook. If it
    // is not confirmed, nothing has changed yet.
    if (!m_layout || !printer || !hooks.runPageSetup || !hooks.runPageSetup(*printer, this)) return;
    // RefreshPrinterMetrics makes a new printer object instead of using this one, so the confirmed
    // paper is recorded first.
    OCSystemPrinters::SetCurrentPageLayout(printer->pageLayout());
    ApplyPrinterPaper(printer->pageLayout());
    RefreshPrinterMetrics();
    m_layout->NotifyViews(CPrintLayoutDoc::HintSettings);
}
