/*
 * Switches one combo box between two galleries that share the same place. DoUpdateCmdUI reads the
 * current tool and sets the mode; SetPictureMode then shows one gallery, hides the other and
 * refills the combo from the manager of that mode. A combo row is also the group or category
 * index, so rows must keep the managers' order. Picks go from the combo to the gallery or manager
 * in OnCommand, and group changes come back as kGroupChanged or through the observer calls.
 */
#include "src/panels/brushes/BrushTabDlg.h"

#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/panels/brushes/BrushGalleryWnd.h"
#include "src/galleries/brushes/BrushTipManager.h"
#include "src/galleries/picturebrushes/ImageListManager.h"
#include "src/panels/brushes/ImageBrushGallery.h"
#include "src/view/toolbase/ToolManager.h"

CBrushTabDlg::CBrushTabDlg()
    : LXDockDialogBase(kTemplate), m_brushGallery(std::make_unique<CBrushGalleryWnd>())
{
    GetBrushTipManager().AddObserver(this);
    m_combo = new CComboBox(this);
    m_combo->SetDlgCtrlID(kComboId);
    m_brushGallery->setParent(this);
    m_brushGallery->SetDlgCtrlID(kBrushGalleryId);
    m_brushGallery->show();
    m_pictureGallery = new CImageBrushGallery(this);
    m_pictureGallery->SetDlgCtrlID(kPictureGalleryId);
    m_pictureGallery->hide();
    ImageListManager::Instance().StartUp();
    // RefillCombo and LayOut use the combo and the galleries without null tests, so they come
    // after all of them have been made.
    RefillCombo();
    LayOut();
}

// The combo and the picture gallery are left to their Qt parent. The brush gallery has the same
// parent, but deleting it here takes it off the child list, so it is destroyed only once.
CBrushTabDlg::~CBrushTabDlg()
{
    // The gallery lets its group go before the tab stops using the manager.
    m_brushGallery.reset();
    GetBrushTipManager().RemoveObserver(this);
}

const std::vector<MenuItemDef>* CBrushTabDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kMenuName);
}

void CBrushTabDlg::SetPictureMode(bool on)
{
    // DoUpdateCmdUI calls this repeatedly; the early return keeps the combo and the selected
    // picture brush from being reset each time.
    if (on == m_pictureMode) return;
    m_pictureMode = on;
    m_brushGallery->setVisible(!on);
    m_pictureGallery->setVisible(on);
    RefillCombo();
}

void CBrushTabDlg::DoUpdateCmdUI(int)
{
    SetPictureMode(CToolManager::Instance().GetCurrentToolId() == CToolManager::kPictureBrushTool);
}

void CBrushTabDlg::RefillCombo()
{
    m_combo->ResetContent();
    if (!m_pictureMode) {
        const CBrushTipManager& manager = GetBrushTipManager();
        for (int group = 0; group < manager.GetGroupCount(); ++group) m_combo->AddString(manager.GetGroup(group)->GetName());
        m_combo->SetCurSel(m_brushGallery->GetShownGroup());
        return;
    }
    const ImageListManager& pictures = ImageListManager::Instance();
    for (int category = 0; category < pictures.GetCategoryCount(); ++category)
        m_combo->AddString(pictures.GetCategoryName(category));
    SyncImageListCombo();
}

void CBrushTabDlg::FillGroups()
{
    if (!m_pictureMode) RefillCombo();
}

void CBrushTabDlg::SyncImageListCombo()
{
    const int current = ImageListManager::Instance().GetCurrent();
    if (m_combo->GetCurSel() != current) m_combo->SetCurSel(current);
    m_pictureGallery->Rebuild();
}

void CBrushTabDlg::OnGroupDeleted(CGalleryObserver*, int group)
{
    // Only the deleted group's row goes, and the rows after it move up by one. In picture mode the
    // rows are categories, so a group index must not touch them.
    if (!m_pictureMode && group >= 0 && group < m_combo->GetCount()) m_combo->removeItem(group);
}

bool CBrushTabDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (id == kComboId && code == CBN_SELCHANGE) {
        const int picked = m_combo->GetCurSel();
        ImageListManager& pictures = ImageListManager::Instance();
        if (!m_pictureMode) {
            m_brushGallery->SelectGroup(picked);
        } else if (picked != pictures.GetCurrent()) {
            // Reached only for a category other than the current one, so picking the same row
            // again neither loads it anew nor resets the selected brush.
            pictures.LoadCategory(picked);
            SyncImageListCombo();
        }
        return true;
    }
    if (id == kBrushGalleryId && code == CGalleryWnd::kGroupChanged) {
        m_combo->SetCurSel(m_brushGallery->GetShownGroup());
        return true;
    }
    return LXDockDialogBase::OnCommand(wParam, lParam);
}

void CBrushTabDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

void CBrushTabDlg::LayOut()
{
    // For a tab of 200 by 300 and a combo 22 high, the combo gets x 2, width 196, and the
    // galleries get x 2, y 27, width 198, height 273. The clamps to 0 prevent negative sizes in a
    // tiny tab.
    const int cx = width(), cy = height();
    const int comboBottom = m_combo->sizeHint().height();
    m_combo->setGeometry(2, 0, std::max(cx - 4, 0), comboBottom);
    for (QWidget* gallery : {static_cast<QWidget*>(m_brushGallery.get()), static_cast<QWidget*>(m_pictureGallery)})
        gallery->setGeometry(2, comboBottom + 5, std::max(cx - 2, 0), std::max(cy - comboBottom - 5, 0));
}
