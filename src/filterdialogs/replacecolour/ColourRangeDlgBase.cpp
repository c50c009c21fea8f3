/*
 * Keeps one colour range, the dialog's small view, three picker buttons and the canvas tool in
 * step. A colour that reaches OnPickColour, OnAddColour or OnSubtractColour, for instance through
 * the canvas link, ends in ChangeRange, which converts it to Lab, alters the parameters and
 * refreshes the previews. A derived dialog runs the base initialisation, then InitColourRange, and
 * offers its commands to OnColourRangeCommand. The pressed state of the buttons is read back from
 * the current tool.
 */
#include "src/filterdialogs/replacecolour/ColourRangeDlgBase.h"

#include "platform/kernel/Colour.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/filterdialogs/replacecolour/ReplaceColourView.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <QPainter>
#include <QTimer>

IMPLEMENT_DYNAMIC(CColourRangeDlgBase, CAdjustmentFilterDlg)

namespace {

// The index is the pick mode: 0 picks, 1 adds, 2 subtracts. CrPipette, m_pickButtons and both
// SetPickMode calls rely on this order.
constexpr UINT kCrPickers[3] = {CColourRangeDlgBase::IDC_PICK, CColourRangeDlgBase::IDC_ADD,
                                CColourRangeDlgBase::IDC_SUBTRACT};
constexpr int kCrButtonPollMs = 50;

// A pipette, with a plus (add) or a minus (subtract), 16 by 16 pixels.
QImage CrPipette(int mode)
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawLine(2, 13, 9, 6);
    painter.drawLine(8, 4, 11, 7);
    painter.setPen(QPen(Qt::black, 1));
    // Plus and minus share this bar; mode 1 adds the upright below, and mode 0 gets neither.
    if (mode != 0) painter.drawLine(10, 13, 15, 13);
    if (mode == 1) painter.drawLine(12, 11, 12, 15);
    return image;
}

} // namespace

// The cast leaves m_canvasPicker null when the tool is not registered or has another type, so each
// use tests it first.
CColourRangeDlgBase::CColourRangeDlgBase(UINT templateId, UINT showSelectionId)
    : CAdjustmentFilterDlg(templateId),
      m_showSelectionId(showSelectionId),
      m_canvasPicker(dynamic_cast<CCanvasColourPickerMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_COLOUR_RANGE_PICKER))))
{
}

CColourRangeDlgBase::~CColourRangeDlgBase()
{
    // The link is a member of this dialog, so the tool must let go of it here. The test leaves
    // alone a binding that another dialog has made since.
    if (m_canvasPicker && m_canvasPicker->IsBoundTo(&m_canvasLink)) m_canvasPicker->Unbind();
}

// Each button is 14 units wide with a gap of 3, so a left of 7 puts them at 7, 24 and 41.
// InitColourRange later attaches the image buttons to these items by id.
void CColourRangeDlgBase::AppendPickerButtons(std::vector<DlgItemTemplate>& items, int left, int top)
{
    for (UINT id : kCrPickers) {
        items.push_back({id, DlgItemKind::Static, {left, top, left + 14, top + 14}, ""});
        left += 17;
    }
}

void CColourRangeDlgBase::InitColourRange()
{
    QRect place;
    if (CWnd* placeholder = GetDlgItem(IDC_VIEW_PLACE)) place = placeholder->GetWidget()->geometry();
    m_view = new CReplaceColourView(m_document, &m_params,
                                    m_showSelection ? CReplaceColourView::kShowSelection : CReplaceColourView::kShowImage, this);
    m_view->SetDlgCtrlID(IDC_VIEW);
    m_view->setGeometry(place);
    m_view->show();
    // A refresh asked for by the view goes to UpdatePreviewView, not RefreshPreview, so the
    // document's preview restarts as well.
    m_view->onRefreshPreview = [this] { UpdatePreviewView(); };
    m_picker = std::make_unique<CColourPickerTool>(m_view);
    m_view->SetTool(m_picker.get());
    for (int mode = 0; mode < 3; ++mode) {
        FlexiDlgButton& button = m_pickButtons[size_t(mode)];
        SubclassDlgItem(kCrPickers[mode], button);
        button.SetImages(CrPipette(mode), 16);
    }
    m_pickButtons[0].setToolTip("Colour Picker");
    m_pickButtons[1].setToolTip("Add Colour");
    m_pickButtons[2].setToolTip("Subtract Colour");
    if (m_canvasPicker) m_canvasPicker->Bind(&m_canvasLink);
    // The current tool can change outside this dialog, so the buttons are checked 20 times a
    // second. The timer is a child of the dialog and ends with it.
    m_buttonTimer = new QTimer(this);
    QObject::connect(m_buttonTimer, &QTimer::timeout, this, [this] { UpdatePickerButtons(); });
    m_buttonTimer->start(kCrButtonPollMs);
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(m_showSelectionId)))
        check->SetCheck(m_showSelection ? BST_CHECKED : BST_UNCHECKED);
}

bool CColourRangeDlgBase::OnColourRangeCommand(UINT id, WORD code)
{
    if (code != BN_CLICKED) return false;
    for (int mode = 0; mode < 3; ++mode)
        if (kCrPickers[mode] == id) {
            OnPickerButton(mode);
            return true;
        }
    if (id == m_showSelectionId) {
        OnShowSelection();
        return true;
    }
    return false;
}

void CColourRangeDlgBase::OnPickerButton(int mode)
{
    // Both pickers take the mode, so the view and the canvas act alike. m_picker exists only after
    // InitColourRange.
    m_picker->SetPickMode(mode);
    if (m_view) m_view->SetTool(m_picker.get());
    if (m_canvasPicker) m_canvasPicker->SetPickMode(mode);
    CToolManager::Instance().SelectTool(int(ID_TOOL_COLOUR_RANGE_PICKER));
    UpdatePickerButtons();
}

void CColourRangeDlgBase::UpdatePickerButtons()
{
    const bool picking = CToolManager::Instance().GetCurrentToolId() == int(ID_TOOL_COLOUR_RANGE_PICKER);
    // At most one button is pressed, and none while another tool is current.
    for (int mode = 0; mode < 3; ++mode)
        m_pickButtons[size_t(mode)].SetPressed(picking && m_canvasPicker && m_canvasPicker->GetPickMode() == mode);
}

void CColourRangeDlgBase::OnShowSelection()
{
    auto* check = dynamic_cast<CButton*>(GetDlgItem(m_showSelectionId));
    m_showSelection = check && check->GetCheck() == BST_CHECKED;
    if (m_view) m_view->SetMode(m_showSelection ? CReplaceColourView::kShowSelection : CReplaceColourView::kShowImage);
}

void CColourRangeDlgBase::UpdatePreviewView()
{
    if (m_view) m_view->Refresh();
    ParamsChanged();
}

void CColourRangeDlgBase::RefreshPreview()
{
    if (m_view) m_view->Refresh();
}

void CColourRangeDlgBase::ChangeRange(DWORD colour, void (CReplaceColourParams::*change)(double, double, double))
{
    float l, a, b;
    // The colour holds red in its lowest byte, then green, then blue: 0x0080FF gives red 255,
    // green 128, blue 0.
    Kernel::RGBToLab(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF), l, a, b);
    (m_params.*change)(l, a, b);
    UpdatePreviewView();
}

void CColourRangeDlgBase::OnPickColour(DWORD colour) { ChangeRange(colour, &CReplaceColourParams::SetRange); }

void CColourRangeDlgBase::OnAddColour(DWORD colour) { ChangeRange(colour, &CReplaceColourParams::ExtendRange); }

void CColourRangeDlgBase::OnSubtractColour(DWORD colour) { ChangeRange(colour, &CReplaceColourParams::TrimRange); }
