/*
 * Carries values between the controls of the two pages and the panel's parameters. An edit arrives
 * as a command or a slider's WM_HSCROLL, is converted to the parameters' unit (radians, fractions,
 * exponents) and stored; for text fields and sliders the values are then written back to the
 * controls. While controls are being filled m_loading is set, so that their notifications are not
 * taken for edits. The light page looks up the selected light afresh when it handles an event, as
 * the selection can change on the canvas. The pages draw no preview themselves but ask the panel
 * for it, mostly through its timer.
 */
#include "src/filterdialogs/lighting/LightingPages.h"

#include "platform/raster/filters/OwnParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/galleries/ColourRect.h"
#include "src/dialogs/controls/CirclePosCtrl.h"
#include "src/filterdialogs/lighting/LightingDialog.h"
#include "src/filterdialogs/lighting/LightingScales.h"
#include "src/filterdialogs/panels/PanelFields.h"
#include "src/filters/tools/FilterToolView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The notification of a colour well after a change. Win32's EN_CHANGE has the same value, so a
// handler must test the control's id as well.
constexpr WORD kLpColourChanged = 0x300;
// Radians in one degree: angles are multiplied by it when stored and divided by it when shown.
constexpr double kLpDegree = std::numbers::pi / 180;

int LpRound(double value) { return int(std::lround(value)); }

// Whole degrees of an angle, 0 to 359.
int LpDegrees(double radians)
{
    // Rounding comes before the remainder, so 359.7 degrees shows as 0 and not as 360. The
    // remainder keeps the sign in C++, so -90 needs the 360 added below to become 270.
    const int degrees = LpRound(radians / kLpDegree) % 360;
    return degrees < 0 ? degrees + 360 : degrees;
}

// One slider with its edit field: the two control ids and the label before them.
struct LpPairRow {
    UINT slider, edit;
    const char* label;
};
// A row's index is also its Pair value and its index in m_pairs, so the order of the rows must
// agree with the enum; otherwise an edit would be stored in another member of the light.
constexpr LpPairRow kLpLightPairs[CLightPropsDlg::kPairCount] = {
    {1701, CLightPropsDlg::IDC_BRIGHTNESS, "&Brightness:"},
    {1697, CLightPropsDlg::IDC_FOCUS, "&Focus:"},
    {1699, CLightPropsDlg::IDC_CONE, "&Cone Angle:"},
    {1702, CLightPropsDlg::IDC_ATTENUATION, "&Attenuation:"},
};
// The order must agree with this page's Pair enum too. InstallTemplate also splits the table at
// Blur, so the rows above it form the upper block and Blur and Depth the lower one.
constexpr LpPairRow kLpShaderPairs[CShaderPropsDlg::kPairCount] = {
    {1027, 1481, "&Ambient:"},
    {1031, 1482, "&Diffuse:"},
    {1032, 1483, "&Specular:"},
    {1033, 1484, "S&hininess:"},
    {CShaderPropsDlg::IDC_BLUR_SLIDER, CShaderPropsDlg::IDC_BLUR, "&Blur:"},
    {CShaderPropsDlg::IDC_DEPTH_SLIDER, CShaderPropsDlg::IDC_DEPTH, "&Depth:"},
};
// The light page's controls that only a point light has.
constexpr UINT kLpPointOnly[] = {CLightPropsDlg::IDC_X, CLightPropsDlg::IDC_Y, CLightPropsDlg::IDC_Z, 1700, 1699, 1698, 1697, 1279, 1702};

// Adds a label, a slider and an edit field for a row and moves 15 units down for the next: from a
// top of 68 the rows start at 68, 83, 98 and 113.
void LpAddPairs(std::vector<DlgItemTemplate>& items, std::span<const LpPairRow> rows, int top)
{
    for (const LpPairRow& row : rows) {
        items.push_back({0xFFFF, DlgItemKind::Static, {2, top + 2, 60, top + 10}, row.label, WS_VISIBLE});
        items.push_back({row.slider, DlgItemKind::Placeholder, {62, top, 164, top + 12}, ""});
        items.push_back({row.edit, DlgItemKind::Edit, {168, top, 200, top + 12}, ""});
        top += 15;
    }
}

// Finds the pair whose slider sent a scroll message, whose lParam carries the slider's address.
// The cast to CSliderCtrl comes first because a base class part can have another address than the
// whole object. The number of rows means no match, which callers must test before they index.
size_t LpPairOfSlider(std::span<const LpPairRow> rows, const std::span<const std::unique_ptr<CSliderEdit>> pairs, LPARAM lParam)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (lParam == LPARAM(static_cast<CSliderCtrl*>(&pairs[i]->GetSlider()))) return i;
    return rows.size();
}

} // namespace

CLightingSubDlg::CLightingSubDlg(CLightingDialog& owner, UINT templateId)
    : CLXBaseDialog(templateId), m_owner(owner), m_templateId(templateId)
{
}

BOOL CLightingSubDlg::OnInitDialog()
{
    // Set before the controls are filled; the derived pages create their further controls only
    // after this method returns.
    m_created = true;
    // Notifications that arrive while the base class sets up the controls must not change the
    // parameters.
    m_loading = true;
    CLXBaseDialog::OnInitDialog();
    m_loading = false;
    return true;
}

// Writes the members to the controls through DoDataExchange. The flag is a plain bool that ends
// false, so a call from inside another guarded stretch would end that guard early.
void CLightingSubDlg::ShowValues()
{
    m_loading = true;
    UpdateData(false);
    m_loading = false;
}

// --- Light page ---

BEGIN_MESSAGE_MAP(CLightPropsDlg, CLXBaseDialog)
    ON_MESSAGE(WM_HSCROLL, &CLightPropsDlg::OnHScroll)
END_MESSAGE_MAP()

CLightPropsDlg::CLightPropsDlg(CLightingDialog& owner) : CLightingSubDlg(owner, IDD)
{
    // DoDataExchange dereferences the pairs, so they are made here, before the window exists.
    for (auto& pair : m_pairs) pair = std::make_unique<CSliderEdit>(false, 3);
}

CLightPropsDlg::~CLightPropsDlg() = default;

void CLightPropsDlg::InstallTemplate()
{
    std::vector<DlgItemTemplate> items = {
        {IDC_DIRECTIONAL, DlgItemKind::CheckBox, {2, 2, 120, 12}, "&Distant / Directional"},
        {0xFFFF, DlgItemKind::Static, {2, 18, 12, 26}, "&X:", WS_VISIBLE},
        {IDC_X, DlgItemKind::Edit, {14, 16, 50, 28}, ""},
        {0xFFFF, DlgItemKind::Static, {56, 18, 66, 26}, "&Y:", WS_VISIBLE},
        {IDC_Y, DlgItemKind::Edit, {68, 16, 104, 28}, ""},
        {0xFFFF, DlgItemKind::Static, {110, 18, 120, 26}, "&Z:", WS_VISIBLE},
        {IDC_Z, DlgItemKind::Edit, {122, 16, 158, 28}, ""},
        {IDC_CIRCLE, DlgItemKind::Placeholder, {2, 32, 32, 62}, ""},
        {0xFFFF, DlgItemKind::Static, {40, 36, 64, 44}, "&Spin", WS_VISIBLE},
        {IDC_SPIN, DlgItemKind::Edit, {66, 34, 96, 46}, ""},
        {0xFFFF, DlgItemKind::Static, {40, 52, 64, 60}, "&Tilt", WS_VISIBLE},
        {IDC_TILT, DlgItemKind::Edit, {66, 50, 96, 62}, ""},
        {0xFFFF, DlgItemKind::Static, {110, 36, 150, 44}, "Co&lour:", WS_VISIBLE},
        {IDC_COLOUR, DlgItemKind::Placeholder, {152, 34, 176, 48}, ""},
    };
    // The circle and the tilt field end at 62, so the four rows start below them at 68; the last
    // ends at 125 within the page's 130.
    LpAddPairs(items, kLpLightPairs, 68);
    InstallDialogTemplate(IDD, {"", {204, 130}, std::move(items)});
}

BOOL CLightPropsDlg::OnInitDialog()
{
    CLightingSubDlg::OnInitDialog();
    m_circle = new CCirclePosCtrl;
    SubclassDlgItem(IDC_CIRCLE, *m_circle);
    m_circle->resize(45, 45);
    m_colour = new CColourRect;
    SubclassDlgItem(IDC_COLOUR, *m_colour);
    // Comes last because it uses the circle and the colour well created above.
    Refresh();
    return true;
}

void CLightPropsDlg::Refresh()
{
    if (!IsCreated()) return;
    const CPointLight* light = m_owner.GetSelectedLight();
    // Without a light the controls keep what they showed.
    if (!light) return;
    m_directional = light->directional ? 1 : 0;
    m_x = std::to_string(light->x);
    m_y = std::to_string(light->y);
    m_z = std::to_string(light->z);
    ShowAngles(*light);
    m_pairs[Focus]->SetPercentRange(LightingScales::PercentOfExponent(light->focus));
    // Stored radians become whole degrees, so a cone of pi / 2 shows as 90.
    m_pairs[Cone]->SetRange(0, 180, LpRound(light->coneAngle / kLpDegree), 1, 0);
    // Brightness is stored as a factor and shown in percent: 1.5 becomes 150.
    m_pairs[Brightness]->SetRange(0, 400, LpRound(light->brightness * 100), 1, 0);
    m_pairs[Attenuation]->SetPercentRange(LightingScales::PercentOfAttenuation(light->attenuation));
    // Setting the colour could come back as a change by the user. The guard ends before
    // ShowValues, which sets its own.
    m_loading = true;
    m_colour->SetColour(light->colour, true);
    m_loading = false;
    ShowValues();
}

void CLightPropsDlg::ShowAngles(const CPointLight& light)
{
    // The handle's distance from the centre falls as the tilt grows: tilt 0 gives 1, the rim, 45
    // degrees gives 0.5 and 90 degrees gives 0, the centre. OnCircle uses the inverse.
    m_circle->SetPosition(light.spin, 1 - 2 * light.tilt / std::numbers::pi);
    m_spin = std::to_string(LpDegrees(light.spin));
    m_tilt = std::to_string(LpRound(light.tilt / kLpDegree));
}

// Runs in both directions: UpdateData(true) reads the controls into the members, UpdateData(false)
// writes them out. The text members hold raw text, which the handlers convert.
void CLightPropsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLightingSubDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_DIRECTIONAL, m_directional);
    DDX_Text(pDX, IDC_X, m_x);
    DDX_Text(pDX, IDC_Y, m_y);
    DDX_Text(pDX, IDC_Z, m_z);
    DDX_Text(pDX, IDC_SPIN, m_spin);
    DDX_Text(pDX, IDC_TILT, m_tilt);
    for (size_t i = 0; i < kPairCount; ++i) m_pairs[i]->DDX_SliderEdit(pDX, kLpLightPairs[i].edit, kLpLightPairs[i].slider);
    // Enabling belongs to the writing direction only, so a change of m_directional takes effect on
    // the controls at the next ShowValues.
    if (pDX->m_bSaveAndValidate) return;
    for (const UINT id : kLpPointOnly)
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(m_directional == 0);
}

// The view is redrawn at once in both cases; the preview waits for the panel's timer unless
// immediate is set, as at the end of a drag on the circle.
void CLightPropsDlg::Changed(bool immediate)
{
    RedrawActiveView();
    if (immediate) m_owner.RequestPreview();
    else m_owner.StartPreviewTimer();
}

bool CLightPropsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    CPointLight* light = m_owner.GetSelectedLight();
    // Everything below relies on this test: the branches and the methods they call use the
    // selected light without testing for null.
    if (m_loading || !light) return CLightingSubDlg::OnCommand(wParam, lParam);
    if (id == IDC_DIRECTIONAL && code == BN_CLICKED) {
        UpdateData(true);
        light->directional = m_directional != 0;
        // A light that turns back into a point light starts at a tilt of 90 degrees, which puts
        // the circle's handle in the centre.
        if (!light->directional) light->tilt = std::numbers::pi / 2;
        ShowAngles(*light);
        ShowValues();
        Changed(false);
        return true;
    }
    // All three coordinates are read whichever one changed. The text members are not rewritten, so
    // ShowValues puts back exactly what was typed.
    if (code == EN_CHANGE && (id == IDC_X || id == IDC_Y || id == IDC_Z)) {
        UpdateData(true);
        light->x = PanelLeadingInt(m_x);
        light->y = PanelLeadingInt(m_y);
        light->z = PanelLeadingInt(m_z);
        ShowValues();
        Changed(false);
        return true;
    }
    if (code == EN_CHANGE && (id == IDC_SPIN || id == IDC_TILT)) {
        OnAngleTyped(id == IDC_SPIN);
        return true;
    }
    if (id == IDC_CIRCLE && (code == CCirclePosCtrl::kDragging || code == CCirclePosCtrl::kDragEnded)) {
        OnCircle(code);
        return true;
    }
    // The index of the matching row selects both the pair of controls and the value to store.
    if (code == EN_CHANGE)
        for (size_t i = 0; i < kPairCount; ++i)
            if (kLpLightPairs[i].edit == id) {
                OnPairEdited(Pair(i));
                return true;
            }
    if (id == IDC_COLOUR && code == kLpColourChanged) {
        light->colour = m_colour->GetColour();
        ShowValues();
        Changed(false);
        return true;
    }
    return CLightingSubDlg::OnCommand(wParam, lParam);
}

void CLightPropsDlg::OnAngleTyped(bool spin)
{
    CPointLight* light = m_owner.GetSelectedLight();
    UpdateData(true);
    std::string& text = spin ? m_spin : m_tilt;
    // An emptied field leaves the light as it is, so the user can clear it before typing a new
    // number.
    if (text.empty()) return;
    // Typed values stop at the limits: 400 becomes 359 for the spin and 120 becomes 90 for the
    // tilt. The text is replaced by the clamped number.
    const int degrees = std::clamp(PanelLeadingInt(text), 0, spin ? 359 : 90);
    text = std::to_string(degrees);
    (spin ? light->spin : light->tilt) = degrees * kLpDegree;
    m_circle->SetPosition(light->spin, 1 - 2 * light->tilt / std::numbers::pi);
    ShowValues();
    Changed(false);
}

void CLightPropsDlg::OnCircle(WORD code)
{
    CPointLight* light = m_owner.GetSelectedLight();
    light->spin = m_circle->GetAngle();
    // The inverse of the formula in ShowAngles: a distance of 0.5 gives a tilt of 45 degrees and
    // the centre 90. The circle already shows the position, so only the two texts are renewed.
    light->tilt = (1 - m_circle->GetDistance()) * std::numbers::pi / 2;
    m_spin = std::to_string(LpDegrees(light->spin));
    m_tilt = std::to_string(LpRound(light->tilt / kLpDegree));
    ShowValues();
    Changed(code == CCirclePosCtrl::kDragEnded);
}

// Converts a control's number to the light's unit: a cone of 90 is stored as pi / 2 and a
// brightness of 150 as 1.5. Focus and attenuation go through LightingScales, the counterpart of
// the conversions in Refresh.
void CLightPropsDlg::StorePair(Pair pair, double value)
{
    CPointLight* light = m_owner.GetSelectedLight();
    switch (pair) {
    case Focus: light->focus = LightingScales::ExponentOfPercent(LpRound(value)); break;
    case Cone: light->coneAngle = value * kLpDegree; break;
    case Brightness: light->brightness = value * 0.01; break;
    case Attenuation: light->attenuation = LightingScales::AttenuationOfPercent(int(value)); break;
    case kPairCount: break;
    }
}

void CLightPropsDlg::OnPairEdited(Pair pair)
{
    // Reads the fields first, so that the pair works from the text just typed; ShowValues then
    // brings slider and field into line.
    UpdateData(true);
    StorePair(pair, m_pairs[pair]->UpdateFromEdit());
    ShowValues();
    Changed(false);
}

LRESULT CLightPropsDlg::OnHScroll(WPARAM, LPARAM lParam)
{
    const size_t pair = LpPairOfSlider(kLpLightPairs, m_pairs, lParam);
    // The index test comes before the pair is used, since a scroll message from another control
    // finds no row.
    if (m_loading || pair >= kPairCount || !m_owner.GetSelectedLight()) return 0;
    StorePair(Pair(pair), m_pairs[pair]->UpdateFromSlider());
    ShowValues();
    Changed(false);
    return 0;
}

// --- Shader page ---

BEGIN_MESSAGE_MAP(CShaderPropsDlg, CLXBaseDialog)
    ON_MESSAGE(WM_HSCROLL, &CShaderPropsDlg::OnHScroll)
END_MESSAGE_MAP()

CShaderPropsDlg::CShaderPropsDlg(CLightingDialog& owner) : CLightingSubDlg(owner, IDD)
{
    for (auto& pair : m_pairs) pair = std::make_unique<CSliderEdit>(false, 3);
}

CShaderPropsDlg::~CShaderPropsDlg() = default;

void CShaderPropsDlg::InstallTemplate()
{
    std::vector<DlgItemTemplate> items = {
        {0xFFFF, DlgItemKind::Static, {2, 64, 60, 72}, "A&mbient Colour:", WS_VISIBLE},
        {IDC_AMBIENT_COLOUR, DlgItemKind::Placeholder, {62, 62, 86, 74}, ""},
        {0xFFFF, DlgItemKind::Static, {100, 64, 150, 72}, "S&pecular Colour:", WS_VISIBLE},
        {IDC_SPECULAR_COLOUR, DlgItemKind::Placeholder, {152, 62, 176, 74}, ""},
        {0xFFFF, DlgItemKind::Static, {2, 80, 60, 88}, "Texture:", WS_VISIBLE},
        {IDC_TEXTURE, DlgItemKind::DropDownList, {62, 78, 200, 90}, ""},
        {IDC_LINK, DlgItemKind::CheckBox, {204, 103, 218, 115}, "&+"},
    };
    // The four rows before Blur start at 2 and end at 59, above the colour wells at 62. Blur and
    // Depth start at 96 and 111, with the link box at 103 beside both.
    LpAddPairs(items, std::span(kLpShaderPairs).first(Blur), 2);
    LpAddPairs(items, std::span(kLpShaderPairs).subspan(Blur), 96);
    InstallDialogTemplate(IDD, {"", {220, 128}, std::move(items)});
}

BOOL CShaderPropsDlg::OnInitDialog()
{
    CLightingSubDlg::OnInitDialog();
    const CLightingFilterParams* params = m_owner.GetLightingParams();
    // The position in this list is the channel number itself: OnCommand stores the selected index
    // as m_textureChannel, so the entries must keep their order.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TEXTURE)))
        for (const char* text : {"None", "Alpha", "Red", "Green", "Blue", "Luminance"}) list->AddString(text);
    if (params) {
        const CFXPhongWarnShading& shading = params->m_setup.GetShadingOp();
        // The three weights are stored as fractions and shown in percent, so 0.25 becomes 25.
        m_pairs[Ambient]->SetWidePercentRange(LpRound(shading.m_ambient * 100));
        m_pairs[Diffuse]->SetWidePercentRange(LpRound(shading.m_diffuse * 100));
        m_pairs[Specular]->SetWidePercentRange(LpRound(shading.m_specular * 100));
        m_pairs[Shininess]->SetPercentRange(LightingScales::PercentOfExponent(shading.m_shininess));
        m_pairs[Blur]->SetWidePercentRange(params->m_bumpBlur);
        m_pairs[Depth]->SetWidePercentRange(params->m_setup.m_textureDepth);
        // A channel number above 5 is shown as the last entry, so the index stays within the list;
        // the parameter itself is not changed here.
        m_texture = int(std::min<DWORD>(params->m_textureChannel, 5));
        // The link's state is derived from the values: it starts ticked when blur and depth round
        // to the same number, as 29.8 and 30.2 do.
        m_linked = LpRound(params->m_bumpBlur) == LpRound(params->m_setup.m_textureDepth) ? 1 : 0;
    }
    m_ambientColour = new CColourRect;
    SubclassDlgItem(IDC_AMBIENT_COLOUR, *m_ambientColour);
    m_specularColour = new CColourRect;
    SubclassDlgItem(IDC_SPECULAR_COLOUR, *m_specularColour);
    m_loading = true;
    if (params) {
        m_ambientColour->SetColour(params->m_ambientColour, true);
        m_specularColour->SetColour(params->m_specularColour, true);
    }
    m_loading = false;
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TEXTURE))) list->SetCurSel(m_texture);
    ShowValues();
    // Needs m_texture, so it follows the reading of the parameters.
    EnableBump();
    return true;
}

void CShaderPropsDlg::DoDataExchange(CDataExchange* pDX)
{
    CLightingSubDlg::DoDataExchange(pDX);
    for (size_t i = 0; i < kPairCount; ++i) m_pairs[i]->DDX_SliderEdit(pDX, kLpShaderPairs[i].edit, kLpShaderPairs[i].slider);
    // The texture list and the colour wells are not exchanged here; OnCommand reads them directly.
    DDX_Check(pDX, IDC_LINK, m_linked);
}

// Blur and depth are of use only with a texture, so entry 0, "None", disables both pairs.
void CShaderPropsDlg::EnableBump()
{
    for (const UINT id : {IDC_BLUR, IDC_BLUR_SLIDER, IDC_DEPTH, IDC_DEPTH_SLIDER})
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(m_texture != 0);
}

// Stores one value and starts the preview timer. It can also change the depth pair or the link
// box, so callers follow it with ShowValues to make that visible.
void CShaderPropsDlg::Store(Pair pair, double value)
{
    CLightingFilterParams* params = m_owner.GetLightingParams();
    if (!params) return;
    CFXPhongWarnShading& shading = params->m_setup.GetShadingOp();
    switch (pair) {
    case Ambient: shading.m_ambient = value * 0.01; break;
    case Diffuse: shading.m_diffuse = value * 0.01; break;
    case Specular: shading.m_specular = value * 0.01; break;
    case Shininess: shading.m_shininess = LightingScales::ExponentOfPercent(LpRound(value)); break;
    case Blur:
        params->m_bumpBlur = value;
        // While linked, a new blur is copied to the depth.
        if (m_linked) FollowBlur();
        break;
    case Depth:
        params->m_setup.m_textureDepth = value;
        // Editing the depth on its own breaks the link; otherwise the next change of the blur
        // would overwrite the depth just entered.
        m_linked = 0;
        break;
    case kPairCount: break;
    }
    m_owner.StartPreviewTimer();
}

void CShaderPropsDlg::FollowBlur()
{
    CLightingFilterParams* params = m_owner.GetLightingParams();
    if (!params) return;
    m_pairs[Depth]->SetValue(m_pairs[Blur]->GetValue());
    // Takes the value back from the depth pair, so the parameter equals what that pair holds.
    params->m_setup.m_textureDepth = m_pairs[Depth]->GetValue();
}

bool CShaderPropsDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    if (m_loading) return CLightingSubDlg::OnCommand(wParam, lParam);
    if (code == CBN_SELCHANGE && id == IDC_TEXTURE) {
        const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_TEXTURE));
        // No list or no selection, which is a negative index, counts as entry 0.
        m_texture = list && list->GetCurSel() >= 0 ? list->GetCurSel() : 0;
        if (CLightingFilterParams* params = m_owner.GetLightingParams()) params->m_textureChannel = DWORD(m_texture);
        EnableBump();
        m_owner.StartPreviewTimer();
        return true;
    }
    if (id == IDC_LINK && code == BN_CLICKED) {
        UpdateData(true);
        // Unticking changes no value, so no preview is needed; ticking pulls the depth to the blur
        // at once.
        if (!m_linked) return true;
        FollowBlur();
        ShowValues();
        m_owner.StartPreviewTimer();
        return true;
    }
    if (code == kLpColourChanged && (id == IDC_AMBIENT_COLOUR || id == IDC_SPECULAR_COLOUR)) {
        if (CLightingFilterParams* params = m_owner.GetLightingParams()) {
            const bool specular = id == IDC_SPECULAR_COLOUR;
            (specular ? params->m_specularColour : params->m_ambientColour) = GetColourWell(specular)->GetColour();
        }
        m_owner.StartPreviewTimer();
        return true;
    }
    if (code == EN_CHANGE)
        for (size_t i = 0; i < kPairCount; ++i)
            if (kLpShaderPairs[i].edit == id) {
                // The fields are read before the pair converts its text, and ShowValues comes last
                // because Store may have moved the depth or cleared the link.
                UpdateData(true);
                Store(Pair(i), m_pairs[i]->UpdateFromEdit());
                ShowValues();
                return true;
            }
    return CLightingSubDlg::OnCommand(wParam, lParam);
}

LRESULT CShaderPropsDlg::OnHScroll(WPARAM, LPARAM lParam)
{
    const size_t pair = LpPairOfSlider(kLpShaderPairs, m_pairs, lParam);
    // Only the pair is tested, not the parameters: Store does nothing without them.
    if (m_loading || pair >= kPairCount) return 0;
    Store(Pair(pair), m_pairs[pair]->UpdateFromSlider());
    ShowValues();
    return 0;
}
