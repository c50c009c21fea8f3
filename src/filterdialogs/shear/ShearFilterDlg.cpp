/*
 * Edits a private copy of the shear parameters. SetParams replaces the copy, and OnCommand writes
 * the user's choices into it and then asks for a preview. ShowCurve and CheckRadios carry the copy
 * back to the controls, so the parameters are the one state that the controls follow. The curve
 * window exists only from OnInitDialog on; until then SetParams just stores, and OnInitDialog
 * shows what was stored.
 */
#include "src/filterdialogs/shear/ShearFilterDlg.h"

#include "platform/raster/filters/EffectParams.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/SplineWnd.h"

IMPLEMENT_DYNCREATE(CShearFilterDlg, CFilterDialog)

CShearFilterDlg::CShearFilterDlg() : CFilterDialog(IDD), m_params(std::make_unique<CShearParams>()) {}

// Defined here, where CShearParams is a complete type, because the unique_ptr member has to delete
// one.
CShearFilterDlg::~CShearFilterDlg() = default;

void CShearFilterDlg::InstallTemplate()
{
    // The curve entry is only a placeholder: OnInitDialog reads its geometry and puts the real
    // curve window there.
    std::vector<DlgItemTemplate> items = {
        {IDC_CURVE, DlgItemKind::Placeholder, {16, 4, 159, 126}, ""},
        {0xFFFF, DlgItemKind::Static, {4, 132, 60, 140}, "Direction:", WS_VISIBLE},
        {IDC_HORIZONTAL, DlgItemKind::RadioButton, {62, 131, 120, 141}, "Horizontal"},
        {IDC_VERTICAL, DlgItemKind::RadioButton, {124, 131, 190, 141}, "Vertical"},
        {0xFFFF, DlgItemKind::Static, {4, 145, 60, 153}, "Interpolation:", WS_VISIBLE},
        {IDC_CUBIC, DlgItemKind::RadioButton, {62, 144, 120, 154}, "Cubic"},
        {IDC_LINEAR, DlgItemKind::RadioButton, {124, 144, 190, 154}, "Linear"},
        {0xFFFF, DlgItemKind::Static, {4, 160, 60, 168}, "Undefined Areas:", WS_VISIBLE},
        {IDC_UNDEFINED, DlgItemKind::DropDownList, {62, 158, 196, 170}, ""},
    };
    InstallDialogTemplate(IDD, {"", {200, 174}, std::move(items)});
}

void CShearFilterDlg::SetParams(const CFilterParams& params)
{
    const auto* shear = dynamic_cast<const CShearParams*>(&params);
    // The typeid test also turns away classes derived from CShearParams, which the cast alone
    // would let through. Parameters of another type leave the present ones as they are.
    if (!shear || typeid(params) != typeid(CShearParams)) return;
    m_params.reset(static_cast<CShearParams*>(shear->Clone().release()));
    if (m_curve) {
        ShowCurve();
        CheckRadios();
    }
}

CFilterParams* CShearFilterDlg::GetParams() const { return m_params.get(); }

BOOL CShearFilterDlg::OnInitDialog()
{
    CFilterDialog::OnInitDialog();
    // Two radio groups in one panel: each keeps its own buttons exclusive.
    for (const UINT id : {IDC_HORIZONTAL, IDC_VERTICAL, IDC_CUBIC, IDC_LINEAR})
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id))) button->setAutoExclusive(false);
    QRect place;
    if (CWnd* placeholder = GetDlgItem(IDC_CURVE)) place = placeholder->GetWidget()->geometry();
    m_curve = new CSplineWnd;
    m_curve->SetCurveCount(1);
    // The far edges are computed from width and height because QRect::right() is one less than
    // left plus width: for left 16 and width 143 it gives 158, while CRect needs 159.
    m_curve->Create(CRect(place.left(), place.top(), place.left() + place.width(), place.top() + place.height()), this,
                    IDC_CURVE);
    ShowCurve();
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNDEFINED))) {
        for (const char* text : {"Wrap Around", "Repeat Edges", "Background Colour"}) {
            // Each entry carries its index as data, and OnCommand stores that data: 0 for Wrap
            // Around, 1 for Repeat Edges, 2 for Background Colour.
            const int item = list->AddString(text);
            list->SetItemData(item, uintptr_t(item));
        }
    }
    // Comes after the list is filled, since it also selects an entry there.
    CheckRadios();
    return true;
}

void CShearFilterDlg::ShowCurve()
{
    m_curve->SetCurve(m_params->m_curve, -1);
    m_curve->SetVertical(m_params->m_direction == 0);
}

// With auto-exclusion off, nothing unchecks the other button of a pair, so both buttons of each
// pair are set from the parameters.
void CShearFilterDlg::CheckRadios()
{
    const auto check = [this](UINT id, bool on) {
        if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id))) button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    };
    check(IDC_HORIZONTAL, m_params->m_direction == 0);
    check(IDC_VERTICAL, m_params->m_direction != 0);
    check(IDC_CUBIC, !m_params->m_curve.m_linear);
    check(IDC_LINEAR, m_params->m_curve.m_linear);
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNDEFINED))) list->SetCurSel(m_params->m_undefinedAreas);
}

bool CShearFilterDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const WORD code = HIWORD(DWORD(wParam));
    // The curve window reports a step of an edit. The changed spline is copied from its editor
    // into the parameters, and the timer is started instead of an immediate preview, because a
    // drag sends many such steps.
    if (id == IDC_CURVE && code == 0 && m_curve) {
        const int curve = m_curve->Editor().ResolveCurveIndex(-1);
        m_params->m_curve = m_curve->Editor().Curves().at(size_t(curve)).spline;
        StartPreviewTimer();
        return true;
    }
    if (code == BN_CLICKED && (id == IDC_HORIZONTAL || id == IDC_VERTICAL)) {
        m_params->m_direction = id == IDC_VERTICAL ? 1 : 0;
        m_curve->SetVertical(m_params->m_direction == 0);
    } else if (code == BN_CLICKED && (id == IDC_CUBIC || id == IDC_LINEAR)) {
        m_params->m_curve.m_linear = id == IDC_LINEAR;
        // The linear flag is part of the curve, so the window has to be given the curve again to
        // draw it the new way.
        m_curve->SetCurve(m_params->m_curve, -1);
    } else if (code == CBN_SELCHANGE && id == IDC_UNDEFINED) {
        const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNDEFINED));
        // Without a selection there is no item data to read; the command counts as handled and
        // nothing changes.
        if (!list || list->GetCurSel() < 0) return true;
        m_params->m_undefinedAreas = int(list->GetItemData(list->GetCurSel()));
    } else {
        return CFilterDialog::OnCommand(wParam, lParam);
    }
    // Reached only after a direction, interpolation or undefined-area choice; the curve branch and
    // unknown commands have returned before.
    CheckRadios();
    RequestPreview();
    return true;
}
