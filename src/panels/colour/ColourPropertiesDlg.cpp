/*
 * Runs the Colour tab around one model that holds both colours, the mode and the channel values.
 * Input from a slider, edit, picker or well goes into the model, the controls are rewritten from
 * it, and then the store command goes out. While m_writing is set, notifications caused by the
 * code's own writing are not taken for input. A colour that arrives whole passes through Refresh,
 * which works out the channel values anew; sliders, edits and pickers change the channel values
 * directly and skip that step.
 */
#include "src/panels/colour/ColourPropertiesDlg.h"

#include "platform/ui/core/MenuMgr.h"
#include "platform/ui/core/WinMessages.h"
#include "platform/ui/dialog/ColourPickerCtrls.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/FlexiDlgButton.h"
#include "platform/ui/dialog/Notify.h"
#include "platform/ui/dialog/ScrollCodes.h"
#include "src/commands/edit/paint/ColourCmds.h"
#include "src/dialogs/controls/ColourTabSlider.h"
#include "src/dialogs/controls/ControlsStrings.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/panels/colour/ColourCt.h"
#include "src/panels/colour/ColourSwatchWnd.h"
#include "src/panels/colour/ColourTabStrings.h"
#include "src/settings/Preferences.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr UINT kColourTabMenu = 459;
constexpr char kColourTabMenuName[] = "ColourTab";
// Combo texts of the modes in order: RGB, CMYK, HSB, HSL, wheel, box, greyscale.
constexpr UINT kColourModeNames[CColourTabModel::kModeCount] = {587, 826, 61226, 825, 16513, 16514, 444};
constexpr int kColourRowHeight = 18;

// A text of the tab's module, else of the shared controls', else of the program's table.
std::string ColourTabText(UINT id)
{
    // Id 0 means no text and is answered without searching the tables.
    if (id == 0) return {};
    std::string text = OCResString(id, ColourTabStrings::Module()).str();
    if (text.empty()) text = OCResString(id, ControlsStrings::Module()).str();
    if (text.empty()) text = OCResString(id).str();
    return text;
}

void InstallColourTabMenu()
{
    InstallMenuResource(kColourTabMenu, {MenuItemDef::Command(CColourCt::ID_RGB_BAR, ColourTabText(CColourCt::ID_RGB_BAR)),
                                         MenuItemDef::Command(CColourCt::ID_GREYSCALE_BAR, ColourTabText(CColourCt::ID_GREYSCALE_BAR)),
                                         MenuItemDef::Command(CColourCt::ID_FG_BG_BAR, ColourTabText(CColourCt::ID_FG_BG_BAR))});
    // GetPaneMenu looks the menu up by this same name. Its entries carry the ids that CColourCt
    // handles as a range.
    OUIMenuMgr::Instance().RegisterDefaultMenu(kColourTabMenuName, kColourTabMenu, 0);
}

} // namespace

BEGIN_MESSAGE_MAP(CColourPropertiesDlg, LXDockDialogBase)
    ON_MESSAGE(WM_COLOUR_CHANGED, &CColourPropertiesDlg::OnColourMessage)
    ON_MESSAGE(WM_HSCROLL, &CColourPropertiesDlg::OnHScroll)
    ON_MESSAGE(WM_NOTIFY, &CColourPropertiesDlg::OnPickerNotify)
END_MESSAGE_MAP()

CColourPropertiesDlg::CColourPropertiesDlg()
    : LXDockDialogBase(kTemplateId), m_foreground(new CColourRect(this)), m_background(new CColourRect(this)),
      m_swap(new FlexiDlgButton(this)), m_reset(new FlexiDlgButton(this)), m_mode(new CComboBox(this)),
      m_bar(new CColourSwatchWnd(this)), m_wheel(new OndixUiGdi::ColourTriangleCtrl(true, this)),
      m_box(new OndixUiGdi::ColourBoxCtrl(0, this))
{
    InstallColourTabMenu();
    m_writing = true; // the controls being made tell of changes that are none
    const CPreferences& preferences = GetPreferences();
    m_model.foreground = preferences.GetForeColour(-1);
    m_model.background = preferences.GetBackColour(-1);
    m_model.SetMode(preferences.GetColourMode());

    for (auto [well, id] : {std::pair{m_foreground, IDC_FOREGROUND}, std::pair{m_background, IDC_BACKGROUND}}) {
        well->SetDlgCtrlID(id);
        well->SetSelectable(true);
        well->m_tracking = false;
    }
    m_foreground->SetColour(m_model.foreground);
    m_background->SetColour(m_model.background);
    m_foreground->SetSelected(true);
    m_swap->SetDlgCtrlID(IDC_SWAP);
    m_swap->SetWindowText("\u21c4");
    m_reset->SetDlgCtrlID(IDC_RESET);
    m_reset->SetWindowText("\u25a0");
    for (int row = 0; row < 4; ++row) {
        m_sliders[row] = new CColourTabSlider(this);
        m_sliders[row]->SetDlgCtrlID(kSliderIds[row]);
        m_sliders[row]->SetTrackHeight(5);
        // Only a starting range: SetMode gives each row the maximum of its channel.
        m_sliders[row]->SetRange(0, 255);
        m_sliders[row]->SetThemedBackground(true);
        m_labels[row] = new CStatic(this);
        m_labels[row]->SetDlgCtrlID(kLabelIds[row]);
        m_edits[row] = new CEdit(this);
        m_edits[row]->SetDlgCtrlID(kEditIds[row]);
        m_edits[row]->SetWindowText("0");
    }
    m_bar->SetDlgCtrlID(IDC_BAR);
    m_bar->SetColours(m_model.foreground, m_model.background);
    m_wheel->SetDlgCtrlID(IDC_WHEEL);
    m_wheel->setObjectName("Colour Control");
    m_box->SetDlgCtrlID(IDC_BOX);
    m_box->setObjectName("Colour Control");
    m_wheel->hide();
    m_box->hide();
    m_mode->SetDlgCtrlID(IDC_MODE);
    for (int mode = 0; mode < CColourTabModel::kModeCount; ++mode) {
        m_mode->AddString(ColourTabText(kColourModeNames[mode]));
        // Each entry carries its mode number, which OnModeChosen reads back instead of relying on
        // the position in the list.
        m_mode->SetItemData(mode, std::uintptr_t(mode));
    }
    m_writing = false;
    // Comes last because it fills, shows and lays out all the controls made above. It raises and
    // clears m_writing itself.
    SetMode(m_model.GetMode());
}

CColourPropertiesDlg::~CColourPropertiesDlg() = default;

const std::vector<MenuItemDef>* CColourPropertiesDlg::GetPaneMenu() const
{
    return OUIMenuMgr::Instance().GetDefaultMenu(kColourTabMenuName);
}

void CColourPropertiesDlg::SetMode(int mode)
{
    m_model.SetMode(mode);
    // Keeps the combo's new selection from being taken as the user's choice, which would also
    // store the mode in the preferences.
    m_writing = true;
    m_mode->SetCurSel(m_model.GetMode());
    m_writing = false;
    const int rows = CColourTabModel::RowCount(m_model.GetMode());
    // Goes through all four rows, not just those in use, so that rows left over from a mode with
    // more channels are hidden and lose their label.
    for (int row = 0; row < 4; ++row) {
        const CColourTabModel::Row shownRow = m_model.GetRow(row);
        const bool shown = row < rows;
        m_labels[row]->SetWindowText(shown ? ColourTabText(shownRow.label) : std::string());
        m_sliders[row]->SetRange(0, shownRow.maximum);
        char hint[96];
        // The table text serves as the printf format and takes the channel name as its one
        // argument. A result over 95 bytes is cut.
        std::snprintf(hint, sizeof hint, ColourTabText(ColourTabStrings::IDS_DRAG_TO_SET).c_str(),
                      ColourTabText(m_model.GetChannelName(row)).c_str());
        m_sliders[row]->setStatusTip(QString::fromUtf8(hint));
        for (QWidget* control : {static_cast<QWidget*>(m_labels[row]), static_cast<QWidget*>(m_sliders[row]),
                                 static_cast<QWidget*>(m_edits[row])})
            control->setVisible(shown);
    }
    const bool wheel = m_model.GetMode() == CColourTabModel::kHSLWheel, box = m_model.GetMode() == CColourTabModel::kHSLBox;
    m_wheel->setVisible(wheel);
    m_box->setVisible(box);
    // The wheel and the box reach down over the bar's place, so the bar is hidden while one of
    // them shows.
    m_bar->setVisible(!wheel && !box);
    // The row positions depend on the row count of the mode just set, so the layout has to be done
    // again here.
    LayOut();
    Refresh();
}

void CColourPropertiesDlg::ShowColours(COLORREF foreground, COLORREF background)
{
    m_model.foreground = foreground;
    m_model.background = background;
    Refresh();
    repaint();
}

int CColourPropertiesDlg::GetBarKind() const { return m_bar->GetKind(); }

void CColourPropertiesDlg::SetBarKind(int kind) { m_bar->SetKind(kind); }

void CColourPropertiesDlg::Refresh()
{
    // The model refreshes the colour being edited, so the flag is flipped to reach the other
    // colour and flipped back for the second call. The edited colour must come last, since the
    // controls are then written from the values the model is left with.
    m_model.editingForeground = !m_model.editingForeground;
    m_model.Refresh();
    m_model.editingForeground = !m_model.editingForeground;
    m_model.Refresh();
    if (m_model.GetMode() == CColourTabModel::kHSLWheel || m_model.GetMode() == CColourTabModel::kHSLBox) {
        OndixUiGdi::ColourPickerCtrl* picker = m_model.GetMode() == CColourTabModel::kHSLWheel ? m_wheel : m_box;
        // The mask drops the top byte of the COLORREF and leaves its three colour bytes.
        picker->SetHSLColour(OndixGDI::CHSLColour(m_model.GetEdited() & 0xFFFFFF));
    }
    WriteControls();
    Changed();
}

// Each slider is given all four values and its own row, so a change in one channel means that
// every slider has to be redrawn, not just the one moved.
void CColourPropertiesDlg::UpdateSliders()
{
    const auto& v = m_model.values;
    for (int row = 0; row < 4; ++row) {
        m_sliders[row]->SetChannelState(v[0], v[1], v[2], v[3], m_model.GetChannelModel(), row);
        m_sliders[row]->update();
    }
}

void CColourPropertiesDlg::WriteControls()
{
    m_writing = true;
    for (int row = 0; row < 4; ++row) {
        const std::string text = std::to_string(m_model.values[row]);
        // Writes only text that differs, so an edit in which the user has just typed a valid
        // number is not overwritten under the caret.
        if (m_edits[row]->GetWindowText() != text) m_edits[row]->SetWindowText(text);
        m_sliders[row]->SetPos(m_model.values[row]);
    }
    m_writing = false;
    UpdateSliders();
    m_foreground->SetColour(m_model.foreground);
    m_background->SetColour(m_model.background);
    m_bar->SetColours(m_model.foreground, m_model.background);
}

// The command carries no colours. Its target reads them back through GetForeground and
// GetBackground, so the model must be up to date before this call.
void CColourPropertiesDlg::Changed()
{
    ReflectOnCmdMsg(CColourCt::ID_STORE_COLOURS, CN_COMMAND, nullptr, nullptr, this);
}

bool CColourPropertiesDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (!m_writing) {
        if (code == EN_CHANGE && std::find(std::begin(kEditIds), std::end(kEditIds), id) != std::end(kEditIds)) {
            OnEdit(id);
            return true;
        }
        if (id == IDC_FOREGROUND || id == IDC_BACKGROUND) {
            if (code == BN_CLICKED) OnWellClicked(id == IDC_FOREGROUND);
            else if (code == EN_CHANGE) OnWellChanged(id == IDC_FOREGROUND);
            // Commands from the wells end here, including codes other than a click or a change.
            return true;
        }
        if (id == IDC_MODE && code == CBN_SELCHANGE) {
            OnModeChosen();
            return true;
        }
    }
    // Swap and reset clicks take this way: the buttons' ids, 137 and 1856, are also the ids of
    // CColourCt's swap and reset commands.
    return LXDockDialogBase::OnCommand(wParam, lParam);
}

LRESULT CColourPropertiesDlg::OnHScroll(WPARAM, LPARAM lParam)
{
    if (m_writing) return 0;
    for (int row = 0; row < 4; ++row)
        if (LPARAM(static_cast<CWnd*>(m_sliders[row])) == lParam) OnSlider(kSliderIds[row]);
    return 0;
}

// Takes the positions of all rows in use, whichever slider moved, and composes the colour from
// them. Refresh is not called, because channels worked out from the colour can differ from those
// set: at saturation 0 every hue gives the same grey, so the chosen hue would be lost.
void CColourPropertiesDlg::OnSlider(UINT)
{
    for (int row = 0; row < CColourTabModel::RowCount(m_model.GetMode()); ++row) m_model.values[row] = m_sliders[row]->GetPos();
    m_model.Compose();
    WriteControls();
    Changed();
}

// Runs at each change of an edit's text and reads every row in use. WriteControls then replaces
// any text that is not exactly the model's number, so an emptied edit is filled again at once.
void CColourPropertiesDlg::OnEdit(UINT)
{
    for (int row = 0; row < CColourTabModel::RowCount(m_model.GetMode()); ++row) {
        std::string text = m_edits[row]->GetWindowText();
        m_model.TypeValue(row, text);
    }
    m_model.Compose();
    WriteControls();
    Changed();
}

LRESULT CColourPropertiesDlg::OnPickerNotify(WPARAM, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (!header || header->code != OndixUiGdi::ColourPickerCtrl::kColourPicked) return 0;
    // The sender's id picks the control to read; a notification from any other id is ignored.
    OndixUiGdi::ColourPickerCtrl* picker = header->idFrom == IDC_WHEEL ? m_wheel : header->idFrom == IDC_BOX ? m_box : nullptr;
    if (!picker) return 0;
    const OndixGDI::CHSLColour& colour = picker->GetHSLColour();
    // Hands over hue, saturation and luminance as picked, without a detour through RGB, which
    // would lose the hue of a grey. Refresh is left out here too, as it would set the picker's
    // colour again while the user is working in it.
    m_model.PickHSL(colour.GetHue(), colour.GetSat(), colour.GetLum());
    WriteControls();
    Changed();
    return 0;
}

// Changes which colour the rows edit, not the colours themselves. Only the other well's selection
// is cleared here; Refresh then loads the channels of the clicked one.
void CColourPropertiesDlg::OnWellClicked(bool foreground)
{
    m_model.editingForeground = foreground;
    GetWell(!foreground).SetSelected(false);
    Refresh();
}

// Works for either well, whether or not the rows edit its colour, and does not change which one
// they edit.
void CColourPropertiesDlg::OnWellChanged(bool foreground)
{
    (foreground ? m_model.foreground : m_model.background) = GetWell(foreground).GetColour();
    Refresh();
}

void CColourPropertiesDlg::OnModeChosen()
{
    const int mode = int(m_mode->GetItemData(m_mode->GetCurSel()));
    SetMode(mode);
    // The preference is written only for a choice made in the combo, not in SetMode. The grey
    // model that the command target sets for a mask or channel thus does not replace the user's
    // own mode.
    GetPreferences().SetColourMode(mode);
}

// wParam is the new colour; lParam is 0 for the foreground and anything else for the background.
LRESULT CColourPropertiesDlg::OnColourMessage(WPARAM wParam, LPARAM lParam)
{
    (lParam ? m_model.background : m_model.foreground) = COLORREF(wParam);
    Refresh();
    return 0;
}

void CColourPropertiesDlg::resizeEvent(QResizeEvent* event)
{
    LXDockDialogBase::resizeEvent(event);
    LayOut();
}

void CColourPropertiesDlg::LayOut()
{
    const int w = width(), h = height();
    m_foreground->setGeometry(4, 4, 24, 24);
    m_background->setGeometry(16, 16, 24, 24);
    // The wells overlap in a square of 12 by 12 pixels, from 16 to 28 both ways. Lowering the
    // background well keeps the foreground well on top there.
    m_background->lower();
    m_swap->setGeometry(44, 4, 16, 16);
    m_reset->setGeometry(44, 24, 16, 16);
    m_mode->setGeometry(66, 4, std::max(40, w - 66 - 2), 22);
    // The rows share the area between the wells and the bar.
    const int barHeight = 40, areaTop = 46, areaBottom = std::max(areaTop, h - barHeight - 4);
    const int rows = CColourTabModel::RowCount(m_model.GetMode());
    // Spreads the free height evenly above, between and below the rows. At a height of 200 the
    // area runs from 46 to 156; three rows take 54 of its 110 pixels, and the other 56 make four
    // gaps of 14, so the rows start at 60, 92 and 124. If the area is too low the gap is 0 and the
    // rows run on past its end.
    const int gap = rows ? std::max(0, (areaBottom - areaTop - rows * kColourRowHeight) / (rows + 1)) : 0;
    const int editWidth = 34, editLeft = w - 2 - editWidth;
    for (int row = 0; row < rows; ++row) {
        const int y = areaTop + gap + row * (kColourRowHeight + gap);
        m_labels[row]->setGeometry(4, y, 14, kColourRowHeight);
        m_edits[row]->setGeometry(editLeft, y, editWidth, kColourRowHeight);
        // The slider takes what the label and edit leave: at a width of 200 the edit starts at 164
        // and the slider is 140 wide. In a narrow pane it keeps at least 10 pixels.
        m_sliders[row]->setGeometry(20, y, std::max(10, editLeft - 4 - 20), kColourRowHeight);
    }
    m_bar->setGeometry(2, areaBottom, std::max(10, w - 4), std::max(10, h - areaBottom));
    // Both pickers get the area of the rows and the bar together, even while hidden, so either is
    // in place when SetMode shows it.
    for (QWidget* picker : {static_cast<QWidget*>(m_wheel), static_cast<QWidget*>(m_box)})
        picker->setGeometry(2, areaTop, std::max(10, w - 4), std::max(10, h - 5 - areaTop));
}

void RegisterColourTab(StudioTabRegistry& tabs)
{
    tabs.Add(CColourPropertiesDlg::kPaneId, [] { return std::make_unique<CColourPropertiesDlg>(); });
}
