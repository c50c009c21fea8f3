#include "src/dialogs/galleries/PrintTemplateGalleryWnd.h"

#include "platform/common/OCMessage.h"
#include "platform/ui/bars/XTPPaintManager.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/print/templates/PrintTemplateManager.h"

#include <QFileDialog>

namespace {
constexpr int kThemedFaceColour = 1000;
} // namespace

CPrintTemplateGalleryWnd::CPrintTemplateGalleryWnd(QWidget* parent) : CGalleryWnd(GetPrintTemplateManager(), true, parent)
{
    // Template cells are drawn on the button face, or the themed one.
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    OUIXTPMetrics::GetXTPColour(kThemedFaceColour, face);
    CPrintTemplateItem::SetDefaultBackground(face);
}

CSize CPrintTemplateGalleryWnd::GetCellSize() const { return CSize(std::max(1, width()), kCellHeight); }

CPrintTemplateItem* CPrintTemplateGalleryWnd::GetSelectedTemplate() const
{
    return dynamic_cast<CPrintTemplateItem*>(GetSelectedItem());
}

bool CPrintTemplateGalleryWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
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
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    std::string error;
    if (!SaveFotrelTemplates(*group, dialog.selectedFiles().front().toStdString(), error))
        OCShowMessage(OCMessageKind::Error, error);
}
