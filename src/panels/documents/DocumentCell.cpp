/*
 * Draws a document view as a thumbnail with a title and links the cell to the view's window.
 * Selecting the cell activates that window, and the context menu closes it or sends window
 * commands to the main window. The cell keeps plain pointers to view and document, so drawing
 * first asks the isOpen callback whether the document still exists.
 */
#include "src/panels/documents/DocumentCell.h"

#include "platform/ui/WinApp.h"
#include "platform/ui/core/CmdUI.h"
#include "src/commands/view/target/ViewCt.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/view/docview/TavrinView.h"
#include "src/view/navigator/DocumentPicture.h"
#include "src/view/navigator/NavigatorGeometry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>

namespace {

constexpr int kCellInset = 5;
constexpr int kTitleHeight = 15;

} // namespace

// Climbs from the view through its parent widgets to the first MDI window. The dynamic_cast gives
// null for a view that is no widget, and the loop then ends at once.
QMdiSubWindow* ViewWindow(CTavrinView& view)
{
    for (QWidget* widget = dynamic_cast<QWidget*>(&view); widget; widget = widget->parentWidget())
        if (auto* window = qobject_cast<QMdiSubWindow*>(widget)) return window;
    return nullptr;
}

// Does nothing for a view without a window or whose window is in no MDI area.
void ActivateViewWindow(CTavrinView& view)
{
    QMdiSubWindow* window = ViewWindow(view);
    if (!window || !window->mdiArea()) return;
    window->mdiArea()->setActiveSubWindow(window);
    window->setFocus();
}

CDocumentCell::CDocumentCell(CTavrinView* view, CTavrinDoc* document, std::function<bool(const CTavrinDoc*)> isOpen)
    : m_view(view), m_document(document), m_isOpen(std::move(isOpen))
{
}

CRect CDocumentCell::PictureArea(const CRect& cell)
{
    CRect area = cell;
    area.DeflateRect(kCellInset, kCellInset);
    // Leaves the strip that Draw uses for the title: a cell from (0, 0) to (100, 120) gives a
    // picture area from (5, 5) to (95, 100), with the title from 100 to 115.
    area.bottom -= kTitleHeight;
    return area;
}

void CDocumentCell::Draw(QPainter& painter, const CRect& rect)
{
    const COLORREF background = GetSwatchWnd() ? GetSwatchWnd()->GetBackground() : RGB(255, 255, 255);
    painter.fillRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                     QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    // Must come before any use of the document, since a repaint may arrive after it was closed and
    // before its cell is removed. The background is already filled by then, so such a cell is
    // blank.
    if (!m_document || !m_isOpen(m_document)) return;
    const CRect area = PictureArea(rect);
    const CSize canvas(m_document->GetWidth(), m_document->GetHeight());
    // A cell too small for a picture skips the thumbnail but still gets its frame and title.
    if (area.Width() > 0 && area.Height() > 0) {
        const CRect picture = NavigatorGeometry::ThumbnailRect(area, canvas);
        const QImage image = RenderDocumentPicture(*m_document, picture, NavigatorGeometry::DocToThumbnail(picture, canvas));
        if (!image.isNull()) painter.drawImage(picture.left, picture.top, image);
    }
    if (IsSelected()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 2));
        // The pen is 2 wide and centred on the line, so the inset of 1 keeps the frame within the
        // cell.
        painter.drawRect(QRect(rect.left + 1, rect.top + 1, rect.Width() - 2, rect.Height() - 2));
    }
    QFont font("Arial");
    font.setPointSize(8);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(area.left, area.bottom, area.Width(), kTitleHeight), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(m_document->GetTitle()));
}

bool CDocumentCell::GetToolTip(std::string& text) const
{
    if (!m_document) return false;
    text = m_document->GetTitle();
    return true;
}

void CDocumentCell::OnContextMenu(QPoint global)
{
    OUISwatchWnd* swatches = GetSwatchWnd();
    if (!swatches || !m_view) return;
    // The commands below act on the selected cell's window, so a right click on another cell has
    // to select this one first.
    if (!IsSelected()) swatches->SelectCell(swatches->FindCell(this), true);
    // The window is looked up again when an entry is chosen: the cell may be gone by then.
    QMdiSubWindow* window = ViewWindow(*m_view);
    if (!window) return;
    QMenu popup(swatches);
    popup.addAction("Close", window, &QMdiSubWindow::close);
    popup.addSeparator();
    // The View menu's target acts on the selected cell's window and says which entries apply.
    CWnd* main = AfxGetMainWnd();
    for (const auto& [command, text] : {std::pair{CViewCt::ID_DOCUMENT_MINIMIZE, "Minimize"},
                                        std::pair{CViewCt::ID_DOCUMENT_MAXIMIZE, "Maximize"},
                                        std::pair{CViewCt::ID_DOCUMENT_RESTORE, "Restore"}}) {
        // The command number is copied into the lambda because the loop variable is gone by the
        // time the menu runs.
        QAction* action = popup.addAction(text, [main, id = command] {
            if (main) main->SendMessage(WM_COMMAND, WPARAM(id), 0);
        });
        // Asks the main window's command targets for the entry's state; without a main window the
        // entry is disabled.
        CCmdUI state(command);
        if (main) state.DoUpdate(main, true);
        action->setEnabled(main && state.IsEnabled());
    }
    popup.exec(global);
}

void CDocumentCell::Selected(bool selected)
{
    OUISwatchCell::Selected(selected);
    // The test for the active view keeps a selection that merely follows the active window from
    // activating that window again.
    if (selected && m_view && CTavrinView::GetMDIActiveView() != m_view) ActivateViewWindow(*m_view);
}
