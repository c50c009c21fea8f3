/*
 * Keeps a depth-of-field parameter set, the panel's controls and the shape edited on the canvas in
 * step. Edits travel from the controls through DoDataExchange into the slider pairs and plain
 * members, and from there the handlers copy them into m_params and ask for a preview. Shape
 * changes come from the canvas tool through m_link, which copies m_shape into m_params first.
 * Because writing to the controls raises the same notifications as typing, m_loading marks the
 * times when OnCommand and OnHScroll must ignore them.
 */
#include "src/filterdialogs/focus/DepthOfFieldDlg.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/filterdialogs/focus/ApertureCtrl.h"
#include "src/filterdialogs/focus/FocusPanelStrings.h"
#include "src/filters/tools/DepthOfFieldMt.h"
#include "src/filters/tools/FilterToolIds.h"
#include "src/filters/tools/FilterToolView.h"
#include "src/tools/ToolCommandIds.h"
#include "src/view/toolbase/ToolManager.h"

#include <QPainter>
#include <QTimer>

#include <numbers>

IMPLEMENT_DYNCREATE(CDepthOfFieldDlg, CFilterDialog)

BEGIN_MESSAGE_MAP(CDepthOfFieldDlg, CFilterDialog)
    ON_MESSAGE(WM_HSCROLL, &CDepthOfFieldDlg::OnHScroll)
END_MESSAGE_MAP()

namespace {

constexpr int kDofPlainNumberUnit = 12;

// The member pointer lets one loop load, exchange and store the five values without a case for
// each.
struct DofPairRow {
    UINT slider, edit;
    int CDepthOfFieldParams::*field;
    int high;
};
// Rows must stay in the order of the Pair enum, because OnPairEdited uses one index for both this
// table and m_pairs. Every range starts at 0, so only the upper end is listed.
constexpr DofPairRow kDofPairs[CDepthOfFieldDlg::kPairCount] = {
    {CDepthOfFieldDlg::IDC_DISTANCE_SLIDER, CDepthOfFieldDlg::IDC_DISTANCE, &CDepthOfFieldParams::m_distance, 255},
    {2265, CDepthOfFieldDlg::IDC_BRIGHTNESS, &CDepthOfFieldParams::m_brightness, 100},
    {2057, CDepthOfFieldDlg::IDC_THRESHOLD, &CDepthOfFieldParams::m_threshold, 255},
    {2085, CDepthOfFieldDlg::IDC_SATURATION, &CDepthOfFieldParams::m_saturation, 100},
    {2059, CDepthOfFieldDlg::IDC_CLARITY, &CDepthOfFieldParams::m_clarity, 100},
};

struct DofApertureRow {
    UINT edit;
    int low, high;
};
// The order is radius, blades, curvature, angle, and must match the values array in
// DoDataExchange, which pairs them by index. The angle is in whole degrees.
constexpr DofApertureRow kDofAperture[4] = {{CDepthOfFieldDlg::IDC_RADIUS, 0, 100},
                                            {CDepthOfFieldDlg::IDC_BLADES, 3, 10},
                                            {CDepthOfFieldDlg::IDC_CURVATURE, 0, 100},
                                            {CDepthOfFieldDlg::IDC_ANGLE, 0, 360}};

// The list's items in order: each one's type and text.
struct DofTypeRow {
    int type;
    UINT text;
};
constexpr DofTypeRow kDofTypes[] = {{CDepthOfFieldParams::TiltShift, 61271}, {CDepthOfFieldParams::Elliptical, 61272},
                                    {CDepthOfFieldParams::Linear, 16372},    {CDepthOfFieldParams::Radial, 16373},
                                    {CDepthOfFieldParams::LayerMask, 16374}, {CDepthOfFieldParams::Uniform, 61270}};

// Gives -1 for a type that is not listed. SelectTypeInList then leaves the list without a
// selection, and OnTypeChanged keeps the type already in the parameters.
int DofListIndex(int type)
{
    for (size_t i = 0; i < std::size(kDofTypes); ++i)
        if (kDofTypes[i].type == type) return int(i);
    return -1;
}

// The tool button's picture: a focus ring with its centre, 16 by 16 pixels.
QImage DofToolImage()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    painter.setBrush(Qt::black);
    painter.drawEllipse(QRectF(6, 6, 4, 4));
    return image;
}

bool DofHasShape(int type) { return type != CDepthOfFieldParams::LayerMask && type != CDepthOfFieldParams::Uniform; }

} // namespace

// The pairs and the shape are made here, before any window exists, because SetParams and GetShape
// can be called before the dialog is created.
CDepthOfFieldDlg::CDepthOfFieldDlg()
    : CFilterDialog(IDD), m_params(std::make_unique<CDepthOfFieldParams>())
{
    for (auto& pair : m_pairs) pair = std::make_unique<CSliderEdit>(false, 3);
    ShapeFromParams();
}

// The tool is shared through the tool manager and may meanwhile be bound to another panel, so it
// is released only while it still holds this panel's link.
CDepthOfFieldDlg::~CDepthOfFieldDlg()
{
    // The tool must not keep editing a shape that goes with the panel.
    if (CDepthOfFieldMt* tool = Tool(); tool && tool->IsBoundTo(&m_link)) tool->Unbind();
}

// The cast gives null both when no tool is registered under the id and when it is of another
// class, so callers test the result before use.
CDepthOfFieldMt* CDepthOfFieldDlg::Tool() const
{
    return dynamic_cast<CDepthOfFieldMt*>(CToolManager::Instance().GetTool(int(ID_TOOL_DEPTH_OF_FIELD)));
}

// Only controls the code reaches later have ids of their own; plain labels share 0xFFFF. The
// Distance label has an id because OnTypeChanged greys it with its slider and edit. The aperture
// placeholder only reserves the rectangle in which OnInitDialog puts the drawing.
void CDepthOfFieldDlg::InstallTemplate()
{
    std::vector<DlgItemTemplate> items = {
        {0xFFFF, DlgItemKind::Static, {2, 4, 60, 12}, "Type:", WS_VISIBLE},
        {IDC_TYPE, DlgItemKind::DropDownList, {62, 2, 204, 14}, ""},
        {IDC_DISTANCE_LABEL, DlgItemKind::Static, {2, 20, 60, 28}, "&Distance:", WS_VISIBLE},
        {IDC_DISTANCE_SLIDER, DlgItemKind::Placeholder, {62, 18, 164, 30}, ""},
        {IDC_DISTANCE, DlgItemKind::Edit, {168, 18, 204, 30}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 38, 60, 46}, "&Radius:", WS_VISIBLE},
        {IDC_RADIUS, DlgItemKind::Edit, {62, 36, 92, 48}, ""},
        {2261, DlgItemKind::Spin, {92, 36, 100, 48}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 52, 60, 60}, "Blade Count:", WS_VISIBLE},
        {IDC_BLADES, DlgItemKind::Edit, {62, 50, 92, 62}, ""},
        {2262, DlgItemKind::Spin, {92, 50, 100, 62}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 66, 60, 74}, "Blade Curvature:", WS_VISIBLE},
        {IDC_CURVATURE, DlgItemKind::Edit, {62, 64, 92, 76}, ""},
        {2263, DlgItemKind::Spin, {92, 64, 100, 76}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 80, 60, 88}, "Angle:", WS_VISIBLE},
        {IDC_ANGLE, DlgItemKind::Edit, {62, 78, 92, 90}, ""},
        {2264, DlgItemKind::Spin, {92, 78, 100, 90}, ""},
        {IDC_APERTURE, DlgItemKind::Placeholder, {112, 36, 162, 88}, ""},
        {IDC_TOOL, DlgItemKind::Static, {180, 36, 200, 54}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 98, 60, 106}, "Brightness:", WS_VISIBLE},
        {2265, DlgItemKind::Placeholder, {62, 96, 164, 108}, ""},
        {IDC_BRIGHTNESS, DlgItemKind::Edit, {168, 96, 204, 108}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 113, 60, 121}, "Threshold:", WS_VISIBLE},
        {2057, DlgItemKind::Placeholder, {62, 111, 164, 123}, ""},
        {IDC_THRESHOLD, DlgItemKind::Edit, {168, 111, 204, 123}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 128, 60, 136}, "Saturation:", WS_VISIBLE},
        {2085, DlgItemKind::Placeholder, {62, 126, 164, 138}, ""},
        {IDC_SATURATION, DlgItemKind::Edit, {168, 126, 204, 138}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 143, 60, 151}, "Clarity:", WS_VISIBLE},
        {2059, DlgItemKind::Placeholder, {62, 141, 164, 153}, ""},
        {IDC_CLARITY, DlgItemKind::Edit, {168, 141, 204, 153}, ""},
    };
    InstallDialogTemplate(IDD, {"", {206, 156}, std::move(items)});
}

void CDepthOfFieldDlg::SetParams(const CFilterParams& params)
{
    // An exact type match is required, since the clone is cast without a further check; other
    // parameters leave the panel unchanged.
    if (typeid(params) != typeid(CDepthOfFieldParams)) return;
    m_params.reset(static_cast<CDepthOfFieldParams*>(params.Clone().release()));
    ShapeFromParams();
    // m_aperture is set in OnInitDialog, so null means there are no controls yet. The new
    // parameters are then kept, and OnInitDialog loads them.
    if (!m_aperture) return;
    LoadMembers();
    // This has to come before OnTypeChanged, which reads the type back from the list: with the old
    // entry still selected, it would overwrite the new m_type.
    SelectTypeInList();
    Show();
    if (CDepthOfFieldMt* tool = Tool()) tool->Bind(&m_link, &m_shape);
    OnTypeChanged();
    RefreshAperture();
}

// The panel keeps ownership, and SetParams replaces the object, so a pointer obtained earlier must
// not be used after that call.
CFilterParams* CDepthOfFieldDlg::GetParams() const { return m_params.get(); }

void CDepthOfFieldDlg::ShapeFromParams()
{
    const CDepthOfFieldParams& p = *m_params;
    m_shape.type = p.m_type;
    m_shape.c = {p.m_centreX, p.m_centreY};
    m_shape.a = {p.m_axisAX, p.m_axisAY};
    m_shape.b = {p.m_axisBX, p.m_axisBY};
    m_shape.t = p.m_inner;
}

// The type is not copied back, because OnTypeChanged writes it to the parameters and the shape
// together.
void CDepthOfFieldDlg::ShapeToParams()
{
    CDepthOfFieldParams& p = *m_params;
    p.m_centreX = m_shape.c.x, p.m_centreY = m_shape.c.y;
    p.m_axisAX = m_shape.a.x, p.m_axisAY = m_shape.a.y;
    p.m_axisBX = m_shape.b.x, p.m_axisBY = m_shape.b.y;
    p.m_inner = m_shape.t;
}

void CDepthOfFieldDlg::ToolLink::RequestPreview()
{
    // The order matters: a preview requested first could be made from the shape as it was before
    // the tool's change.
    m_panel.ShapeToParams();
    m_panel.RequestPreview();
}

void CDepthOfFieldDlg::LoadMembers()
{
    for (size_t i = 0; i < kPairCount; ++i)
        m_pairs[i]->SetRange(0, kDofPairs[i].high, m_params.get()->*kDofPairs[i].field, 1, 0);
    m_radius = m_params->m_radius;
    m_blades = m_params->m_bladeCount;
    m_curvature = m_params->m_bladeCurvature;
    m_angle = m_params->m_apertureAngle;
}

void CDepthOfFieldDlg::SelectTypeInList()
{
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE))) list->SetCurSel(DofListIndex(m_params->m_type));
}

// Filling the controls happens under m_loading, so it does not count as editing. Binding the tool
// and applying the type come after the flag is cleared, when the list, the button and the drawing
// all exist.
BOOL CDepthOfFieldDlg::OnInitDialog()
{
    m_loading = true;
    CFilterDialog::OnInitDialog();
    QRect place;
    if (CWnd* placeholder = GetDlgItem(IDC_APERTURE)) place = placeholder->GetWidget()->geometry();
    // Create makes the drawing a Qt child of this panel, which deletes it; m_aperture is a plain
    // pointer and must not be deleted.
    m_aperture = new ApertureCtrl;
    m_aperture->Create(CRect(place.left(), place.top(), place.left() + place.width(), place.top() + place.height()), this,
                       IDC_APERTURE);
    LoadMembers();
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE))) {
        for (const DofTypeRow& row : kDofTypes) {
            const int item = list->AddString(OCResString(row.text, FocusPanelStrings::Module()).str());
            // The type travels as item data, so OnTypeChanged does not depend on the order of the
            // entries.
            list->SetItemData(item, uintptr_t(row.type));
        }
    }
    SelectTypeInList();
    SubclassDlgItem(IDC_TOOL, m_toolButton);
    m_toolButton.SetImages(DofToolImage(), 16);
    m_toolButton.setToolTip("Depth Tool");
    UpdateData(false);
    m_loading = false;
    RefreshAperture();
    // The tool gets its shape before OnTypeChanged can make it the current tool.
    if (CDepthOfFieldMt* tool = Tool()) tool->Bind(&m_link, &m_shape);
    OnTypeChanged();
    // The current tool can also change outside this panel, so the button's pressed state is polled
    // every 50 ms. The timer is a Qt child of the panel and ends with it.
    m_buttonTimer = new QTimer(this);
    QObject::connect(m_buttonTimer, &QTimer::timeout, this, [this] { UpdateToolButton(); });
    m_buttonTimer->start(50);
    RzInit(this, false);
    RzAddControl(IDC_RADIUS, kRzRight, 0);
    RzAddControl(IDC_DISTANCE, kRzRight, 0);
    RzAddControl(IDC_DISTANCE_SLIDER, kRzStretch, 0);
    return true;
}

void CDepthOfFieldDlg::DoDataExchange(CDataExchange* pDX)
{
    CFilterDialog::DoDataExchange(pDX);
    for (size_t i = 0; i < kPairCount; ++i) m_pairs[i]->DDX_SliderEdit(pDX, kDofPairs[i].edit, kDofPairs[i].slider);
    int* values[4] = {&m_radius, &m_blades, &m_curvature, &m_angle};
    for (size_t i = 0; i < 4; ++i) {
        m_apertureEdits[i].DDX_Int(pDX, kDofAperture[i].edit, *values[i], kDofPlainNumberUnit);
        m_apertureEdits[i].DDV_MinMax(pDX, *values[i], kDofAperture[i].low, kDofAperture[i].high);
    }
}

// Writes the members to the controls. The flag keeps the resulting change messages from calling
// the edit handlers, which call Show themselves and would otherwise be entered again. It is
// cleared unconditionally at the end, so calls must not be nested inside another loading section.
void CDepthOfFieldDlg::Show()
{
    m_loading = true;
    UpdateData(false);
    m_loading = false;
}

bool CDepthOfFieldDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    // The messages are reported as handled, so the base class does not see them either.
    if (m_loading && (code == EN_CHANGE || code == CBN_SELCHANGE || code == EN_VALUECHANGED)) return true;
    if (code == EN_CHANGE)
        for (size_t i = 0; i < kPairCount; ++i)
            if (kDofPairs[i].edit == id) {
                OnPairEdited(Pair(i));
                return true;
            }
    // The aperture edits are followed through EN_VALUECHANGED, the slider pairs through EN_CHANGE;
    // an EN_CHANGE from an aperture edit goes on to the base class.
    if (code == EN_VALUECHANGED)
        for (const DofApertureRow& row : kDofAperture)
            if (row.edit == id) {
                OnApertureEdited(id);
                return true;
            }
    if (code == CBN_SELCHANGE && id == IDC_TYPE) {
        OnTypeChanged();
        return true;
    }
    if (code == BN_CLICKED && id == IDC_TOOL) {
        OnToolCommand();
        return true;
    }
    return CFilterDialog::OnCommand(wParam, lParam);
}

// The handler does not look at which slider moved, so it takes all five positions. It asks for the
// preview directly, while typed changes go through StartPreviewTimer.
LRESULT CDepthOfFieldDlg::OnHScroll(WPARAM, LPARAM)
{
    if (m_loading) return 0;
    ReadControls();
    for (size_t i = 0; i < kPairCount; ++i) m_params.get()->*kDofPairs[i].field = int(m_pairs[i]->UpdateFromSlider());
    Show();
    RequestPreview();
    return 0;
}

void CDepthOfFieldDlg::OnPairEdited(Pair pair)
{
    ReadControls();
    m_params.get()->*kDofPairs[pair].field = int(m_pairs[pair]->UpdateFromEdit());
    Show();
    StartPreviewTimer();
}

// Nothing is stored while a value is out of range, so the parameters keep their last valid state
// during typing. On the way to 10 blades the edit first holds 1, which is below 3 and returns
// here; the following 10 is stored.
void CDepthOfFieldDlg::OnApertureEdited(UINT id)
{
    if (!ReadControls()) return;
    if (id == IDC_RADIUS) m_params->m_radius = m_radius;
    if (id == IDC_BLADES && m_blades > 2) m_params->m_bladeCount = m_blades;
    if (id == IDC_CURVATURE && m_curvature >= 0 && m_curvature <= 100) m_params->m_bladeCurvature = m_curvature;
    if (id == IDC_ANGLE) m_params->m_apertureAngle = m_angle;
    // The drawing depends on blades, curvature and angle only, so a new radius needs no redraw.
    if (id != IDC_RADIUS) RefreshAperture();
    Show();
    StartPreviewTimer();
}

// The list decides the type when it has a selection. Elliptical, for example, enables the tool
// button and selects the depth-of-field tool but greys Distance; Uniform disables the button,
// selects the zoom tool and greys Distance as well.
void CDepthOfFieldDlg::OnTypeChanged()
{
    const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TYPE));
    if (list && list->GetCurSel() >= 0) m_params->m_type = int(list->GetItemData(list->GetCurSel()));
    const int type = m_params->m_type;
    m_shape.type = type;
    const bool shaped = DofHasShape(type);
    m_toolButton.setEnabled(shaped);
    CToolManager::Instance().SelectTool(int(shaped ? ID_TOOL_DEPTH_OF_FIELD : ID_TOOL_ZOOM));
    // Not the same set as the types with a shape: Layer Mask has no shape but uses Distance, while
    // Tilt-Shift and Elliptical have a shape and do not.
    const bool distance = type == CDepthOfFieldParams::Linear || type == CDepthOfFieldParams::Radial ||
                          type == CDepthOfFieldParams::LayerMask;
    for (const UINT control : {IDC_DISTANCE_LABEL, IDC_DISTANCE_SLIDER, IDC_DISTANCE})
        if (CWnd* window = GetDlgItem(control)) window->GetWidget()->setEnabled(distance);
    UpdateToolButton();
    RedrawActiveView();
    StartPreviewTimer();
}

void CDepthOfFieldDlg::OnToolCommand()
{
    CToolManager::Instance().SelectTool(int(ID_TOOL_DEPTH_OF_FIELD));
    if (Tool()) RedrawActiveView();
    // Updated at once, so the button does not wait for the next timer tick.
    UpdateToolButton();
}

void CDepthOfFieldDlg::UpdateToolButton()
{
    m_toolButton.SetPressed(CToolManager::Instance().GetCurrentToolId() == int(ID_TOOL_DEPTH_OF_FIELD));
}

// Works from the members, not from m_params, so LoadMembers or a successful ReadControls must come
// first. The edit holds degrees and the drawing takes radians: 180 becomes pi. Before OnInitDialog
// there is no drawing and the call does nothing.
void CDepthOfFieldDlg::RefreshAperture()
{
    if (m_aperture) m_aperture->SetShape(m_blades, m_curvature, m_angle * std::numbers::pi / 180);
}

// An out-of-range aperture value stops the command here, and the base class does not get to accept
// the panel.
void CDepthOfFieldDlg::OnOK()
{
    if (ReadControls()) CFilterDialog::OnOK();
}

// Like Show, this clears m_loading at the end whatever it was before. Callers that ignore the
// result, such as OnHScroll, go on to use only the slider pairs.
bool CDepthOfFieldDlg::ReadControls()
{
    m_loading = true;
    const bool valid = UpdateData(true);
    m_loading = false;
    return valid;
}
