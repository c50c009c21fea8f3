/*
 * Edits a solid gradient in place through a stop bar, a smoothness slider and numeric fields. A
 * field's handler reads the controls, changes the model or the gradient, redraws the bar, writes
 * the fields back and notifies the parent. Changes made on the bar run the other way:
 * UpdateFromSelection refills the fields from the selected stop or midpoint before the parent is
 * told. The m_writing flag separates the page's own writes from the user's typing, so writing to
 * the controls must happen while it is set.
 */
#include "src/dialogs/gradients/GradientPages.h"

#include "platform/ui/dialog/DialogControls.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/galleries/SwatchNotify.h"
#include "src/dialogs/gradients/GradientStopsWnd.h"
#include "src/view/gradients/GradientRect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using Model = CGradientStopsModel;

// The leading integer of a field, clamped to 0..100 (0 when it does not read).
int PercentField(const std::string& text) { return std::clamp(std::atoi(text.c_str()), 0, 100); }

// Rounds to the nearest whole percent, so 50.2 becomes "50".
std::string PercentText(double value) { return std::to_string(std::lround(value)); }

} // namespace

void CGradientSubDlg::NotifyParent()
{
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_GRADIENT_CHANGED);
}

BEGIN_MESSAGE_MAP(CGradientSolidDlg, CGradientSubDlg)
    ON_CONTROL(EN_CHANGE, CGradientSolidDlg::IDC_OPACITY, &CGradientSolidDlg::OnOpacityChanged)
    ON_CONTROL(EN_CHANGE, CGradientSolidDlg::IDC_OPACITY_LOCATION, &CGradientSolidDlg::OnOpacityLocationChanged)
    ON_CONTROL(EN_CHANGE, CGradientSolidDlg::IDC_COLOUR_LOCATION, &CGradientSolidDlg::OnColourLocationChanged)
    ON_CONTROL(EN_CHANGE, CGradientSolidDlg::IDC_SMOOTH_EDIT, &CGradientSolidDlg::OnSmoothnessEdited)
    ON_CONTROL(kSwatchChanged, CGradientSolidDlg::IDC_COLOUR, &CGradientSolidDlg::OnColourChanged)
    ON_CONTROL(BN_CLICKED, CGradientSolidDlg::IDC_OPACITY_DELETE, &CGradientSolidDlg::OnDelete)
    ON_CONTROL(BN_CLICKED, CGradientSolidDlg::IDC_COLOUR_DELETE, &CGradientSolidDlg::OnDelete)
    ON_CONTROL(CGradientStopsWnd::kSelectionChanged, CGradientSolidDlg::IDC_STOPS, &CGradientSolidDlg::OnStopsSelection)
    ON_MESSAGE(WM_GRADIENT_CHANGED, &CGradientSolidDlg::OnStopsChanged)
    ON_MESSAGE(WM_HSCROLL, &CGradientSolidDlg::OnSmoothnessScrolled)
END_MESSAGE_MAP()

CGradientSolidDlg::CGradientSolidDlg() : CGradientSubDlg(IDD) {}

CGradientSolidDlg::~CGradientSolidDlg() = default;

void CGradientSolidDlg::SetGradient(Kernel::CGradient* gradient)
{
    // A gradient of another kind casts to null, which leaves the page without one and its
    // smoothness at 0.
    m_gradient = dynamic_cast<Kernel::CGradientSolid*>(gradient);
    m_smoothness.SetValue(m_gradient ? m_gradient->GetSmoothness() : 0);
    // Without a window only the gradient and the smoothness are stored; OnInitDialog passes them
    // to the controls later.
    if (!m_stops) return;
    m_writing = true;
    UpdateData(false);
    m_writing = false;
    m_stops->SetGradient(m_gradient.get());
}

// One exchange moves all the page's fields together. A handler therefore loads the members with
// UpdateData(true) before it changes one of them and writes them all back.
void CGradientSolidDlg::DoDataExchange(CDataExchange* pDX)
{
    m_smoothness.DDX_SliderEdit(pDX, IDC_SMOOTH_EDIT, IDC_SMOOTH_SLIDER);
    DDX_Text(pDX, IDC_OPACITY, m_opacityText);
    DDX_Text(pDX, IDC_OPACITY_LOCATION, m_opacityLocationText);
    DDX_Text(pDX, IDC_COLOUR_LOCATION, m_colourLocationText);
}

BOOL CGradientSolidDlg::OnInitDialog()
{
    // The range is set and both custom controls are attached before the base class runs, so they
    // are in place for the first filling of the fields.
    m_smoothness.SetPercentRange(m_gradient ? m_gradient->GetSmoothness() : 0);
    m_well = new CColourRect(this);
    m_well->m_tracking = false;
    SubclassDlgItem(IDC_COLOUR, *m_well);
    m_stops = new CGradientStopsWnd(this);
    SubclassDlgItem(IDC_STOPS, *m_stops);
    m_writing = true;
    CGradientSubDlg::OnInitDialog();
    m_writing = false;
    m_stops->SetGradient(m_gradient.get());
    return true;
}

void CGradientSolidDlg::Enable(UINT id, bool enable)
{
    if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(enable);
}

// A selected stop enables its band's value and location, a selected midpoint only the location,
// and with nothing selected the fields are blank and disabled.
void CGradientSolidDlg::UpdateFromSelection()
{
    if (!m_stops) return;
    const Model& model = m_stops->GetModel();
    const Kernel::CGradientStop* stop = model.GetSelectedStop();
    const int band = model.GetBand();
    const bool opacityStop = stop && band == Model::kOpacityBand && !model.IsMidpoint();
    const bool colourStop = stop && band == Model::kColourBand && !model.IsMidpoint();
    const bool opacityPlace = band == Model::kOpacityBand && (opacityStop || model.IsMidpoint());
    const bool colourPlace = band == Model::kColourBand && (colourStop || model.IsMidpoint());
    const Kernel::CGradientStopList* list = model.GetList(band);
    // A midpoint's location is its share of the gap to the next stop, not a place on the bar. A
    // missing list or a place past its end gives 0.
    const double location = !list || model.GetPlace() >= list->size() ? 0
                            : model.IsMidpoint() ? (*list)[model.GetPlace()].midpoint
                                                 : (*list)[model.GetPlace()].position;
    // An opacity stop holds its opacity in the low byte of its colour: 128 gives 128 * 100 / 255 =
    // 50.2, shown as 50.
    m_opacityText = opacityStop ? PercentText((stop->colour & 0xFF) * 100.0 / 255) : std::string();
    m_opacityLocationText = opacityPlace ? PercentText(location * 100) : std::string();
    m_colourLocationText = colourPlace ? PercentText(location * 100) : std::string();
    // With no colour stop selected the well takes the button face colour and blends into the page.
    m_well->SetColour(colourStop ? stop->colour & 0xFFFFFF : GetSysColor(COLOR_BTNFACE));
    for (UINT id : {IDC_OPACITY, IDC_OPACITY_LABEL}) Enable(id, opacityStop);
    for (UINT id : {IDC_OPACITY_LOCATION, IDC_OPACITY_LOCATION_LABEL}) Enable(id, opacityPlace);
    for (UINT id : {IDC_COLOUR, IDC_COLOUR_LABEL}) Enable(id, colourStop);
    for (UINT id : {IDC_COLOUR_LOCATION, IDC_COLOUR_LOCATION_LABEL}) Enable(id, colourPlace);
    // Each band keeps at least one stop, the same limit that DeleteSelection applies.
    Enable(IDC_OPACITY_DELETE, opacityStop && m_gradient->GetAlphaStops().size() > 1);
    Enable(IDC_COLOUR_DELETE, colourStop && m_gradient->GetRGBStops().size() > 1);
    WriteFields();
}

void CGradientSolidDlg::WriteFields()
{
    // Setting an edit control's text raises EN_CHANGE. Without the flag that would re-enter the
    // handlers, which would change the model and notify the parent again.
    m_writing = true;
    UpdateData(false);
    m_writing = false;
}

void CGradientSolidDlg::OnOpacityChanged()
{
    if (m_writing || !m_stops) return;
    UpdateData(true);
    const int percent = PercentField(m_opacityText);
    // The clamped number replaces what was typed, so 150 turns into 100 and unreadable text into
    // 0.
    m_opacityText = std::to_string(percent);
    // Percent is scaled to a byte: 50 gives 127.5, which rounds to 128.
    m_stops->GetModel().SetOpacity(BYTE(std::lround(percent * 255 / 100.0)));
    m_stops->update();
    WriteFields();
    NotifyParent();
}

void CGradientSolidDlg::OnLocationChanged(UINT id)
{
    if (m_writing || !m_stops) return;
    UpdateData(true);
    // Both location fields share this handler; the control id only picks the text, while the
    // model's selection decides what moves.
    std::string& text = id == IDC_OPACITY_LOCATION ? m_opacityLocationText : m_colourLocationText;
    Model& model = m_stops->GetModel();
    model.SetLocation(PercentField(text) / 100.0);
    // The location that resulted (a midpoint stays within 1..99 %).
    const Kernel::CGradientStopList* list = model.GetList(model.GetBand());
    // Moving a stop can change its place in the list, so it is looked up again through the model
    // after the move.
    if (list && model.GetPlace() < list->size()) {
        const Kernel::CGradientStop& stop = (*list)[model.GetPlace()];
        text = PercentText((model.IsMidpoint() ? stop.midpoint : stop.position) * 100);
    }
    m_stops->update();
    WriteFields();
    NotifyParent();
}

void CGradientSolidDlg::OnColourChanged()
{
    if (m_writing || !m_stops) return;
    // The colour comes from the well, but the text members must be current too, since WriteFields
    // writes all of them back.
    UpdateData(true);
    m_stops->GetModel().SetColour(m_well->GetColour());
    m_stops->update();
    WriteFields();
    NotifyParent();
}

void CGradientSolidDlg::OnSmoothnessEdited()
{
    if (m_writing) return;
    UpdateData(true);
    TakeSmoothness(m_smoothness.UpdateFromEdit());
}

LRESULT CGradientSolidDlg::OnSmoothnessScrolled(WPARAM, LPARAM)
{
    TakeSmoothness(m_smoothness.UpdateFromSlider());
    return 0;
}

// Typing and sliding both end here. The value is stored as a whole number, 49.6 as 50, and without
// a gradient nothing is written and the parent is not told.
void CGradientSolidDlg::TakeSmoothness(double value)
{
    if (!m_gradient) return;
    m_gradient->SetSmoothness(int(std::lround(value)));
    if (m_stops) m_stops->update();
    WriteFields();
    NotifyParent();
}

// Both delete buttons lead here, because the model knows which band the selected stop is in.
// Deleting clears the selection, so the fields are refilled afterwards.
void CGradientSolidDlg::OnDelete()
{
    if (!m_stops) return;
    m_stops->GetModel().DeleteSelection();
    m_stops->update();
    UpdateFromSelection();
    NotifyParent();
}

LRESULT CGradientSolidDlg::OnStopsChanged(WPARAM, LPARAM)
{
    // The fields are brought up to date before the message is passed on, so the parent finds the
    // page and its gradient in step.
    UpdateFromSelection();
    NotifyParent();
    return 0;
}

void InstallGradientPageTemplates()
{
    using C = CGradientSolidDlg;
    const DWORD text = WS_VISIBLE;
    // Labels that are enabled and disabled with their field have ids of their own; the page does
    // not look up the items numbered 0xFFFF.
    InstallDialogTemplate(C::IDD, {"", {242, 131},
        {{0xFFFF, DlgItemKind::Static, {5, 5, 55, 13}, "&Smoothness:", text},
         {C::IDC_SMOOTH_SLIDER, DlgItemKind::Slider, {57, 3, 180, 15}, "Slider1"},
         {C::IDC_SMOOTH_EDIT, DlgItemKind::Edit, {184, 3, 214, 15}, ""},
         {0xFFFF, DlgItemKind::Static, {217, 5, 227, 13}, "%", text},
         {0xFFFF, DlgItemKind::Static, {5, 19, 60, 27}, "Opacity", text},
         {C::IDC_STOPS, DlgItemKind::Placeholder, {5, 28, 237, 68}, ""},
         {0xFFFF, DlgItemKind::Static, {5, 69, 60, 77}, "Colour", text},
         {0xFFFF, DlgItemKind::GroupBox, {5, 80, 237, 128}, "Stops", text},
         {C::IDC_OPACITY_LABEL, DlgItemKind::Static, {10, 93, 40, 101}, "&Opacity:", text},
         {C::IDC_OPACITY, DlgItemKind::Edit, {42, 91, 67, 103}, ""},
         {0xFFFF, DlgItemKind::Static, {69, 93, 77, 101}, "%", text},
         {C::IDC_OPACITY_LOCATION_LABEL, DlgItemKind::Static, {82, 93, 117, 101}, "&Location:", text},
         {C::IDC_OPACITY_LOCATION, DlgItemKind::Edit, {119, 91, 144, 103}, ""},
         {0xFFFF, DlgItemKind::Static, {146, 93, 154, 101}, "%", text},
         {C::IDC_OPACITY_DELETE, DlgItemKind::PushButton, {182, 90, 232, 104}, "&Delete"},
         {C::IDC_COLOUR_LABEL, DlgItemKind::Static, {10, 111, 40, 119}, "&Colour:", text},
         {C::IDC_COLOUR, DlgItemKind::Placeholder, {42, 109, 67, 121}, ""},
         {C::IDC_COLOUR_LOCATION_LABEL, DlgItemKind::Static, {82, 111, 117, 119}, "Loc&ation:", text},
         {C::IDC_COLOUR_LOCATION, DlgItemKind::Edit, {119, 109, 144, 121}, ""},
         {0xFFFF, DlgItemKind::Static, {146, 111, 154, 119}, "%", text},
         {C::IDC_COLOUR_DELETE, DlgItemKind::PushButton, {182, 108, 232, 122}, "D&elete"}}});
    // The spline page has no controls, yet it still needs a template to be created from.
    InstallDialogTemplate(CGradientSplineDlg::IDD, {"", {242, 131}, {}});
}
