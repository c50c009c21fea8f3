/*
 * Puts the canvas size rules of CanvasSizeModel behind a window and connects that window to the
 * canvas size command. Numbers typed into the edits reach the model through DoDataExchange and
 * then ShownChanged, while a new unit or the relative box changes the model first and Show then
 * writes the result back. The command's values go in before DoModal and come back only after OK.
 * RegisterCanvasSizeDialog has to run before the command can open the dialog through its hook.
 */
#include "src/dialogs/imagesize/CanvasSizeDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/image/canvas/CanvasDialogHooks.h"
#include "src/commands/image/canvas/CanvasSizeCmd.h"
#include "src/dialogs/controls/AnchorControls.h"
#include "src/dialogs/imagesize/SizeUnitList.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/settings/Preferences.h"

namespace {

// One plain number format serves whichever unit is chosen, because the model has already converted
// the values that the edits show.
constexpr int kCanvasNumberUnit = 13;

} // namespace

BEGIN_MESSAGE_MAP(CCanvasSizeDlg, CLXBaseDialog)
    ON_CONTROL(EN_VALUECHANGED, CCanvasSizeDlg::IDC_NEW_WIDTH, &CCanvasSizeDlg::OnSizeEdited)
    ON_CONTROL(EN_VALUECHANGED, CCanvasSizeDlg::IDC_NEW_HEIGHT, &CCanvasSizeDlg::OnSizeEdited)
    ON_CONTROL(CBN_SELCHANGE, CCanvasSizeDlg::IDC_UNIT, &CCanvasSizeDlg::OnUnit)
    ON_CONTROL(BN_CLICKED, CCanvasSizeDlg::IDC_RELATIVE, &CCanvasSizeDlg::OnRelative)
END_MESSAGE_MAP()

CCanvasSizeDlg::CCanvasSizeDlg(CSize size, CTavrinDoc* document, QWidget* parent)
    : CLXBaseDialog(IDD, parent), m_document(document), m_size(size)
{
}

void CCanvasSizeDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Canvas Size", {220, 150},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 213, 40}, "Current Size"},
         {0xFFFF, DlgItemKind::Static, {13, 18, 60, 26}, "Width:", WS_VISIBLE},
         {IDC_CURRENT_WIDTH, DlgItemKind::Static, {62, 18, 150, 26}, "", WS_VISIBLE},
         {0xFFFF, DlgItemKind::Static, {13, 28, 60, 36}, "Height:", WS_VISIBLE},
         {IDC_CURRENT_HEIGHT, DlgItemKind::Static, {62, 28, 150, 36}, "", WS_VISIBLE},
         {0xFFFF, DlgItemKind::GroupBox, {7, 44, 213, 124}, "New Size"},
         {0xFFFF, DlgItemKind::Static, {13, 56, 60, 64}, "New &Width:", WS_VISIBLE},
         {IDC_NEW_WIDTH, DlgItemKind::Edit, {62, 54, 112, 66}, ""},
         {IDC_UNIT, DlgItemKind::DropDownList, {118, 54, 200, 66}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 72, 60, 80}, "New &Height:", WS_VISIBLE},
         {IDC_NEW_HEIGHT, DlgItemKind::Edit, {62, 70, 112, 82}, ""},
         {IDC_RELATIVE, DlgItemKind::CheckBox, {13, 88, 100, 98}, "&Relative"},
         {0xFFFF, DlgItemKind::Static, {118, 72, 160, 80}, "Anchor:", WS_VISIBLE},
         {IDC_ANCHOR_PLACE, DlgItemKind::Placeholder, {160, 70, 205, 115}, ""},
         {IDOK, DlgItemKind::DefPushButton, {7, 130, 57, 144}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {61, 130, 111, 144}, "Cancel"}}});
}

void CCanvasSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    const int decimals = m_canvas.Decimals();
    m_width.DDX_Double(pDX, IDC_NEW_WIDTH, m_canvas.shownWidth, kCanvasNumberUnit, decimals);
    // The bounds apply to the number as shown in the chosen unit. The lower one drops from 1 to 0
    // while relative, where 0 means nothing is added.
    m_width.DDV_MinMax(pDX, m_canvas.shownWidth, m_canvas.Minimum(), 30000);
    m_height.DDX_Double(pDX, IDC_NEW_HEIGHT, m_canvas.shownHeight, kCanvasNumberUnit, decimals);
    m_height.DDV_MinMax(pDX, m_canvas.shownHeight, m_canvas.Minimum(), 30000);
    // The box is exchanged through a local copy that is dropped on saving. The model's flag must
    // change only through SetRelative, which converts the sizes too; if it were stored here,
    // SetRelative would see no change and return early.
    int relative = m_canvas.relative;
    DDX_Check(pDX, IDC_RELATIVE, relative);
}

BOOL CCanvasSizeDlg::OnInitDialog()
{
    auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNIT));
    if (units) FillUnitList(*units, {CanvasSizeModel::kPixels, 1, 0, 3, CanvasSizeModel::kPercent});
    int unit = GetPreferences().GetUnits();
    if (units) {
        // The unit is read back from the list after selecting, so the model starts with the unit
        // the list really shows, or pixels if it yields none.
        SelectUnitByName(*units, unit);
        unit = SelectedUnit(*units, CanvasSizeModel::kPixels);
    }
    // The model is filled before the base class initialises, so an exchange made there already
    // finds real sizes. Without a document the resolution is taken as 96.
    m_canvas.Start(m_size, m_document ? m_document->GetResolution() : 96, unit, m_relative);
    CLXBaseDialog::OnInitDialog();
    if (CWnd* place = GetDlgItem(IDC_ANCHOR_PLACE)) {
        const QRect area = place->GetWidget()->geometry();
        m_anchorControl = new CCanvasSizeCtrl(this);
        m_anchorControl->m_document = m_document;
        m_anchorControl->m_anchor = m_anchor;
        // QRect's right and bottom are the last pixels inside, while CRect's edges lie just past
        // them. A placeholder at left 10 with width 45 has right() 54, so 55 is passed.
        m_anchorControl->Create(CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1), this, IDC_ANCHOR);
    }
    Show();
    return true;
}

void CCanvasSizeDlg::Show()
{
    // The edits take the unit's decimals and the relative minimum on this exchange.
    m_width.InitUnit(kCanvasNumberUnit, m_canvas.Decimals(), 0);
    m_height.InitUnit(kCanvasNumberUnit, m_canvas.Decimals(), 0);
    UpdateData(false);
    SetDlgItemText(IDC_CURRENT_WIDTH, m_canvas.widthLabel);
    SetDlgItemText(IDC_CURRENT_HEIGHT, m_canvas.heightLabel);
}

// A failed exchange leaves the new pixel size at its last accepted value. Show is not called here,
// so the text being typed is not rewritten.
void CCanvasSizeDlg::OnSizeEdited()
{
    if (UpdateData(true)) m_canvas.ShownChanged();
}

void CCanvasSizeDlg::OnUnit()
{
    if (auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNIT))) m_canvas.SetUnit(SelectedUnit(*units, m_canvas.unit));
    Show();
}

void CCanvasSizeDlg::OnRelative()
{
    auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_RELATIVE));
    m_canvas.SetRelative(box && box->GetCheck() == BST_CHECKED);
    Show();
}

// Without an anchor control the anchor becomes -1, which RunCanvasSizeDialog then passes on to the
// command.
void CCanvasSizeDlg::OnOK()
{
    m_anchor = m_anchorControl ? m_anchorControl->GetAnchor() : -1;
    m_relative = m_canvas.relative;
    CLXBaseDialog::OnOK();
}

namespace {

bool RunCanvasSizeDialog(CCanvasSizeCmd& command)
{
    CCanvasSizeDlg dialog(CSize(command.m_width, command.m_height), command.GetDocument());
    dialog.m_anchor = command.m_anchor;
    dialog.m_relative = command.m_relative;
    if (dialog.DoModal() != IDOK) return false;
    // While relative, these are the pixels to add and not the final size: 800 widened to 1000
    // gives 200 with m_relative set. A cancelled dialog has already returned, leaving the command
    // untouched.
    command.m_width = dialog.m_canvas.newWidth;
    command.m_height = dialog.m_canvas.newHeight;
    command.m_relative = dialog.m_canvas.relative;
    command.m_anchor = dialog.m_anchor;
    command.m_useOffset = false;
    return true;
}

} // namespace

void RegisterCanvasSizeDialog()
{
    CCanvasSizeDlg::InstallTemplates();
    CanvasSizeDialogHook() = RunCanvasSizeDialog;
}
