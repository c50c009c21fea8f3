/*
 * Draws the current picture-brush category as a grid of cells and passes clicks on to the tool and
 * menu choices to the tab. It stores no tips: a cell index is also the entry's index in
 * ImageListManager, so Rebuild must run whenever the manager's category or entries change. A
 * selected tip reaches the tool through BrushToolLink, while OnCommand sends the menu's commands
 * up to the parent.
 */
#include "src/panels/brushes/ImageBrushGallery.h"

#include "src/dialogs/galleries/GalleryPainterCanvas.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/brushes/BrushGalleryStrings.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/galleries/core/GalleryStrings.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/galleries/picturebrushes/PictureBrushSample.h"

#include "src/panels/brushes/BrushTabCt.h"

#include <QMenu>
#include <QPainter>

namespace {
// The sample leaves this margin inside the cell.
constexpr int kIbgInset = 3;
} // namespace

CImageBrushGallery::CImageBrushGallery(QWidget* parent) : CItemWnd(parent) {}

int CImageBrushGallery::GetItemCount() const { return ImageListManager::Instance().GetFileCount(); }

VirUVPictureBrushTip* CImageBrushGallery::GetSelectedTip() const
{
    return ImageListManager::Instance().GetPictureBrushTip(GetSelectedIndex());
}

void CImageBrushGallery::Rebuild()
{
    // An empty category gets -1, no selection. Resetting matters because the old index may lie
    // past the last entry of the new category.
    SetSelection(GetItemCount() > 0 ? 0 : -1, false);
    UpdateScrollBars();
    update();
}

void CImageBrushGallery::DrawItem(QPainter& painter, int index, const CRect& cell, const CRect&)
{
    const QRect place(cell.left, cell.top, cell.Width(), cell.Height());
    painter.fillRect(place, Qt::white);
    if (VirUVPictureBrushTip* tip = ImageListManager::Instance().GetPictureBrushTip(index)) {
        // A 28 by 28 cell gives a 22 by 22 sample, drawn (28 - 22) / 2 = 3 pixels in from the left
        // and top. An entry without a tip, or one that yields no sample, stays white.
        const int width = cell.Width() - 2 * kIbgInset, height = cell.Height() - 2 * kIbgInset;
        if (const Kernel::CPtr<LockedBitmap> sample = RenderPictureBrushSample(*tip, width, height))
            painter.drawImage(cell.left + (cell.Width() - width) / 2, cell.top + (cell.Height() - height) / 2,
                              CGalleryPainterCanvas::ToImage(*sample));
    }
    if (index == GetSelectedIndex()) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the rectangle's width and height, so the
        // rectangle is made 27 by 27 to keep the frame inside a 28 by 28 cell.
        painter.drawRect(place.adjusted(0, 0, -1, -1));
    }
}

void CImageBrushGallery::SelectItem(int index, UINT keyFlags, CPoint pointInCell)
{
    CItemWnd::SelectItem(index, keyFlags, pointInCell);
    const BrushToolLink& link = GetBrushToolLink();
    const VirUVPictureBrushTip* tip = ImageListManager::Instance().GetPictureBrushTip(index);
    // The callbacks are tested before the call because they may not have been filled in yet. While
    // another tool is current, selecting a cell changes only the gallery and the tool keeps its
    // tip.
    if (tip && link.currentToolId && link.currentToolId() == CBrushTipManager::kPictureBrushTool && link.giveCurrentTool)
        link.giveCurrentTool(*tip);
    InvalidateItem(index);
}

void CImageBrushGallery::GetItemToolTip(int index, std::string& text) const
{
    const VirUVPictureBrushTip* tip = ImageListManager::Instance().GetPictureBrushTip(index);
    text = tip ? tip->m_Name : std::string();
}

void CImageBrushGallery::AddContextMenuItems(QMenu& menu, int)
{
    const bool writable = ImageListManager::Instance().IsCurrentUserCategory();
    const struct {
        UINT id;
        std::string text;
        bool enabled;
    } entries[] = {
        {CBrushTabCt::ID_PICTURE_BRUSH_OPTIONS, BrushGalleryStrings::Text(BrushGalleryStrings::IDS_BRUSH_OPTIONS),
         GetSelectedTip() != nullptr},
        {CBrushTabCt::ID_PICTURE_DELETE_BRUSH, BrushGalleryStrings::Text(BrushGalleryStrings::IDS_DELETE_BRUSH),
         writable && GetSelectedIndex() >= 0},
        {CBrushTabCt::ID_PICTURE_ADD_CATEGORY, GalleryStrings::Text(GalleryStrings::IDS_ADD_CATEGORY), true},
        {CBrushTabCt::ID_PICTURE_DELETE_CATEGORY, GalleryStrings::Text(GalleryStrings::IDS_DELETE_CATEGORY), writable},
    };
    // The command id travels as the action's data. OnCommand forwards just these four ids, so an
    // entry added here needs its id added there too.
    for (const auto& entry : entries) {
        QAction* action = menu.addAction(QString::fromStdString(entry.text));
        action->setData(entry.id);
        action->setEnabled(entry.enabled);
    }
}

bool CImageBrushGallery::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    if (id != CBrushTabCt::ID_PICTURE_BRUSH_OPTIONS && id != CBrushTabCt::ID_PICTURE_DELETE_BRUSH &&
        id != CBrushTabCt::ID_PICTURE_ADD_CATEGORY && id != CBrushTabCt::ID_PICTURE_DELETE_CATEGORY)
        return CItemWnd::OnCommand(wParam, lParam);
    // The notification code is 0, so the tab sees a plain command; its own OnCommand matches none
    // of these ids and passes them to its base class. The command counts as handled even without a
    // parent.
    if (CWnd* tab = GetParent()) tab->SendMessage(WM_COMMAND, WPARAM(id), 0);
    return true;
}
