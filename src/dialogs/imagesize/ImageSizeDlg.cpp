/*
 * Runs the image size dialog as a window over ImageSizeModel, which holds the sizes, units, flags
 * and resampling method. An edit's change is read into the model by UpdateData, one model step
 * recomputes the dependent values, and Show writes them back to the controls. The unit lists, the
 * slider and the enabled state are not part of that exchange, so SelectUnits and EnableResampling
 * bring them in line when the dialog opens and after a reset. On OK, RunImageSizeDialog copies the
 * model's results into the command.
 */
#include "src/dialogs/imagesize/ImageSizeDlg.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/image/transform/ImageSizeCmd.h"
#include "src/commands/image/transform/TransformDialogHooks.h"
#include "src/dialogs/controls/SliderCtrlEx.h"
#include "src/dialogs/imagesize/SizeDialogStrings.h"
#include "src/dialogs/imagesize/SizeUnitList.h"
#include "src/settings/Preferences.h"

namespace {

// Plain numbers: whole ones, and ones with decimals.
constexpr int kWholeNumberUnit = 12;
constexpr int kDecimalNumberUnit = 13;
// Labels belonging to the pixel size and resampling controls, given their own ids so that
// EnableResampling can grey them together with those controls.
constexpr UINT kImageSizeStatics[] = {1309, 1310, 1311, 1307, 2411};

} // namespace

// The five edits are mapped twice: EN_CHANGE arrives while text is changing and leads to the
// cautious Typed path, whereas EN_VALUECHANGED has a separate handler for the same field.
BEGIN_MESSAGE_MAP(CImageSizeDlg, CLXBaseDialog)
    ON_CONTROL(EN_VALUECHANGED, CImageSizeDlg::IDC_PIXEL_WIDTH, &CImageSizeDlg::OnPixelWidth)
    ON_CONTROL(EN_VALUECHANGED, CImageSizeDlg::IDC_PIXEL_HEIGHT, &CImageSizeDlg::OnPixelHeight)
    ON_CONTROL(EN_VALUECHANGED, CImageSizeDlg::IDC_PRINT_WIDTH, &CImageSizeDlg::OnPrintWidth)
    ON_CONTROL(EN_VALUECHANGED, CImageSizeDlg::IDC_PRINT_HEIGHT, &CImageSizeDlg::OnPrintHeight)
    ON_CONTROL(EN_VALUECHANGED, CImageSizeDlg::IDC_RESOLUTION, &CImageSizeDlg::OnResolution)
    ON_CONTROL(EN_CHANGE, CImageSizeDlg::IDC_PIXEL_WIDTH, &CImageSizeDlg::OnPixelWidthTyped)
    ON_CONTROL(EN_CHANGE, CImageSizeDlg::IDC_PIXEL_HEIGHT, &CImageSizeDlg::OnPixelHeightTyped)
    ON_CONTROL(EN_CHANGE, CImageSizeDlg::IDC_PRINT_WIDTH, &CImageSizeDlg::OnPrintWidthTyped)
    ON_CONTROL(EN_CHANGE, CImageSizeDlg::IDC_PRINT_HEIGHT, &CImageSizeDlg::OnPrintHeightTyped)
    ON_CONTROL(EN_CHANGE, CImageSizeDlg::IDC_RESOLUTION, &CImageSizeDlg::OnResolutionTyped)
    ON_CONTROL(CBN_SELCHANGE, CImageSizeDlg::IDC_PIXEL_UNIT, &CImageSizeDlg::OnPixelUnit)
    ON_CONTROL(CBN_SELCHANGE, CImageSizeDlg::IDC_PRINT_UNIT, &CImageSizeDlg::OnPrintUnit)
    ON_CONTROL(CBN_SELCHANGE, CImageSizeDlg::IDC_RESOLUTION_UNIT, &CImageSizeDlg::OnResolutionUnit)
    ON_CONTROL(BN_CLICKED, CImageSizeDlg::IDC_KEEP_ASPECT, &CImageSizeDlg::OnKeepAspect)
    ON_CONTROL(BN_CLICKED, CImageSizeDlg::IDC_RESIZE_LAYERS, &CImageSizeDlg::OnResizeLayers)
    ON_CONTROL(BN_CLICKED, CImageSizeDlg::IDC_RESET, &CImageSizeDlg::OnReset)
    ON_MESSAGE(WM_HSCROLL, &CImageSizeDlg::OnHScroll)
END_MESSAGE_MAP()

CImageSizeDlg::CImageSizeDlg(CSize size, double resolution, QWidget* parent) : CLXBaseDialog(IDD, parent)
{
    m_size.Start(size, resolution, GetPreferences().GetUnits());
}

void CImageSizeDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Image Size", {230, 226},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 223, 52}, "Pixel Size"},
         {1309, DlgItemKind::Static, {13, 20, 60, 28}, "&Width:", WS_VISIBLE},
         {IDC_PIXEL_WIDTH, DlgItemKind::Edit, {62, 18, 112, 30}, ""},
         {IDC_PIXEL_UNIT, DlgItemKind::DropDownList, {118, 18, 200, 30}, ""},
         {1310, DlgItemKind::Static, {13, 36, 60, 44}, "&Height:", WS_VISIBLE},
         {IDC_PIXEL_HEIGHT, DlgItemKind::Edit, {62, 34, 112, 46}, ""},
         {1311, DlgItemKind::Static, {118, 36, 200, 44}, "", WS_VISIBLE},
         {0xFFFF, DlgItemKind::GroupBox, {7, 56, 223, 118}, "Print Size"},
         {0xFFFF, DlgItemKind::Static, {13, 68, 60, 76}, "W&idth:", WS_VISIBLE},
         {IDC_PRINT_WIDTH, DlgItemKind::Edit, {62, 66, 112, 78}, ""},
         {IDC_PRINT_UNIT, DlgItemKind::DropDownList, {118, 66, 200, 78}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 84, 60, 92}, "H&eight:", WS_VISIBLE},
         {IDC_PRINT_HEIGHT, DlgItemKind::Edit, {62, 82, 112, 94}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 100, 60, 108}, "&Resolution:", WS_VISIBLE},
         {IDC_RESOLUTION, DlgItemKind::Edit, {62, 98, 112, 110}, ""},
         {IDC_RESOLUTION_UNIT, DlgItemKind::DropDownList, {118, 98, 200, 110}, ""},
         {IDC_RESIZE_LAYERS, DlgItemKind::CheckBox, {7, 122, 120, 132}, "Resize &layers"},
         {IDC_KEEP_ASPECT, DlgItemKind::CheckBox, {7, 134, 120, 144}, "&Maintain aspect ratio"},
         {IDC_METHOD_GROUP, DlgItemKind::GroupBox, {7, 148, 223, 196}, "Resampling method"},
         {1307, DlgItemKind::Static, {13, 162, 40, 170}, "&Speed", WS_VISIBLE},
         {IDC_METHOD_SLIDER, DlgItemKind::Placeholder, {42, 160, 180, 172}, ""},
         {2411, DlgItemKind::Static, {182, 162, 218, 170}, "&Quality", WS_VISIBLE},
         {IDC_METHOD_NAME, DlgItemKind::Static, {13, 178, 218, 186}, "", WS_VISIBLE},
         {IDOK, DlgItemKind::DefPushButton, {7, 204, 57, 218}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {61, 204, 111, 218}, "Cancel"},
         {IDC_RESET, DlgItemKind::PushButton, {115, 204, 165, 218}, "Rese&t"}}});
}

// Gives null when the control is absent or is not a combo box, which is why callers test the
// result before using it.
CComboBox* CImageSizeDlg::List(UINT id) const { return dynamic_cast<CComboBox*>(GetDlgItem(id)); }

void CImageSizeDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    m_pixelWidth.DDX_Int(pDX, IDC_PIXEL_WIDTH, m_size.shownPixelWidth, kWholeNumberUnit, 0);
    // The bounds hold for the number shown, whether the chosen pixel unit is pixels or percent.
    m_pixelWidth.DDV_MinMax(pDX, m_size.shownPixelWidth, 1, 30000);
    m_pixelHeight.DDX_Int(pDX, IDC_PIXEL_HEIGHT, m_size.shownPixelHeight, kWholeNumberUnit, 0);
    m_pixelHeight.DDV_MinMax(pDX, m_size.shownPixelHeight, 1, 30000);
    m_printWidth.DDX_Double(pDX, IDC_PRINT_WIDTH, m_size.shownPrintWidth, kDecimalNumberUnit, 3);
    m_printWidth.DDV_MinMax(pDX, m_size.shownPrintWidth, 0, 100000);
    m_printHeight.DDX_Double(pDX, IDC_PRINT_HEIGHT, m_size.shownPrintHeight, kDecimalNumberUnit, 3);
    m_printHeight.DDV_MinMax(pDX, m_size.shownPrintHeight, 0, 100000);
    m_resolution.DDX_Double(pDX, IDC_RESOLUTION, m_size.shownResolution, kDecimalNumberUnit, 3);
    m_resolution.DDV_MinMax(pDX, m_size.shownResolution, 1, 5000);
    // DDX_Check works on int while the model keeps bool, so both flags pass through locals. When
    // the controls are being filled, the locals still hold the model's values and the assignments
    // below change nothing.
    int resize = m_size.resizeLayers, keep = m_size.keepAspect;
    DDX_Check(pDX, IDC_RESIZE_LAYERS, resize);
    DDX_Check(pDX, IDC_KEEP_ASPECT, keep);
    m_size.resizeLayers = resize != 0;
    m_size.keepAspect = keep != 0;
}

BOOL CImageSizeDlg::OnInitDialog()
{
    // The slider has to exist and have its range before SelectUnits, which sets its position
    // without a null check. Its four positions, 0 to 3, are translated to and from a method by the
    // model.
    m_slider = new CSliderCtrlEx(this);
    SubclassDlgItem(IDC_METHOD_SLIDER, *m_slider);
    m_slider->SetRange(0, 3);
    if (CComboBox* pixels = List(IDC_PIXEL_UNIT)) FillUnitList(*pixels, {ImageSizeModel::kPixels, ImageSizeModel::kPercent});
    if (CComboBox* print = List(IDC_PRINT_UNIT)) FillUnitList(*print, {1, 0, 3, ImageSizeModel::kPercent});
    if (CComboBox* resolution = List(IDC_RESOLUTION_UNIT)) {
        // The first row carries unit 1 and the second unit 0. SelectUnits relies on this order
        // when it picks row 0 for unit 1, so rows added or moved here need a matching change
        // there.
        resolution->SetItemData(resolution->AddString(OCResString(SizeDialogStrings::IDS_PIXELS_PER_INCH, SizeDialogStrings::Module()).str()), 1);
        resolution->SetItemData(resolution->AddString(OCResString(SizeDialogStrings::IDS_PIXELS_PER_CM, SizeDialogStrings::Module()).str()), 0);
    }
    CLXBaseDialog::OnInitDialog();
    SelectUnits();
    Show();
    EnableResampling();
    return true;
}

// Moves the lists and the slider to the model's state. This is needed whenever the model changes
// without the user touching those controls, as in OnReset.
void CImageSizeDlg::SelectUnits()
{
    if (CComboBox* pixels = List(IDC_PIXEL_UNIT)) SelectUnitByName(*pixels, m_size.pixelUnit);
    if (CComboBox* print = List(IDC_PRINT_UNIT)) SelectUnitByName(*print, m_size.printUnit);
    if (CComboBox* resolution = List(IDC_RESOLUTION_UNIT)) resolution->SetCurSel(m_size.resolutionUnit == 1 ? 0 : 1);
    m_slider->SetPos(m_size.SliderPosition());
}

void CImageSizeDlg::Show()
{
    UpdateData(false);
    SetDlgItemText(IDC_METHOD_NAME, m_size.MethodName());
}

// The step names the model rule for the field that changed, so that field leads and the others
// follow. If any field fails its check, the step is skipped, the model's dependent values are not
// recomputed and the controls are not rewritten.
void CImageSizeDlg::Edited(void (ImageSizeModel::*step)())
{
    if (!UpdateData(true)) return;
    (m_size.*step)();
    Show();
}

void CImageSizeDlg::Typed(UINT id, void (ImageSizeModel::*step)())
{
    // While a number is typed the others follow it; a text that reads as no number in range
    // waits for more typing, and the typed text itself stays as it is under the caret.
    const auto* edit = dynamic_cast<const CEditUnit*>(GetDlgItem(id));
    // The focus test also stops an endless round: when Show rewrites the print width because the
    // pixel width was typed, a change notice from the print width is ignored, as the caret is
    // elsewhere. Parsing first keeps Edited from checking a half-typed number.
    if (edit && edit->hasFocus() && edit->GetModel().ParseInRange(edit->GetWindowText())) Edited(step);
}

void CImageSizeDlg::OnPixelUnit()
{
    // The current unit is passed as the fallback, so a list that yields no unit leaves the model's
    // choice as it was.
    if (CComboBox* list = List(IDC_PIXEL_UNIT)) m_size.SetPixelUnit(SelectedUnit(*list, m_size.pixelUnit));
    Show();
}

void CImageSizeDlg::OnPrintUnit()
{
    if (CComboBox* list = List(IDC_PRINT_UNIT)) m_size.SetPrintUnit(SelectedUnit(*list, m_size.printUnit));
    Show();
}

void CImageSizeDlg::OnResolutionUnit()
{
    if (CComboBox* list = List(IDC_RESOLUTION_UNIT)) m_size.SetResolutionUnit(SelectedUnit(*list, m_size.resolutionUnit));
    Show();
}

// Reads the box directly instead of exchanging the whole dialog, so an out-of-range number in some
// edit does not block the switch. Show then replaces the edits' text with the model's values.
void CImageSizeDlg::OnKeepAspect()
{
    auto* box = dynamic_cast<CButton*>(GetDlgItem(IDC_KEEP_ASPECT));
    m_size.SetKeepAspect(box && box->GetCheck() == BST_CHECKED);
    Show();
}

void CImageSizeDlg::OnResizeLayers()
{
    if (!UpdateData(true)) return;
    // The exchange has already stored the new flag in the model, so the argument equals the field
    // by now. SetResizeLayers therefore cannot detect a change by comparing the two.
    m_size.SetResizeLayers(m_size.resizeLayers);
    Show();
    EnableResampling();
}

// With layer resizing off, the pixel size, the aspect box and the method controls are greyed,
// while the print size and resolution stay editable.
void CImageSizeDlg::EnableResampling()
{
    const UINT controls[] = {IDC_PIXEL_WIDTH, IDC_PIXEL_HEIGHT, IDC_PIXEL_UNIT, IDC_KEEP_ASPECT, IDC_METHOD_NAME,
                             IDC_METHOD_SLIDER, IDC_METHOD_GROUP};
    for (const UINT id : controls)
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(m_size.resizeLayers);
    for (const UINT id : kImageSizeStatics)
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(m_size.resizeLayers);
}

// The model is reset first because the other three calls only display it. EnableResampling is
// included since the reset may change the layer flag that it follows.
void CImageSizeDlg::OnReset()
{
    m_size.Reset();
    SelectUnits();
    Show();
    EnableResampling();
}

// The position is read from the slider itself, so the message's parameters are not needed. Only
// the method name is refreshed, which leaves numbers in the edits untouched.
LRESULT CImageSizeDlg::OnHScroll(WPARAM, LPARAM)
{
    m_size.SetSliderPosition(m_slider->GetPos());
    SetDlgItemText(IDC_METHOD_NAME, m_size.MethodName());
    return 0;
}

namespace {

bool RunImageSizeDialog(CImageSizeCmd& command)
{
    CImageSizeDlg dialog(CSize(command.m_width, command.m_height), command.m_resolution);
    if (dialog.DoModal() != IDOK) return false;
    const ImageSizeModel& size = dialog.m_size;
    command.m_resample = size.resizeLayers;
    command.m_keepAspect = size.keepAspect;
    command.m_widthLeads = size.widthEditedLast;
    command.m_unit = size.pixelUnit;
    // Width and height leave as the numbers shown and must be read together with m_unit: with
    // percent chosen, 50 means half the size and not 50 pixels. The resolution comes from
    // newResolution instead of the shown number, which depends on the unit picked in its list.
    command.m_width = size.shownPixelWidth;
    command.m_height = size.shownPixelHeight;
    command.m_resolution = size.newResolution;
    command.m_method = size.method;
    return true;
}

} // namespace

void RegisterImageSizeDialog()
{
    // The template is installed before the hook is set, so it is in place by the time a command
    // can open the dialog.
    CImageSizeDlg::InstallTemplates();
    GetTransformDialogHooks().imageSize = RunImageSizeDialog;
}
