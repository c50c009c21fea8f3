#include "src/panels/brushes/ImageBrushGallery.h"

#include "src/dialogs/galleries/GalleryPainterCanvas.h"
#include "src/drawingengine/viruv/VirUVPictureBrushTip.h"
#include "src/galleries/brushes/BrushGalleryStrings.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/galleries/core/GalleryStrings.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/galleries/picturebrushes/PictureBrushSample.h"

#include "src/panels/brushes/BrushTabCt.h"
#include "src/panels/brushes/BrushTabStrings.h"
#include "src/view/toolbase/ActiveView.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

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
    SetSelection(GetItemCount() > 0 ? 0 : -1, false);
    UpdateScrollBars();
    update();
}

void CImageBrushGallery::DrawItem(QPainter& painter, int index, const CRect& cell, const CRect&)
{
    const QRect place(cell.left, cell.top, cell.Width(), cell.Height());
    painter.fillRect(place, Qt::white);
    if (VirUVPictureBrushTip* tip = ImageListManager::Instance().GetPictureBrushTip(index)) {
        const int width = cell.Width() - 2 * kIbgInset, height = cell.Height() - 2 * kIbgInset;
        if (const Kernel::CPtr<LockedBitmap> sample = RenderPictureBrushSample(*tip, width, height))
            painter.drawImage(cell.left + (cell.Width() - width) / 2, cell.top + (cell.Height() - height) / 2,
                              CGalleryPainterCanvas::ToImage(*sample));
    }
    if (index == GetSelectedIndex()) {
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(place.adjusted(0, 0, -1, -1));
    }
}

void CImageBrushGallery::SelectItem(int index, UINT keyFlags, CPoint pointInCell)
{
    CItemWnd::SelectItem(index, keyFlags, pointInCell);
    const BrushToolLink& link = GetBrushToolLink();
    const VirUVPictureBrushTip* tip = ImageListManager::Instance().GetPictureBrushTip(index);
    if (tip && link.currentToolId && link.currentToolId() == CBrushTipManager::kPictureBrushTool && link.giveCurrentTool)
        link.giveCurrentTool(*tip);
    InvalidateItem(index);
}

void CImageBrushGallery::GetItemToolTip(int index, std::string& text) const
{
    const VirUVPictureBrushTip* tip = ImageListManager::Instance().GetPictureBrushTip(index);
    text = tip ? tip->m_Name : std::string();
}

std::vector<CImageBrushGallery::MenuEntry> CImageBrushGallery::MenuEntries(bool overCell) const
{
    const ImageListManager& pictures = ImageListManager::Instance();
    const bool category = pictures.GetCurrent() >= 0;
    if (overCell && !category) return {};
    const bool writable = category && pictures.IsCurrentUserCategory();
    const bool selected = GetSelectedIndex() >= 0;
    return {
        {CBrushTabCt::ID_PICTURE_NEW_BRUSH, BrushGalleryStrings::Text(BrushGalleryStrings::IDS_NEW_BRUSH),
         writable && GetActiveDocument() != nullptr},
        {CBrushTabCt::ID_PICTURE_BRUSH_OPTIONS, BrushGalleryStrings::Text(BrushGalleryStrings::IDS_BRUSH_OPTIONS), overCell},
        {CBrushTabCt::ID_PICTURE_DELETE_BRUSH, BrushGalleryStrings::Text(BrushGalleryStrings::IDS_DELETE_BRUSH),
         overCell ? writable : (!category || writable) && selected},
        {CBrushTabCt::ID_PICTURE_MASTER_IMAGE, BrushTabStrings::MenuText(BrushTabStrings::IDS_OPEN_MASTER_IMAGE), overCell},
        {CBrushTabCt::ID_PICTURE_ADD_CATEGORY, GalleryStrings::Text(GalleryStrings::IDS_ADD_CATEGORY), true},
        {CBrushTabCt::ID_PICTURE_DELETE_CATEGORY, GalleryStrings::Text(GalleryStrings::IDS_DELETE_CATEGORY), writable},
        {CBrushTabCt::ID_PICTURE_IMPORT, BrushTabStrings::MenuText(BrushTabStrings::IDS_IMPORT), writable},
    };
}

void CImageBrushGallery::AddContextMenuItems(QMenu& menu, int index)
{
    for (const MenuEntry& entry : MenuEntries(index >= 0)) {
        QAction* action = menu.addAction(QString::fromStdString(entry.text));
        action->setData(entry.id);
        action->setEnabled(entry.enabled);
    }
}

void CImageBrushGallery::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() != Qt::RightButton || HitTest(CPoint(at.x(), at.y())) >= 0) {
        CItemWnd::mousePressEvent(event);
        return;
    }
    QMenu menu(this);
    AddContextMenuItems(menu, -1);
    if (QAction* chosen = menu.exec(mapToGlobal(at)))
        SendMessage(WM_COMMAND, MAKEWPARAM(WORD(chosen->data().toUInt()), 0), 0);
}

bool CImageBrushGallery::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const auto entries = MenuEntries(false);
    const bool ours = std::any_of(entries.begin(), entries.end(), [id](const MenuEntry& e) { return e.id == id; });
    if (!ours) return CItemWnd::OnCommand(wParam, lParam);
    if (CWnd* tab = GetParent()) tab->SendMessage(WM_COMMAND, WPARAM(id), 0);
    return true;
}
