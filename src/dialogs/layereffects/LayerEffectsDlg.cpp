/*
 * Shows the selected page of the dialog model in one fixed pool of controls and turns what the
 * user does with them back into model edits. A control's notification reaches a handler, which
 * writes the value to the model with the current time; the handler then refills the page or just
 * updates the list's checks, the Manual button and the timer. The model owns the values, ranges
 * and due times, so the controls are read back from it after an edit. While a page is filled,
 * m_filling is raised so that edit, list, check and well notifications caused by the filling are
 * not taken for user edits. Finished compositions come back from worker threads as queued calls on
 * the dialog's own thread. The template has to be installed before a dialog is opened, which the
 * registration at the end does.
 */
#include "src/dialogs/layereffects/LayerEffectsDlg.h"

#include "platform/kernel/Gradient.h"
#include "platform/kernel/Spline.h"
#include "platform/ui/OUIPopupAngleCtrl.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SliderCtrl.h"
#include "platform/ui/dialog/SpinButtonCtrl.h"
#include "platform/ui/core/WinMessages.h"
#include "src/commands/layers/stack/LayerCommandHooks.h"
#include "src/dialogs/controls/BlendModeCb.h"
#include "src/dialogs/controls/CirclePosCtrl.h"
#include "src/dialogs/controls/ColourGalleryWnd.h"
#include "src/dialogs/controls/SplineWnd.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/PatternDlg.h"
#include "src/dialogs/layereffects/ContourPresets.h"
#include "src/dialogs/layereffects/EffectsPreviewThread.h"
#include "src/dialogs/layereffects/LayerEffectsLb.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/effects/SurfaceEffects.h"
#include "src/settings/Preferences.h"
#include "src/view/gradients/GradientRect.h"

#include <QTabBar>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {
// The framework's help command for a context topic.
constexpr UINT kHelpContext = 1;

// Lists the names unless the list holds them already (a list is refilled only when the page
// shown changes, never under the user's choice).
void FillChoices(CComboBox& list, const std::vector<std::string>& names)
{
    // Compares count first, then each text in order, stopping at the first difference. An equal
    // list is left alone, so its selection survives; a differing one is emptied, and the caller
    // has to select an entry again.
    bool same = list.GetCount() == int(names.size());
    for (int i = 0; same && i < list.GetCount(); ++i) same = list.GetLBText(i) == names[size_t(i)];
    if (same) return;
    list.ResetContent();
    for (const std::string& name : names) list.AddString(name);
}

// An id without a control is passed over, so callers can loop over whole blocks of ids without
// checking each.
void ShowItem(CDialog& dialog, UINT id, bool shown)
{
    if (CWnd* item = dialog.GetDlgItem(id)) item->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

// A value counting hundredths when the row has two decimals.
std::string FormatValue(int value, int decimals)
{
    // With two decimals a value of 150 shows as "1.50"; with any other setting the integer is
    // written as it is.
    if (decimals != 2) return std::to_string(value);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value / 100.0);
    return text;
}

int ParseValue(const std::string& text, int decimals)
{
    // Rounds instead of truncating: "0.29" times 100 is slightly below 29 in floating point and
    // would otherwise become 28. Text that does not start with a number gives 0.
    return decimals == 2 ? int(std::lround(std::atof(text.c_str()) * 100)) : std::atoi(text.c_str());
}
} // namespace

// Only controls with one fixed id are mapped here. The rows' controls have computed ids, so
// OnCommand works out their row from the id.
BEGIN_MESSAGE_MAP(CLayerEffectsDlg, CLXBaseDialog)
    ON_CONTROL(LBN_SELCHANGE, CLayerEffectsDlg::IDC_LIST, &CLayerEffectsDlg::OnSelChange)
    ON_MESSAGE(WM_NOTIFY, &CLayerEffectsDlg::OnNotifyMessage)
    ON_MESSAGE(OUIPopupAngleCtrl::kAngleChanging, &CLayerEffectsDlg::OnAngleChanging)
    ON_MESSAGE(OUIPopupAngleCtrl::kAngleChanged, &CLayerEffectsDlg::OnAngleChanged)
    ON_CONTROL(BN_CLICKED, CLayerEffectsDlg::IDC_AUTOMATIC, &CLayerEffectsDlg::OnAutomatic)
    ON_CONTROL(BN_CLICKED, CLayerEffectsDlg::IDC_MANUAL, &CLayerEffectsDlg::OnManual)
    ON_CONTROL(BN_CLICKED, CLayerEffectsDlg::IDC_HELP, &CLayerEffectsDlg::OnHelp)
    ON_WM_TIMER(&CLayerEffectsDlg::OnTimer)
    ON_CONTROL(CBN_SELCHANGE, CLayerEffectsDlg::IDC_BLEND_MODE, &CLayerEffectsDlg::OnBlendMode)
    ON_CONTROL(BN_CLICKED, CLayerEffectsDlg::IDC_ADD_LIGHT, &CLayerEffectsDlg::OnAddLight)
    ON_CONTROL(BN_CLICKED, CLayerEffectsDlg::IDC_DELETE_LIGHT, &CLayerEffectsDlg::OnDeleteLight)
    ON_MESSAGE(WM_HSCROLL, &CLayerEffectsDlg::OnHScroll)
END_MESSAGE_MAP()

CLayerEffectsDlg::CLayerEffectsDlg(CTavrinDoc& document, bool automatic)
    : CLXBaseDialog(IDD), m_model(document, automatic)
{
    // Set in the constructor, before any preview can start; with no window to notify, the model
    // would compose on the calling thread.
    m_model.SetPreviewWorkers(&m_notices);
    m_clock.start();
}

// May be called from a worker, so it touches no dialog state: it copies the serial number out of
// the message and queues a call on the dialog's thread. The dialog is also the call's context
// object, so Qt drops a call still queued when the dialog is destroyed. Other messages are
// ignored.
void CLayerEffectsDlg::PreviewNotices::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != OCWorkerThread::kNotifyMessage || wParam != CEffectsPreviewThread::kComposed) return;
    const int serial = int(lParam);
    CLayerEffectsDlg* dialog = &m_dialog;
    QMetaObject::invokeMethod(dialog, [dialog, serial] { dialog->m_model.OnPreviewComposed(serial); }, Qt::QueuedConnection);
}

void CLayerEffectsDlg::InstallTemplate()
{
    // Several items share the same place, such as the angle and position dials or the light tabs
    // and the gradient well, because ShowPage shows just those the selected page uses. The
    // placeholders mark where OnInitDialog puts the custom controls. Items numbered 0xFFFF are not
    // looked up by id.
    std::vector<DlgItemTemplate> items = {
        {0xFFFF, DlgItemKind::GroupBox, {7, 7, 120, 200}, "&Effects"},
        {IDC_LIST, DlgItemKind::ListBox, {13, 20, 114, 194}, ""},
        {IDC_PAGE, DlgItemKind::GroupBox, {127, 7, 376, 200}, ""},
        {0xFFFF, DlgItemKind::GroupBox, {7, 204, 200, 239}, "Preview"},
        {IDC_AUTOMATIC, DlgItemKind::CheckBox, {13, 218, 90, 230}, "&Automatic"},
        {IDC_MANUAL, DlgItemKind::PushButton, {100, 216, 160, 230}, "&Manual"},
        {IDOK, DlgItemKind::DefPushButton, {216, 222, 266, 236}, "OK"},
        {IDCANCEL, DlgItemKind::PushButton, {270, 222, 320, 236}, "Cancel"},
        {IDC_HELP, DlgItemKind::PushButton, {324, 222, 374, 236}, "&Help"},
        {IDC_COLOUR_LABEL, DlgItemKind::Static, {298, 24, 370, 32}, "Colour:", WS_VISIBLE},
        {IDC_COLOUR, DlgItemKind::Placeholder, {298, 34, 330, 46}, ""},
        {IDC_BLEND_MODE_LABEL, DlgItemKind::Static, {298, 52, 370, 60}, "Mode:", WS_VISIBLE},
        {IDC_BLEND_MODE, DlgItemKind::Placeholder, {298, 62, 370, 74}, ""},
        {IDC_GRADIENT, DlgItemKind::Placeholder, {298, 84, 370, 96}, ""},
        {IDC_PATTERN, DlgItemKind::Placeholder, {298, 102, 330, 134}, ""},
        {IDC_ANGLE, DlgItemKind::Placeholder, {298, 140, 326, 168}, ""},
        {IDC_POSITION, DlgItemKind::Placeholder, {298, 140, 328, 170}, ""},
        {IDC_LIGHTS, DlgItemKind::Placeholder, {298, 84, 370, 98}, ""},
        {IDC_ADD_LIGHT, DlgItemKind::PushButton, {298, 102, 332, 116}, "Add"},
        {IDC_DELETE_LIGHT, DlgItemKind::PushButton, {336, 102, 370, 116}, "Delete"},
        {IDC_CONTOUR_LABEL, DlgItemKind::Static, {135, 66, 185, 74}, "Contour", WS_VISIBLE},
        {IDC_CONTOUR_CHANNEL_LABEL, DlgItemKind::Static, {190, 66, 240, 74}, "Edit &channel:", WS_VISIBLE},
        {IDC_CONTOUR_CHANNEL, DlgItemKind::DropDownList, {242, 64, 290, 76}, ""},
        {IDC_CONTOUR, DlgItemKind::Placeholder, {135, 78, 290, 172}, ""},
        {IDC_CONTOUR_GALLERY, DlgItemKind::Placeholder, {298, 78, 370, 172}, ""},
        {IDC_KNOT_INPUT_LABEL, DlgItemKind::Static, {135, 178, 165, 188}, "&Input:", WS_VISIBLE},
        {IDC_KNOT_INPUT, DlgItemKind::Edit, {167, 176, 200, 188}, ""},
        {IDC_KNOT_OUTPUT_LABEL, DlgItemKind::Static, {210, 178, 240, 188}, "&Output:", WS_VISIBLE},
        {IDC_KNOT_OUTPUT, DlgItemKind::Edit, {242, 176, 275, 188}, ""},
    };
    // Every row gets one control of each sort, laid over one another, and ShowPage picks by the
    // row's kind. Rows are 14 units apart, so row 3 starts at 22 + 3 * 14 = 64. Each sort's ids
    // form a block with the row as offset, which OnCommand relies on to get the row back.
    for (int row = 0; row < kRows; ++row) {
        const int top = 22 + row * 14;
        items.push_back({UINT(IDC_FIRST_LABEL + row), DlgItemKind::Static, {135, top + 2, 195, top + 12}, "", WS_VISIBLE});
        items.push_back({UINT(IDC_FIRST_SLIDER + row), DlgItemKind::Slider, {197, top, 247, top + 12}, ""});
        items.push_back({UINT(IDC_FIRST_EDIT + row), DlgItemKind::Edit, {250, top, 290, top + 12}, ""});
        items.push_back({UINT(IDC_FIRST_SPIN + row), DlgItemKind::Spin, {290, top, 298, top + 12}, ""});
        items.push_back({UINT(IDC_FIRST_CHOICE + row), DlgItemKind::DropDownList, {200, top, 290, top + 12}, ""});
        items.push_back({UINT(IDC_FIRST_WELL + row), DlgItemKind::Placeholder, {250, top, 282, top + 12}, ""});
        items.push_back({UINT(IDC_FIRST_CHECK + row), DlgItemKind::CheckBox, {135, top, 290, top + 12}, ""});
        for (int choice = 0; choice < kRadiosPerRow; ++choice) {
            const int left = 135 + choice * 52;
            // Radio ids run choice by choice within a row: row 2, choice 1 is the first id plus 2
            // * kRadiosPerRow + 1. OnCommand undoes this by division and remainder.
            items.push_back({UINT(IDC_FIRST_RADIO + row * kRadiosPerRow + choice), DlgItemKind::RadioButton,
                             {left, top, left + 50, top + 12}, ""});
        }
    }
    InstallDialogTemplate(IDD, {"Layer Effects", {383, 246}, std::move(items)});
}

BOOL CLayerEffectsDlg::OnInitDialog()
{
    CLXBaseDialog::OnInitDialog();
    m_list = new CLayerEffectsLb(this);
    SubclassDlgItem(IDC_LIST, *m_list);
    m_colour = new CColourRect(this);
    SubclassDlgItem(IDC_COLOUR, *m_colour);
    m_blendMode = new CBlendModeCb(this);
    m_blendMode->CreateFromPlaceholder(*this, IDC_BLEND_MODE);
    m_gradient = new CGradientRect(this);
    SubclassDlgItem(IDC_GRADIENT, *m_gradient);
    m_pattern = new CPatternRect(this);
    SubclassDlgItem(IDC_PATTERN, *m_pattern);
    m_angle = new OUIPopupAngleCtrl(this);
    SubclassDlgItem(IDC_ANGLE, *m_angle);
    m_position = new CCirclePosCtrl(this);
    SubclassDlgItem(IDC_POSITION, *m_position);
    for (int row = 0; row < kRows; ++row) {
        // No pointer to a row's well is kept; ShowPage and OnCommand find it again by id and cast
        // it to CColourRect.
        SubclassDlgItem(IDC_FIRST_WELL + row, *new CColourRect(this));
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FIRST_SPIN + row)))
            spin->SetBuddy(GetDlgItem(IDC_FIRST_EDIT + row));
    }
    if (CWnd* place = GetDlgItem(IDC_LIGHTS)) {
        m_lights = new QTabBar(GetWidget());
        m_lights->setGeometry(place->GetWidget()->geometry());
        m_lights->setExpanding(false);
        // ShowLights adds, removes and selects tabs itself, and each can raise this signal, hence
        // the m_filling test. Qt reports -1 when no tab is left, which is no light to select.
        QObject::connect(m_lights, &QTabBar::currentChanged, m_lights, [this](int light) {
            if (!m_filling && light >= 0) OnLightTab(light);
        });
    }
    if (CWnd* place = GetDlgItem(IDC_CONTOUR)) {
        const QRect area = place->GetWidget()->geometry();
        m_contour = new CSplineWnd;
        m_contour->SetCurveCount(1);
        // The right and bottom edges are built from width and height because QRect's own right()
        // and bottom() lie one pixel short of them.
        m_contour->Create(CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height()), this,
                          IDC_CONTOUR);
    }
    m_contourGallery = new CColourGalleryWnd;
    m_contourGallery->CreateFromPlaceholder(*this, IDC_CONTOUR_GALLERY);
    // The entry's index is handed to the model as the channel number, so the order must stay RGB,
    // red, green, blue (0 to 3).
    if (auto* channel = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CONTOUR_CHANNEL)))
        FillChoices(*channel, {"RGB", "Red", "Green", "Blue"});
    // One entry for each page in model order: from here on a list index and a page index are the
    // same number.
    for (int page = 0; page < m_model.GetPageCount(); ++page) m_list->AddItem(m_model.GetListItem(page));
    m_list->SetCurSel(m_model.GetSelected());
    if (auto* automatic = dynamic_cast<CButton*>(GetDlgItem(IDC_AUTOMATIC)))
        automatic->SetCheck(m_model.IsAutomatic() ? BST_CHECKED : BST_UNCHECKED);
    // Comes last because it uses the controls created above, several of them without a null check.
    ShowPage();
    return true;
}

// Refills everything to the right of the list from the model: the rows, then the blend mode and
// wells, the contour, the lights and the dials. Handlers call it after an edit that can change
// other values or which controls show, so it must be cheap to repeat and must not disturb what
// already matches.
void CLayerEffectsDlg::ShowPage()
{
    // Stays raised until all controls are filled. Without it, setting an edit's text would come
    // back through OnCommand as typing, write to the model and schedule a preview.
    m_filling = true;
    const int page = m_model.GetSelected();
    // Without a layer there are no pages and the selected index is still 0, so this test is false;
    // every row and well is then hidden, and the model is not asked about a page it does not have.
    const bool any = page < m_model.GetPageCount();
    SetDlgItemText(IDC_PAGE, any ? m_model.GetPageName(page) : std::string());
    const int count = any ? int(m_model.GetPage(page).controls.size()) : 0;
    for (int row = 0; row < kRows; ++row) {
        // Rows past the page's last control get null. As shown is true only with a control, the
        // later tests of shown also guard the uses of control behind them.
        const CEffectPageControl* control = row < count ? &m_model.GetPage(page).controls[size_t(row)] : nullptr;
        const bool shown = control && m_model.IsControlShown(page, row);
        const EffectControlKind kind = control ? control->kind : EffectControlKind::Number;
        const bool edit = kind == EffectControlKind::Number || kind == EffectControlKind::Angle;
        // The model answers 0 as the last position of a row without a trackbar, so such a row
        // shows the edit alone.
        const bool slider = shown && edit && m_model.GetSliderLast(page, row) > 0;
        // Check boxes and radio buttons carry their own text, so their rows hide the separate
        // label.
        ShowItem(*this, IDC_FIRST_LABEL + row, shown && kind != EffectControlKind::Check && kind != EffectControlKind::Radio);
        ShowItem(*this, IDC_FIRST_EDIT + row, shown && edit);
        ShowItem(*this, IDC_FIRST_SLIDER + row, slider);
        const bool upDown = shown && edit && control->upDown;
        ShowItem(*this, IDC_FIRST_SPIN + row, upDown);
        ShowItem(*this, IDC_FIRST_WELL + row, shown && kind == EffectControlKind::Colour);
        ShowItem(*this, IDC_FIRST_CHOICE + row, shown && kind == EffectControlKind::Choice);
        ShowItem(*this, IDC_FIRST_CHECK + row, shown && kind == EffectControlKind::Check);
        for (int choice = 0; choice < kRadiosPerRow; ++choice)
            ShowItem(*this, IDC_FIRST_RADIO + row * kRadiosPerRow + choice,
                     shown && kind == EffectControlKind::Radio && choice < int(control->choices.size()));
        // Skips rows without a control, but not hidden ones: a control hidden by the page's
        // settings is still filled with its current value.
        if (!control) continue;
        const int value = m_model.GetValue(page, row);
        SetDlgItemText(IDC_FIRST_LABEL + row, control->label);
        if (edit) {
            ShowNumber(row);
            if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FIRST_SPIN + row)); spin && upDown) {
                // The range goes in before the position, since the position is understood within
                // the range; one left from the previous page could cut the new value off.
                spin->SetRange(control->lowest, control->highest);
                spin->SetPos(value);
            }
            if (auto* track = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_FIRST_SLIDER + row)); track && slider) {
                track->SetRange(0, m_model.GetSliderLast(page, row));
                track->SetPos(m_model.GetSliderPosition(page, row));
            }
        } else if (kind == EffectControlKind::Colour) {
            if (auto* well = dynamic_cast<CColourRect*>(GetDlgItem(IDC_FIRST_WELL + row))) well->SetColour(COLORREF(value));
        } else if (auto* choice = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FIRST_CHOICE + row));
                   choice && kind == EffectControlKind::Choice) {
            // Filled before selecting, because a refill drops the selection. On the same page the
            // names match and the list is left as it is.
            FillChoices(*choice, control->choices);
            choice->SetCurSel(value);
        } else if (kind == EffectControlKind::Radio) {
            for (int choice = 0; choice < int(control->choices.size()) && choice < kRadiosPerRow; ++choice)
                if (auto* radio = dynamic_cast<CButton*>(GetDlgItem(IDC_FIRST_RADIO + row * kRadiosPerRow + choice))) {
                    radio->SetWindowText(control->choices[size_t(choice)]);
                    if (choice == value) radio->SetCheck(BST_CHECKED);
                }
        } else if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_FIRST_CHECK + row))) {
            check->SetWindowText(control->label);
            check->SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
    using Well = CLayerEffectsDialogModel::Well;
    const bool blended = any && m_model.HasBlendMode(page);
    for (UINT id : {IDC_BLEND_MODE_LABEL, IDC_BLEND_MODE}) ShowItem(*this, id, blended);
    if (blended) {
        // The offered modes are settled before one is selected, because changing the options
        // refills the list.
        ShowBlendModes(m_model.GetBlendModeOptions(page));
        m_blendMode->SelectBlendMode(m_model.GetBlendMode(page));
    }
    const bool colourWell = any && m_model.IsWellShown(page, Well::Colour);
    for (UINT id : {IDC_COLOUR_LABEL, IDC_COLOUR}) ShowItem(*this, id, colourWell);
    if (colourWell) m_colour->SetColour(m_model.GetColour(page));
    const bool gradientWell = any && m_model.IsWellShown(page, Well::Gradient);
    ShowItem(*this, IDC_GRADIENT, gradientWell);
    if (gradientWell) m_gradient->SetGradient(m_model.GetGradient(page));
    const bool patternWell = any && m_model.IsWellShown(page, Well::Pattern);
    ShowItem(*this, IDC_PATTERN, patternWell);
    if (patternWell) m_pattern->SetBitmap(m_model.GetPattern(page).GetTextureBitmap());
    const bool contour = any && m_model.HasContour(page);
    // Three curves mean a texture in colours, one for each channel; a single curve needs no
    // channel list, so that list and its label are hidden.
    const bool colours = contour && m_model.GetContour(page).size() == 3;
    SetDlgItemText(IDC_CONTOUR_LABEL, colours ? "Colours" : "Contour");
    ShowItem(*this, IDC_CONTOUR_LABEL, contour);
    for (UINT id : {IDC_CONTOUR_CHANNEL_LABEL, IDC_CONTOUR_CHANNEL}) ShowItem(*this, id, colours);
    if (auto* channel = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CONTOUR_CHANNEL)); channel && colours)
        channel->SetCurSel(m_model.GetContourChannel(page));
    m_contourGallery->setVisible(contour);
    if (m_contour) {
        m_contour->setVisible(contour);
        if (contour) ShowContour(m_model.GetContour(page));
    }
    // Runs after the contour has been shown or hidden, since a knot counts as selected only while
    // the contour is visible. ShowKnotAndRefresh would be wrong here: it lowers m_filling, and the
    // lights and dials are still to be filled.
    ShowKnot();
    ShowLights();
    ShowDials();
    m_filling = false;
    Refresh();
}

// Refills the list only when the colour mode or the painting modes differ from what it holds.
// ShowPage comes here after many kinds of edit, mostly with unchanged options.
void CLayerEffectsDlg::ShowBlendModes(const BlendModeOptions& options)
{
    const BlendModeOptions& shown = m_blendMode->GetOptions();
    if (shown.colourMode == options.colourMode && shown.showPaintModes == options.showPaintModes) return;
    m_blendMode->SetShowPaintModes(options.showPaintModes);
    m_blendMode->SetColourMode(options.colourMode);
    m_blendMode->FillList();
}

// Writes the model's value into the row's edit. The caller must have raised m_filling, or the text
// change would run OnEdit, and the row must be one the page has.
void CLayerEffectsDlg::ShowNumber(int row)
{
    const int page = m_model.GetSelected();
    SetDlgItemText(IDC_FIRST_EDIT + UINT(row),
                   FormatValue(m_model.GetValue(page, row), m_model.GetPage(page).controls[size_t(row)].decimals));
}

// Matches the tabs to the model's lights. Tabs are named by position alone, so adding and removing
// at the end is enough: deleting the first of three lights drops tab "3" and leaves "1" and "2".
// The caller holds m_filling, so the tab changes do not select lights in the model.
void CLayerEffectsDlg::ShowLights()
{
    const int page = m_model.GetSelected();
    const bool lights = page < m_model.GetPageCount() && m_model.HasLights(page);
    for (UINT id : {IDC_ADD_LIGHT, IDC_DELETE_LIGHT}) ShowItem(*this, id, lights);
    if (!m_lights) return;
    m_lights->setVisible(lights);
    if (!lights) return;
    while (m_lights->count() > m_model.GetLightCount(page)) m_lights->removeTab(m_lights->count() - 1);
    while (m_lights->count() < m_model.GetLightCount(page)) m_lights->addTab(QString::number(m_lights->count() + 1));
    // Follows the adding and removing, so the tab of a newly added light exists when it is
    // selected.
    m_lights->setCurrentIndex(m_model.GetSelectedLight(page));
}

// Answers the selected knot's index and puts its curve in the argument; both are -1 when there is
// no contour, it is hidden or no knot is selected. A result of 0 or more therefore also tells the
// caller that m_contour exists.
int CLayerEffectsDlg::SelectedKnot(int& curve) const
{
    curve = -1;
    if (!m_contour || !m_contour->isVisible()) return -1;
    const int knot = m_contour->Editor().GetSelectedNode(curve);
    return curve >= 0 ? knot : -1;
}

// Knot places run from 0 to 1 and show as whole percentages, so 0.256 appears as 26. With no knot
// selected the two boxes and their labels are hidden.
void CLayerEffectsDlg::ShowKnot()
{
    int curve = -1;
    const int knot = SelectedKnot(curve);
    for (UINT id : {IDC_KNOT_INPUT, IDC_KNOT_OUTPUT, IDC_KNOT_INPUT_LABEL, IDC_KNOT_OUTPUT_LABEL}) ShowItem(*this, id, knot >= 0);
    if (knot < 0) return;
    const auto& node = m_contour->Editor().Curves()[size_t(curve)].nodes[size_t(knot)];
    SetDlgItemText(IDC_KNOT_INPUT, std::to_string(std::lround(node.x * 100)));
    SetDlgItemText(IDC_KNOT_OUTPUT, std::to_string(std::lround(node.y * 100)));
}

void CLayerEffectsDlg::OnKnotEdit()
{
    int curve = -1;
    const int knot = SelectedKnot(curve);
    const std::string input = GetDlgItemText(IDC_KNOT_INPUT), output = GetDlgItemText(IDC_KNOT_OUTPUT);
    // An empty box means the user is between deleting and typing; reading it as 0 would throw the
    // knot to the edge.
    if (knot < 0 || input.empty() || output.empty()) return;
    // Typed percentages are held to 0..100, so 150 moves the knot to 1.0. The boxes are rewritten
    // from the knot at the end and show the place it really took.
    const int x = std::clamp(std::atoi(input.c_str()), 0, 100), y = std::clamp(std::atoi(output.c_str()), 0, 100);
    m_contour->MoveNode(knot, x / 100.0, y / 100.0, curve);
    m_model.SetContour(m_model.GetSelected(), ShownContour(), Now());
    m_contourGallery->SelectMatching(ShownContour());
    ShowKnotAndRefresh();
}

// Brings the curve editor and the gallery in line with the model's curves. The editor is rebuilt
// only when the number of curves changes; otherwise curves are compared one by one, so that a
// refill after an edit keeps the user's selected knot.
void CLayerEffectsDlg::ShowContour(const std::vector<Kernel::CSpline>& curves)
{
    const int count = int(curves.size());
    CCurveEditor& editor = m_contour->Editor();
    const bool newForm = int(editor.Curves().size()) != count;
    if (newForm) {
        m_contour->SetCurveCount(count);
        editor.Layout(CRect(0, 0, m_contour->width(), m_contour->height()));
        const COLORREF channelColours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
        for (int curve = 0; curve < count; ++curve) m_contour->SetCurveColour(count == 3 ? channelColours[curve] : RGB(0, 0, 0), curve);
    }
    const int channel = m_model.GetContourChannel(m_model.GetSelected());
    for (int curve = 0; curve < count; ++curve) {
        // A single curve can always be edited. Of three, channel 0 opens all, and channel n opens
        // curve n - 1: channel 2 (green) leaves only curve 1 active.
        m_contour->SetCurveActive(count == 1 || channel == 0 || channel == curve + 1, curve);
        CSplineCurve& shown = editor.Curves()[size_t(curve)];
        const Kernel::CSpline& wanted = curves[size_t(curve)];
        if (newForm || shown.spline.GetKnots() != wanted.GetKnots()) m_contour->SetCurve(wanted, curve);
        else shown.spline = wanted; // the same knots: the selected one stays selected
    }
    m_contour->update();
    // The gallery offers entries of the contour's form, refilled when the form changes.
    const bool grey = count == 1;
    // m_galleryFilled covers the first call, when the gallery's form may already equal the wanted
    // one although its entries have not been set.
    if (m_contourGallery->m_grey != grey || !m_galleryFilled) {
        m_contourGallery->m_grey = grey;
        m_contourGallery->m_splines = grey ? ContourPresets() : ColourContourPresets();
        m_galleryFilled = true;
    }
    m_contourGallery->SelectMatching(curves);
    m_contourGallery->update();
}

// Copies the curves as they stand in the editor. It needs m_contour, which its callers have
// checked, directly or through a selected knot.
std::vector<Kernel::CSpline> CLayerEffectsDlg::ShownContour() const
{
    std::vector<Kernel::CSpline> curves;
    for (const CSplineCurve& curve : m_contour->Editor().Curves()) curves.push_back(curve.spline);
    return curves;
}

// Changes which curve can be edited, not the effect, so no time is passed and no preview is asked
// for; ShowPage then sets the active curves anew.
void CLayerEffectsDlg::OnContourChannel()
{
    if (auto* channel = dynamic_cast<CComboBox*>(GetDlgItem(IDC_CONTOUR_CHANNEL)))
        m_model.SetContourChannel(m_model.GetSelected(), channel->GetCurSel());
    ShowPage();
}

void CLayerEffectsDlg::OnContourGallery()
{
    const int entry = m_contourGallery->GetSelectedIndex();
    if (entry < 0) return;
    // The gallery keeps its curves in one flat run, three to an entry in the colour form. Colour
    // entry 2 therefore takes curves 6, 7 and 8; in the grey form it is curve 2 alone.
    const size_t per = m_contourGallery->m_grey ? 1 : 3;
    const auto first = m_contourGallery->m_splines.begin() + long(size_t(entry) * per);
    m_model.SetContour(m_model.GetSelected(), std::vector<Kernel::CSpline>(first, first + long(per)), Now());
    ShowPage();
}

// Guards the boxes while they are rewritten. Otherwise a knot dragged to 0.256 would show 26, and
// that text would be read as an edit and move the knot to 0.26.
void CLayerEffectsDlg::ShowKnotAndRefresh()
{
    m_filling = true;
    ShowKnot();
    m_filling = false;
    Refresh();
}

// The two dials share one place in the template. The angle dial shows only if the page has an
// angle row and that row is itself shown; a stroke's contour, for one, has none. OnEdit calls this
// too, so that a typed angle turns the dial.
void CLayerEffectsDlg::ShowDials()
{
    const int page = m_model.GetSelected();
    const bool any = page < m_model.GetPageCount();
    const int angleRow = any ? m_model.GetAngleControl(page) : -1;
    const bool angle = angleRow >= 0 && m_model.IsControlShown(page, angleRow);
    m_angle->setVisible(angle);
    if (angle) m_angle->SetAngle(m_model.GetValue(page, angleRow));
    const bool position = any && m_model.HasLightPosition(page);
    m_position->setVisible(position);
    if (!position) return;
    const CLayerEffectsDialogModel::LightPlace place = m_model.GetLightPlace(page);
    m_position->SetPosition(place.angle, place.distance);
}

// The last step of nearly every handler. One edit can change the checks of several pages, so all
// are read again, along with the state of the Delete and Manual buttons.
void CLayerEffectsDlg::Refresh()
{
    for (int page = 0; page < m_model.GetPageCount(); ++page) m_list->SetCheck(page, m_model.IsPageEnabled(page));
    const int page = m_model.GetSelected();
    if (CWnd* remove = GetDlgItem(IDC_DELETE_LIGHT))
        remove->GetWidget()->setEnabled(page < m_model.GetPageCount() && m_model.CanDeleteLight(page));
    if (CWnd* manual = GetDlgItem(IDC_MANUAL)) manual->GetWidget()->setEnabled(m_model.IsManualEnabled());
    // The timer is set anew from the model's due time, so an edit that moves the due time moves
    // the timer as well, and nothing runs when nothing waits. Due at 1250 with the clock at 1100
    // gives 150 ms; if the time has passed, the negative difference becomes 1 instead of wrapping
    // to a huge unsigned wait.
    KillTimer(kPreviewTimer);
    if (const auto due = m_model.GetPreviewDue()) SetTimer(kPreviewTimer, UINT(std::max<long long>(1, *due - Now())));
}

// Sorts notifications by code and id before the message map sees them. Those recognised here count
// as handled even while m_filling makes them do nothing, so they do not travel on to the base
// class.
bool CLayerEffectsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    const WORD code = HIWORD(wParam);
    // Gives the row of an id within the block that starts at first, or -1: the first edit's id
    // plus 3 is row 3.
    const auto rowOf = [id](UINT first) { return id >= first && id < first + kRows ? int(id - first) : -1; };
    if (code == kSwatchChanged && (id == IDC_COLOUR || id == IDC_GRADIENT || id == IDC_PATTERN)) {
        if (!m_filling) OnSwatch(id);
        return true;
    }
    if (code == kSwatchChanged && rowOf(IDC_FIRST_WELL) >= 0) {
        const int row = rowOf(IDC_FIRST_WELL);
        if (auto* well = dynamic_cast<CColourRect*>(GetDlgItem(id)); well && !m_filling) {
            m_model.SetValue(m_model.GetSelected(), row, int(well->GetColour()), Now());
            Refresh();
        }
        return true;
    }
    // The curve editor reports a change with code 0. The contour is stored first, then the gallery
    // marks the entry that matches it, if any, and the knot boxes follow the dragged knot.
    if (id == IDC_CONTOUR && code == 0 && m_contour) {
        if (!m_filling) {
            m_model.SetContour(m_model.GetSelected(), ShownContour(), Now());
            m_contourGallery->SelectMatching(ShownContour());
        }
        ShowKnotAndRefresh();
        return true;
    }
    if (id == IDC_CONTOUR_CHANNEL && code == CBN_SELCHANGE) {
        if (!m_filling) OnContourChannel();
        return true;
    }
    if (id == IDC_CONTOUR_GALLERY && code == LBN_SELCHANGE) {
        if (!m_filling) OnContourGallery();
        return true;
    }
    if (code == EN_CHANGE && (id == IDC_KNOT_INPUT || id == IDC_KNOT_OUTPUT)) {
        if (!m_filling) OnKnotEdit();
        return true;
    }
    if (id == IDC_POSITION && (code == CCirclePosCtrl::kDragging || code == CCirclePosCtrl::kDragEnded)) {
        OnPosition(code == CCirclePosCtrl::kDragEnded);
        return true;
    }
    if (code == EN_CHANGE && rowOf(IDC_FIRST_EDIT) >= 0) {
        if (!m_filling) OnEdit(rowOf(IDC_FIRST_EDIT));
        return true;
    }
    if (code == CBN_SELCHANGE && rowOf(IDC_FIRST_CHOICE) >= 0) {
        if (!m_filling) OnChoice(rowOf(IDC_FIRST_CHOICE));
        return true;
    }
    if (code == BN_CLICKED && rowOf(IDC_FIRST_CHECK) >= 0) {
        if (!m_filling) OnCheck(rowOf(IDC_FIRST_CHECK));
        return true;
    }
    if (code == BN_CLICKED && id >= IDC_FIRST_RADIO && id < IDC_FIRST_RADIO + kRows * kRadiosPerRow) {
        const int place = int(id - IDC_FIRST_RADIO);
        if (!m_filling) OnRadio(place / kRadiosPerRow, place % kRadiosPerRow);
        return true;
    }
    // The base class passes the rest on to the message map, the list, Automatic, Manual, Help and
    // the light buttons among them, and handles OK and Cancel.
    return CLXBaseDialog::OnCommand(wParam, lParam);
}

// Updates the other controls one by one instead of calling ShowPage, because the edit being typed
// in must keep its text: with two decimals, "1." on the way to "1.5" would be rewritten as "1.00".
void CLayerEffectsDlg::OnEdit(int row)
{
    const UINT id = IDC_FIRST_EDIT + UINT(row);
    const std::string text = GetDlgItemText(id);
    // A cleared edit leaves the model's value alone until something is typed.
    if (text.empty()) return;
    const int page = m_model.GetSelected();
    const int decimals = m_model.GetPage(page).controls[size_t(row)].decimals;
    const int typed = ParseValue(text, decimals);
    const int used = m_model.SetValue(page, row, typed, Now());
    m_filling = true;
    // The text is replaced only when the model used another value: 250 in a row of 0..100 becomes
    // "100".
    if (used != typed) SetDlgItemText(id, FormatValue(used, decimals));
    // Linked and pushed values, and the row's own trackbar, follow.
    for (int other = 0; other < int(m_model.GetPage(page).controls.size()) && other < kRows; ++other) {
        const auto kind = m_model.GetPage(page).controls[size_t(other)].kind;
        if (other != row && (kind == EffectControlKind::Number || kind == EffectControlKind::Angle)) ShowNumber(other);
        if (auto* track = dynamic_cast<CSliderCtrl*>(GetDlgItem(IDC_FIRST_SLIDER + UINT(other))); track && m_model.GetSliderLast(page, other) > 0)
            track->SetPos(m_model.GetSliderPosition(page, other));
        if (kind == EffectControlKind::Check)
            if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_FIRST_CHECK + UINT(other))))
                check->SetCheck(m_model.GetValue(page, other) ? BST_CHECKED : BST_UNCHECKED);
    }
    ShowDials();
    m_filling = false;
    Refresh();
}

// The message brings the trackbar itself, not its id, so the row is found by comparing it with
// each row's slider. The page is refilled afterwards because the row's number follows the
// trackbar.
LRESULT CLayerEffectsDlg::OnHScroll(WPARAM, LPARAM lParam)
{
    auto* track = reinterpret_cast<CSliderCtrl*>(lParam);
    const int page = m_model.GetSelected();
    for (int row = 0; track && row < kRows && !m_filling; ++row) {
        if (GetDlgItem(IDC_FIRST_SLIDER + UINT(row)) != track) continue;
        if (row < int(m_model.GetPage(page).controls.size())) m_model.SetSliderPosition(page, row, track->GetPos(), Now());
        ShowPage();
        break;
    }
    return 0;
}

void CLayerEffectsDlg::OnUpDown(int row, int delta)
{
    const int page = m_model.GetSelected();
    if (m_filling || row >= int(m_model.GetPage(page).controls.size())) return;
    // Steps from the model's value, not from the edit's text; SetValue holds the result to the
    // row's range, so a step up from the highest value changes nothing.
    m_model.SetValue(page, row, m_model.GetValue(page, row) + delta, Now());
    ShowPage();
}

// Selecting a light is no edit, so no time is passed; the page is refilled because its rows now
// describe another light.
void CLayerEffectsDlg::OnLightTab(int light)
{
    m_model.SelectLight(m_model.GetSelected(), light);
    ShowPage();
}

void CLayerEffectsDlg::OnAddLight()
{
    m_model.AddLight(m_model.GetSelected(), Now());
    ShowPage();
}

void CLayerEffectsDlg::OnDeleteLight()
{
    m_model.DeleteLight(m_model.GetSelected(), Now());
    ShowPage();
}

void CLayerEffectsDlg::OnChoice(int row)
{
    if (auto* choice = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FIRST_CHOICE + UINT(row))))
        m_model.SetValue(m_model.GetSelected(), row, choice->GetCurSel(), Now());
    ShowPage(); // a stroke's fill type decides which of its controls show
}

void CLayerEffectsDlg::OnCheck(int row)
{
    if (auto* check = dynamic_cast<CButton*>(GetDlgItem(IDC_FIRST_CHECK + UINT(row))))
        m_model.SetValue(m_model.GetSelected(), row, check->GetCheck() == BST_CHECKED ? 1 : 0, Now());
    ShowPage(); // a link box moves its pair
}

// The clicked button already shows the choice, so the page is not refilled; the list's checks and
// the timer still have to follow.
void CLayerEffectsDlg::OnRadio(int row, int choice)
{
    m_model.SetValue(m_model.GetSelected(), row, choice, Now());
    Refresh();
}

// Sent while the dial is being turned. The dragging flag lets the preview keep up with the hand,
// and the refill writes the new angle into the row's edit.
LRESULT CLayerEffectsDlg::OnAngleChanging(WPARAM, LPARAM)
{
    m_model.SetAngleFromControl(m_model.GetSelected(), m_angle->GetAngle(), true, Now());
    ShowPage();
    return 0;
}

LRESULT CLayerEffectsDlg::OnAngleChanged(WPARAM, LPARAM)
{
    m_model.SetAngleFromControl(m_model.GetSelected(), m_angle->GetAngle(), false, Now());
    ShowPage();
    return 0;
}

void CLayerEffectsDlg::OnPosition(bool released)
{
    m_model.SetLightPosition(m_model.GetSelected(), m_position->GetAngle(), m_position->GetDistance(), released, Now());
    ShowPage();
}

LRESULT CLayerEffectsDlg::OnNotifyMessage(WPARAM, LPARAM lParam)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The spin buttons' notice is recognised by code and id range, and the row is the offset in
    // that range. A nonzero answer to UDN_DELTAPOS stops the control from taking the step itself,
    // which would count it twice.
    if (header && header->code == UDN_DELTAPOS && header->idFrom >= IDC_FIRST_SPIN && header->idFrom < IDC_FIRST_SPIN + kRows) {
        OnUpDown(int(header->idFrom - IDC_FIRST_SPIN), reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
        return 1; // the page shows the value the model kept
    }
    const auto* notice = reinterpret_cast<const CLayerEffectsLbNotify*>(lParam);
    // Sender and code are checked before item and checked are read: other notifications share only
    // the leading header, and those fields would lie outside their structure.
    if (!notice || notice->hdr.hwndFrom != m_list || notice->hdr.code != CLayerEffectsLb::kCheckChanged) return 0;
    if (notice->item >= 0 && notice->item < m_model.GetPageCount())
        m_model.SetPageEnabled(notice->item, notice->checked, Now());
    // Enabling one page can turn on the pages above it or turn off the other bump map, so all
    // checks are read back, not just the clicked one.
    Refresh();
    return 0;
}

void CLayerEffectsDlg::OnSelChange()
{
    m_model.Select(m_list->GetCurSel(), Now());
    ShowPage();
}

void CLayerEffectsDlg::OnBlendMode()
{
    if (m_filling) return;
    m_model.SetBlendMode(m_model.GetSelected(), m_blendMode->GetSelectedBlendMode(), Now());
    Refresh();
}

// The page's three wells report with the same code, and the id tells which value to take; what is
// neither colour nor gradient is the pattern. A well that holds no gradient or bitmap writes
// nothing.
void CLayerEffectsDlg::OnSwatch(UINT id)
{
    const int page = m_model.GetSelected();
    if (id == IDC_COLOUR) {
        m_model.SetColour(page, m_colour->GetColour(), Now());
    } else if (id == IDC_GRADIENT) {
        if (const Kernel::CGradient* gradient = m_gradient->GetGradient()) m_model.SetGradient(page, *gradient, Now());
    } else if (const Kernel::CPtr<LockedBitmap>& pattern = m_pattern->GetBitmap()) {
        m_model.SetPattern(page, *pattern, Now());
    }
    Refresh();
}

// Refresh follows because both the Manual button and the timer depend on the mode: Manual is
// enabled only when Automatic is off and an edit waits.
void CLayerEffectsDlg::OnAutomatic()
{
    if (auto* automatic = dynamic_cast<CButton*>(GetDlgItem(IDC_AUTOMATIC)))
        m_model.SetAutomatic(automatic->GetCheck() == BST_CHECKED, Now());
    Refresh();
}

void CLayerEffectsDlg::OnManual()
{
    m_model.Preview();
    Refresh();
}

void CLayerEffectsDlg::OnHelp()
{
    if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpTopic, kHelpContext);
}

void CLayerEffectsDlg::OnTimer(UINT_PTR id)
{
    if (id != kPreviewTimer) return;
    // The timer would repeat; it is stopped here, and Refresh starts it again if the model still
    // has something due, such as a preview following a texture update.
    KillTimer(kPreviewTimer);
    // Passes the due time itself, not the clock: if the timer fires a millisecond early, at 1249
    // for 1250, the work still counts as due and no second wait is needed.
    m_model.Tick(m_model.GetPreviewDue().value_or(0));
    Refresh();
}

void CLayerEffectsDlg::OnOK()
{
    // Stopped first, so that no scheduled preview runs while the model applies the effects and the
    // dialog closes.
    KillTimer(kPreviewTimer);
    m_model.Ok();
    GetPreferences().SetLayerEffectsAutoPreview(m_model.IsAutomatic());
    CLXBaseDialog::OnOK();
}

void CLayerEffectsDlg::OnCancel()
{
    KillTimer(kPreviewTimer);
    m_model.Cancel();
    // The preview mode is a preference of the user and no part of the effects, so it is kept on
    // Cancel as well as on OK.
    GetPreferences().SetLayerEffectsAutoPreview(m_model.IsAutomatic());
    CLXBaseDialog::OnCancel();
}

// Installs the template once and hooks the dialog to the layer command. The preference is read at
// each opening, so a mode chosen last time holds for the next; the dialog and its model live until
// DoModal returns.
void RegisterLayerEffectsDialog()
{
    CLayerEffectsDlg::InstallTemplate();
    GetLayerCommandHooks().layerEffectsDialog = [](CTavrinDoc& document) {
        CLayerEffectsDlg dialog(document, GetPreferences().GetLayerEffectsAutoPreview());
        dialog.DoModal();
    };
}
