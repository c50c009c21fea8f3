/*
 * Turns the state of the controls into m_params and reports changes through ParamsChanged. The
 * source choices cascade: a new document refills the layer list, and a new layer refills the
 * source channels. m_sources and m_layers run parallel to the rows of their lists, so a selected
 * row is the index into them and both must be refilled together. While m_loading is set, OnCommand
 * swallows the notifications that filling the lists may raise.
 */
#include "src/filterdialogs/calculations/CalculationsDialog.h"

#include "platform/ui/dialog/DialogControls.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/dialogs/controls/ControlsStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/filterdialogs/base/FilterDialogStrings.h"
#include "src/filterdialogs/calculations/CalculationsChoices.h"
#include "src/filters/FilterFactory.h"

#include <algorithm>

namespace Fds = FilterDialogStrings;

namespace {
constexpr int kCalcPlainUnit = 12;

std::string CalcText(UINT id) { return OCResString(id, Fds::Module()).str(); }
} // namespace

// Lets the filter factory make the dialog from its runtime class, which needs the default
// constructor below.
IMPLEMENT_DYNCREATE(CCalculationsDialog, CAdjustmentFilterDlg)

BEGIN_MESSAGE_MAP(CCalculationsDialog, CAdjustmentFilterDlg)
END_MESSAGE_MAP()

CCalculationsDialog::CCalculationsDialog() : CAdjustmentFilterDlg(IDD) {}

UINT CCalculationsDialog::GetPositionSectionId() const { return Fds::IDS_SECTION_CALCULATIONS; }

void CCalculationsDialog::InstallTemplates()
{
    // Has to run before a dialog with this IDD is created. The target frame has an id of its own
    // because OnInitDialog rewrites its caption; the items with id 0xFFFF are labels and a frame
    // that this class does not look up.
    InstallDialogTemplate(IDD, {"Calculations", {260, 190},
        {{0xFFFF, DlgItemKind::GroupBox, {7, 7, 190, 75}, "&Source:"},
         {IDC_SOURCE, DlgItemKind::DropDownList, {13, 18, 184, 30}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 36, 50, 44}, "&Layer:", WS_VISIBLE},
         {IDC_LAYER, DlgItemKind::DropDownList, {55, 34, 184, 46}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 52, 50, 60}, "&Channel:", WS_VISIBLE},
         {IDC_SOURCE_CHANNEL, DlgItemKind::DropDownList, {55, 50, 130, 62}, ""},
         {IDC_INVERT, DlgItemKind::CheckBox, {135, 51, 184, 61}, "&Invert"},
         {IDC_TARGET_GROUP, DlgItemKind::GroupBox, {7, 80, 190, 165}, "Target:"},
         {0xFFFF, DlgItemKind::Static, {13, 93, 50, 101}, "C&hannel:", WS_VISIBLE},
         {IDC_TARGET_CHANNEL, DlgItemKind::DropDownList, {55, 91, 130, 103}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 110, 50, 118}, "&Mode:", WS_VISIBLE},
         {IDC_MODE, DlgItemKind::DropDownList, {55, 108, 150, 120}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 127, 50, 135}, "&Opacity:", WS_VISIBLE},
         {IDC_OPACITY, DlgItemKind::Edit, {55, 125, 85, 137}, ""},
         {IDC_OPACITY_SPIN, DlgItemKind::Spin, {85, 125, 95, 137}, ""},
         {0xFFFF, DlgItemKind::Static, {97, 127, 105, 135}, "%", WS_VISIBLE},
         {IDC_PRESERVE, DlgItemKind::CheckBox, {13, 145, 150, 155}, "Preserve &Transparency"},
         {IDOK, DlgItemKind::DefPushButton, {200, 7, 253, 20}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {200, 24, 253, 37}, "Cancel"},
         {IDC_HELP, DlgItemKind::PushButton, {200, 41, 253, 54}, "Hel&p"},
         {IDC_PREVIEW, DlgItemKind::CheckBox, {200, 60, 253, 70}, "&Preview"}}});
}

// Null when the control is missing or is not a combo box, which the callers check before use.
CComboBox* CCalculationsDialog::Combo(UINT id) { return dynamic_cast<CComboBox*>(GetDlgItem(id)); }

BOOL CCalculationsDialog::OnInitDialog()
{
    // Set before the base class runs, so that notifications from its setup are ignored as well.
    m_loading = true;
    CAdjustmentFilterDlg::OnInitDialog();
    const CLayer* active = m_document ? m_document->GetActiveLayer() : nullptr;
    if (m_document)
        SetDlgItemText(IDC_TARGET_GROUP, "Target: " + m_document->GetTitle() + ", " + (active ? active->GetName() : ""));
    m_sources = m_document ? CalculationsChoices::SourceDocuments(OpenDocuments(), *m_document) : std::vector<CTavrinDoc*>{};
    if (CComboBox* list = Combo(IDC_SOURCE)) {
        for (CTavrinDoc* document : m_sources) list->AddString(document->GetTitle());
        const auto target = std::find(m_sources.begin(), m_sources.end(), m_document);
        // The target document is preselected. If the open documents were another of a different
        // size and then the target, the list holds the target alone and it is row 0. A target that
        // is not listed falls back to row 0.
        list->SetCurSel(target == m_sources.end() ? 0 : int(target - m_sources.begin()));
    }
    FillChannels(IDC_TARGET_CHANNEL, false, active);
    if (CComboBox* modes = Combo(IDC_MODE)) {
        // The mode names come from the controls' string module, not from the filter dialogs'
        // module that CalcText reads.
        for (const CalculationsChoices::Entry& mode : CalculationsChoices::BlendModes())
            modes->AddString(OCResString(mode.name, ControlsStrings::Module()).str());
        modes->SetCurSel(0);
    }
    // Matches the row selected above by hand, since OnModeChanged does not run while the lists are
    // loading.
    m_params.m_blendMode = CalculationsChoices::BlendModes().front().data;
    m_loading = false;
    // Needs the source row chosen above. It fills the layers and source channels; OnUpdate then
    // reads the controls back and sets whether Preserve Transparency is enabled.
    OnSourceChanged();
    OnUpdate();
    return true;
}

void CCalculationsDialog::DoDataExchange(CDataExchange* pDX)
{
    CAdjustmentFilterDlg::DoDataExchange(pDX);
    DDX_Check(pDX, IDC_INVERT, m_params.m_invert);
    DDX_Check(pDX, IDC_PRESERVE, m_params.m_preserveTransparency);
    m_opacity.DDX_Int(pDX, IDC_OPACITY, m_params.m_opacity, kCalcPlainUnit, 0);
    // Follows the transfer of the same value, since MFC-style validation checks what has just been
    // exchanged.
    m_opacity.DDV_MinMax(pDX, m_params.m_opacity, 0, 100);
}

// Refilling puts the selection back on RGB, so a channel chosen earlier does not survive a change
// of layer.
void CCalculationsDialog::FillChannels(UINT id, bool source, const CLayer* layer)
{
    CComboBox* list = Combo(id);
    if (!list) return;
    list->ResetContent();
    for (const CalculationsChoices::Entry& channel : CalculationsChoices::Channels(source, layer))
        list->AddString(CalcText(channel.name));
    list->SetCurSel(0);
}

void CCalculationsDialog::FillLayers()
{
    CComboBox* list = Combo(IDC_LAYER);
    const int chosen = Combo(IDC_SOURCE) ? Combo(IDC_SOURCE)->GetCurSel() : -1;
    // A missing list or an empty selection gives -1, which leaves no source: the layers are then
    // empty and the document id is blank.
    CTavrinDoc* source = chosen >= 0 && size_t(chosen) < m_sources.size() ? m_sources[size_t(chosen)] : nullptr;
    m_layers = source ? CalculationsChoices::SourceLayers(*source) : std::vector<CLayer*>{};
    if (list) {
        list->ResetContent();
        // A null entry is the merged image and has no name of its own.
        for (const CLayer* layer : m_layers) list->AddString(layer ? layer->GetName() : CalcText(Fds::IDS_MERGED));
        list->SetCurSel(0);
    }
    m_params.m_sourceDocumentId = source ? source->GetDocumentId() : GUID{};
}

void CCalculationsDialog::OnSourceChanged()
{
    m_loading = true;
    FillLayers();
    // Cleared before OnLayerChanged, which sets and clears the flag itself. It is a plain bool and
    // not a count, so nesting the two would end the outer guard early.
    m_loading = false;
    OnLayerChanged();
}

void CCalculationsDialog::OnLayerChanged()
{
    const int chosen = Combo(IDC_LAYER) ? Combo(IDC_LAYER)->GetCurSel() : -1;
    // Null for the merged row as well as for no selection; FillChannels treats both as the merged
    // image.
    const CLayer* layer = chosen >= 0 && size_t(chosen) < m_layers.size() ? m_layers[size_t(chosen)] : nullptr;
    m_loading = true;
    FillChannels(IDC_SOURCE_CHANNEL, true, layer);
    m_loading = false;
    m_params.m_sourceLayerId = layer ? layer->GetId() : GUID{};
    // Set by hand to match the row FillChannels selected, because its notification is ignored
    // while loading.
    m_params.m_sourceChannel = 0;
    ParamsChanged();
}

void CCalculationsDialog::OnModeChanged()
{
    const auto& modes = CalculationsChoices::BlendModes();
    const int chosen = Combo(IDC_MODE) ? Combo(IDC_MODE)->GetCurSel() : -1;
    // Without a valid row the previous mode stays.
    if (chosen >= 0 && size_t(chosen) < modes.size()) m_params.m_blendMode = modes[size_t(chosen)].data;
    ParamsChanged();
}

void CCalculationsDialog::OnUpdate()
{
    // When the exchange fails, the channels are not read and no change is reported.
    if (!UpdateData(true)) return;
    if (CComboBox* list = Combo(IDC_SOURCE_CHANNEL)) m_params.m_sourceChannel = std::max(list->GetCurSel(), 0);
    if (CComboBox* list = Combo(IDC_TARGET_CHANNEL)) m_params.m_targetChannel = std::max(list->GetCurSel(), 0);
    // Follows the target channel: 2, Green, disables the box and 0, RGB, enables it. The tick
    // itself is not altered.
    if (CWnd* preserve = GetDlgItem(IDC_PRESERVE)) preserve->GetWidget()->setEnabled(m_params.m_targetChannel == 0);
    ParamsChanged();
}

bool CCalculationsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(DWORD(wParam));
    const UINT code = HIWORD(DWORD(wParam));
    const bool selection = code == CBN_SELCHANGE;
    // Both the code and the control must match. Other commands, OK and Cancel among them, go to
    // the base class.
    const bool handled = (selection && (id == IDC_SOURCE || id == IDC_LAYER || id == IDC_SOURCE_CHANNEL ||
                                        id == IDC_TARGET_CHANNEL || id == IDC_MODE)) ||
                         (code == BN_CLICKED && (id == IDC_INVERT || id == IDC_PRESERVE)) ||
                         (code == EN_VALUECHANGED && id == IDC_OPACITY);
    if (!handled) return CAdjustmentFilterDlg::OnCommand(wParam, lParam);
    // Consumed and not passed on, so the base class does not act on them during loading either.
    if (m_loading) return true;
    if (selection && id == IDC_SOURCE) OnSourceChanged();
    else if (selection && id == IDC_LAYER) OnLayerChanged();
    else if (selection && id == IDC_MODE) OnModeChanged();
    else OnUpdate();
    return true;
}

void RegisterCalculationsDialog()
{
    // The template goes in first, so the class is never offered by the factory without it.
    CCalculationsDialog::InstallTemplates();
    GetFilterFactory().SetDialogClass(FilterType::Calculations, RUNTIME_CLASS(CCalculationsDialog));
}
