/*
 * Shows print templates in a gallery window and handles one command beyond those of the base
 * class. OnCommand picks out the save command by its id and leaves the others to CGalleryWnd.
 * Saving works on the category shown at that moment and reports a failed write in a message box.
 */
#include "src/dialogs/galleries/PrintTemplateGalleryWnd.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/print/templates/PrintTemplateManager.h"

#include <QFileDialog>

namespace {

constexpr int kThemedFaceColour = 1000;

// The manager, its templates drawn on the button face (or the themed one) from now on, before
// the window loads the first category it shows.
CPrintTemplateManager& ManagerOnButtonFace()
{
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    OUIXTPMetrics::GetXTPColour(kThemedFaceColour, face);
    CPrintTemplateItem::SetDefaultBackground(face);
    return GetPrintTemplateManager();
}

} // namespace

CPrintTemplateGalleryWnd::CPrintTemplateGalleryWnd(QWidget* parent) : CGalleryWnd(ManagerOnButtonFace(), true, parent) {}

// The lower bound of 1 keeps the cell from being empty while the window has no width.
CSize CPrintTemplateGalleryWnd::GetCellSize() const { return CSize(std::max(1, width()), kCellHeight); }

CPrintTemplateItem* CPrintTemplateGalleryWnd::GetSelectedTemplate() const
{
    return dynamic_cast<CPrintTemplateItem*>(GetSelectedItem());
}

bool CPrintTemplateGalleryWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The command id is in the low word of wParam; the high word is not looked at.
    if (LOWORD(DWORD(wParam)) != CPrintTemplateManager::ID_SAVE_FOR_FOTREL) return CGalleryWnd::OnCommand(wParam, lParam);
    OnSaveForFotrel();
    return true;
}

void CPrintTemplateGalleryWnd::OnSaveForFotrel()
{
    const CGalleryGroup* group = GetManager().GetGroup(GetShownGroup());
    if (!group) return;
    QFileDialog dialog(this, QString(), QString(), "Template(*.qzv)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("qzv");
    // Leaving the file dialog without a choice ends the command silently.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    std::string error;
    if (!SaveFotrelTemplates(*group, dialog.selectedFiles().front().toStdString(), error))
        OCShowMessage(OCMessageKind::Error, error);
}
