#include "src/filterdialogs/replacecolour/ReplaceColourDialog.h"

#include "platform/kernel/Colour.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/DirectionCtrl.h"
#include "src/filterdialogs/base/AdjustmentTemplate.h"
#include "src/filterdialogs/replacecolour/ReplaceColourView.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <QPainter>
#include <QTimer>

IMPLEMENT_DYNCREATE(CReplaceColourDialog, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CReplaceColourDialog, CAdjustmentFilterDlg)
    ON_MESSAGE(WM_HSCROLL, &CReplaceColourDialog::OnHScroll)
END_MESSAGE_MAP()

namespace {

// Changes the colour range by a picked colour (0x00BBGGRR), given in CIELAB.
void RcChangeRange(CReplaceColourParams& params, DWORD colour,
                   void (CReplaceColourParams::*change)(double, double, double))
{
    float l, a, b;
    Kernel::RGBToLab(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF), l, a, b);
    (params.*change)(l, a, b);
}

struct RcPairRow {
    UINT slider, edit;
    const char* label;
    int low, high;
    int CReplaceColourParams::*field;
};
constexpr RcPairRow kRcPairs[CReplaceColourDialog::kPairCount] = {
    {1044, CReplaceColourDialog::IDC_HUE, "H&ue:", -180, 180, &CReplaceColourParams::m_hue},
    {1049, CReplaceColourDialog::IDC_SATURATION, "S&aturation:", -100, 100, &CReplaceColourParams::m_saturation},
    {1053, CReplaceColourDialog::IDC_LIGHTNESS, "&Brightness:", -100, 100, &CReplaceColourParams::m_lightness},
    {1010, CReplaceColourDialog::IDC_TOLERANCE, "&Tolerance:", 0, 100, &CReplaceColourParams::m_smoothness},
};
constexpr UINT kRcPickers[3] = {CReplaceColourDialog::IDC_PICK, CReplaceColourDialog::IDC_ADD, CReplaceColourDialog::IDC_SUBTRACT};

// A pipette, with a plus (add) or a minus (subtract), 16 by 16 pixels.
QImage RcPipette(int mode)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(2, 13, 9, 6);
    painter.drawLine(8, 4, 11, 7);
    painter.setPen(QPen(Qt::black, 1));
    if (mode != 0) painter.drawLine(10, 13, 15, 13);
    if (mode == 1) painter.drawLine(12, 11, 12, 15);
    return image;
}

} // namespace

CReplaceColourDialog::CReplaceColourDialog()
    : CAdjustmentFilterDlg(IDD),
      m_canvasPicker(dynamic_cast<CCanvasColourPickerMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_COLOUR_RANGE_PICKER))))
{
    for (auto& pair : m_pairs) pair = std::make_unique<CSliderEdit>(false, 3);
}

CReplaceColourDialog::~CReplaceColourDialog()
{
    if (m_canvasPicker && m_canvasPicker->IsBoundTo(&m_canvasLink)) m_canvasPicker->Unbind();
}

void CReplaceColourDialog::InstallTemplates()
{
    std::vector<DlgItemTemplate> items = {
        {IDC_VIEW_PLACE, DlgItemKind::Placeholder, {7, 7, 187, 127}, ""},
        {IDC_PICK, DlgItemKind::Static, {7, 131, 21, 145}, ""},
        {IDC_ADD, DlgItemKind::Static, {24, 131, 38, 145}, ""},
        {IDC_SUBTRACT, DlgItemKind::Static, {41, 131, 55, 145}, ""},
        {IDC_SHOW_SELECTION, DlgItemKind::CheckBox, {100, 133, 187, 143}, "&Show Selection"},
    };
    int top = 150;
    for (const RcPairRow& row : kRcPairs) {
        items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 2, 50, top + 10}, row.label, WS_VISIBLE});
        items.push_back({row.slider, DlgItemKind::Placeholder, {52, top, 150, top + 12}, ""});
        items.push_back({row.edit, DlgItemKind::Edit, {154, top, 187, top + 12}, ""});
        top += 16;
    }
    items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 2, 50, top + 10}, "Before:", WS_VISIBLE});
    items.push_back({IDC_BEFORE_PLACE, DlgItemKind::Placeholder, {52, top, 187, top + 10}, ""});
    items.push_back({0xFFFF, DlgItemKind::Static, {7, top + 16, 50, top + 24}, "After:", WS_VISIBLE});
    items.push_back({IDC_AFTER_PLACE, DlgItemKind::Placeholder, {52, top + 14, 187, top + 24}, ""});
    AppendAdjustmentCommonItems(items, 194, top + 24);
    InstallDialogTemplate(IDD, {"Replace Colour", {250, top + 31}, std::move(items)});
}

void CReplaceColourDialog::LoadPairs()
{
    for (size_t i = 0; i < kPairCount; ++i)
        m_pairs[i]->SetRange(kRcPairs[i].low, kRcPairs[i].high, m_params.*kRcPairs[i].field, 1, 0);
}

void CReplaceColourDialog::Show()
{
    m_loading = true;
    UpdateData(false);
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_SHOW_SELECTION)))
        check->SetCheck(m_showSelection ? BST_CHECKED : BST_UNCHECKED);
    m_loading = false;
}

BOOL CReplaceColourDialog::OnInitDialog()
{
    LoadPairs();
    m_loading = true;
    CAdjustmentFilterDlg::OnInitDialog();
    m_loading = false;
    QRect place;
    if (CWnd* placeholder = GetDlgItem(IDC_VIEW_PLACE)) place = placeholder->GetWidget()->geometry();
    m_view = new CReplaceColourView(m_document, &m_params,
                                    m_showSelection ? CReplaceColourView::kShowSelection : CReplaceColourView::kShowImage, this);
    m_view->SetDlgCtrlID(IDC_VIEW);
    m_view->setGeometry(place);
    m_view->show();
    m_view->onRefreshPreview = [this] { UpdatePreviewView(); };
    m_before = MakeBar(IDC_BEFORE_PLACE, IDC_BEFORE);
    m_after = MakeBar(IDC_AFTER_PLACE, IDC_AFTER);
    ShowAfterBar();
    m_picker = std::make_unique<CColourPickerTool>(m_view);
    m_view->SetTool(m_picker.get());
    for (int mode = 0; mode < 3; ++mode) {
        FlexiDlgButton& button = m_pickButtons[size_t(mode)];
        SubclassDlgItem(kRcPickers[mode], button);
        button.SetImages(RcPipette(mode), 16);
    }
    m_pickButtons[0].setToolTip("Colour Picker");
    m_pickButtons[1].setToolTip("Add Colour");
    m_pickButtons[2].setToolTip("Subtract Colour");
    if (m_canvasPicker) m_canvasPicker->Bind(&m_canvasLink);
    m_buttonTimer = new QTimer(this);
    QObject::connect(m_buttonTimer, &QTimer::timeout, this, [this] { UpdatePickerButtons(); });
    m_buttonTimer->start(50);
    Show();
    return true;
}

OUIHSVBarWnd* CReplaceColourDialog::MakeBar(UINT place, UINT id)
{
    auto* bar = new OUIHSVBarWnd(this);
    bar->SetDlgCtrlID(id);
    if (CWnd* placeholder = GetDlgItem(place)) bar->setGeometry(placeholder->GetWidget()->geometry());
    bar->show();
    return bar;
}

void CReplaceColourDialog::ShowAfterBar()
{
    if (m_after) m_after->SetHsl(m_params.m_hue, m_params.m_saturation, m_params.m_lightness);
}

void CReplaceColourDialog::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    for (size_t i = 0; i < kPairCount; ++i) m_pairs[i]->DDX_SliderEdit(pDX, kRcPairs[i].edit, kRcPairs[i].slider);
}

bool CReplaceColourDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (code == EN_CHANGE)
        for (size_t i = 0; i < kPairCount; ++i)
            if (kRcPairs[i].edit == id) {
                if (m_loading) return true;
                UpdateData(true);
                m_params.*kRcPairs[i].field = int(m_pairs[i]->UpdateFromEdit());
                if (i != Tolerance) ShowAfterBar();
                Show();
                ParamsChanged();
                return true;
            }
    if (code == BN_CLICKED)
        for (int mode = 0; mode < 3; ++mode)
            if (kRcPickers[mode] == id) {
                OnPickerButton(mode);
                return true;
            }
    if (code == BN_CLICKED && id == IDC_SHOW_SELECTION) {
        OnShowSelection();
        return true;
    }
    if (id == IDC_RESTORE) {
        OnRestore();
        return true;
    }
    return CAdjustmentFilterDlg::OnCommand(wParam, lParam);
}

LRESULT CReplaceColourDialog::OnHScroll(WPARAM, LPARAM)
{
    if (m_loading) return 0;
    for (size_t i = 0; i < kPairCount; ++i) m_params.*kRcPairs[i].field = int(m_pairs[i]->UpdateFromSlider());
    ShowAfterBar();
    Show();
    UpdatePreviewView();
    return 0;
}

void CReplaceColourDialog::OnPickerButton(int mode)
{
    m_picker->SetPickMode(mode);
    if (m_canvasPicker) m_canvasPicker->SetPickMode(mode);
    CToolManager::Instance().SelectTool(int(ID_TOOL_COLOUR_RANGE_PICKER));
    UpdatePickerButtons();
}

void CReplaceColourDialog::UpdatePickerButtons()
{
    const bool picking = CToolManager::Instance().GetCurrentToolId() == int(ID_TOOL_COLOUR_RANGE_PICKER);
    for (int mode = 0; mode < 3; ++mode)
        m_pickButtons[size_t(mode)].SetPressed(picking && m_canvasPicker && m_canvasPicker->GetPickMode() == mode);
}

void CReplaceColourDialog::OnShowSelection()
{
    auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_SHOW_SELECTION));
    m_showSelection = check && check->GetCheck() == BST_CHECKED;
    if (m_view) m_view->SetMode(m_showSelection ? CReplaceColourView::kShowSelection : CReplaceColourView::kShowImage);
}

void CReplaceColourDialog::OnRestore()
{
    const int mode = m_params.m_mode;
    m_params.Reset();
    m_params.m_mode = mode;
    LoadPairs();
    ShowAfterBar();
    Show();
    UpdatePreviewView();
}

void CReplaceColourDialog::UpdatePreviewView()
{
    if (m_view) m_view->Refresh();
    ParamsChanged();
}

void CReplaceColourDialog::RefreshPreview()
{
    if (m_view) m_view->Refresh();
}

void CReplaceColourDialog::OnPickColour(DWORD colour)
{
    RcChangeRange(m_params, colour, &CReplaceColourParams::SetRange);
    UpdatePreviewView();
}

void CReplaceColourDialog::OnAddColour(DWORD colour)
{
    RcChangeRange(m_params, colour, &CReplaceColourParams::ExtendRange);
    UpdatePreviewView();
}

void CReplaceColourDialog::OnSubtractColour(DWORD colour)
{
    RcChangeRange(m_params, colour, &CReplaceColourParams::TrimRange);
    UpdatePreviewView();
}
