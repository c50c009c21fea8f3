#include "src/dialogs/batch/BatchDlg.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/filenameformat/FileNameFormatDlg.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/util/progress/EscapeRequest.h"
#include "src/util/progress/LocalWait.h"

#include <system_error>
#include <utility>

namespace {
constexpr int kBatchPlainUnit = 12;
// The help call's command: show the topic given.
constexpr UINT kHelpContext = 1;
} // namespace

BEGIN_MESSAGE_MAP(CBatchDlg, CLXBaseDialog)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_RESIZE, &CBatchDlg::UpdateSizeControls)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_USE_MACRO, &CBatchDlg::UpdateMacroControls)
    ON_CONTROL(CBN_SELCHANGE, CBatchDlg::IDC_MACRO_CATEGORY, &CBatchDlg::OnCategorySelected)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_MODIFY_NAME, &CBatchDlg::OnModifyName)
END_MESSAGE_MAP()

CBatchDlg::CBatchDlg() : CLXBaseDialog(IDD) {}

CBatchDlg::~CBatchDlg()
{
    if (m_category >= 0) GetMacroManager().EndUseGroup(m_category);
    if (m_usingMacros) GetMacroManager().RemoveObserver(nullptr);
}

void CBatchDlg::InstallTemplates()
{
    InstallDialogTemplate(IDD, {"Batch", {260, 226},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 70, 17}, "&Source folder:", WS_VISIBLE},
         {IDC_SOURCE, DlgItemKind::Edit, {72, 7, 253, 19}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 27, 70, 35}, "&Destination:", WS_VISIBLE},
         {IDC_DESTINATION, DlgItemKind::Edit, {72, 25, 253, 37}, ""},
         {0xFFFF, DlgItemKind::Static, {7, 45, 70, 53}, "File name:", WS_VISIBLE},
         {IDC_NAME_SAMPLE, DlgItemKind::Edit, {72, 43, 199, 55}, ""},
         {IDC_MODIFY_NAME, DlgItemKind::PushButton, {203, 42, 253, 56}, "&Modify..."},
         {IDC_USE_MACRO, DlgItemKind::CheckBox, {7, 62, 150, 72}, "&Use Macro"},
         {0xFFFF, DlgItemKind::Static, {13, 80, 70, 88}, "&Category:", WS_VISIBLE},
         {IDC_MACRO_CATEGORY, DlgItemKind::DropDownList, {72, 78, 199, 92}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 98, 70, 106}, "M&acro:", WS_VISIBLE},
         {IDC_MACRO, DlgItemKind::DropDownList, {72, 96, 199, 110}, ""},
         {0xFFFF, DlgItemKind::GroupBox, {7, 120, 253, 198}, "Size"},
         {IDC_RESIZE, DlgItemKind::CheckBox, {13, 132, 150, 142}, "&Resize each picture"},
         {0xFFFF, DlgItemKind::Static, {13, 148, 70, 156}, "&Width:", WS_VISIBLE},
         {IDC_WIDTH, DlgItemKind::Edit, {72, 146, 120, 158}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 164, 70, 172}, "&Height:", WS_VISIBLE},
         {IDC_HEIGHT, DlgItemKind::Edit, {72, 162, 120, 174}, ""},
         {0xFFFF, DlgItemKind::Static, {130, 148, 185, 156}, "Res&olution:", WS_VISIBLE},
         {IDC_RESOLUTION, DlgItemKind::Edit, {187, 146, 235, 158}, ""},
         {IDC_KEEP_PROPORTIONS, DlgItemKind::CheckBox, {13, 180, 150, 190}, "&Keep proportions"},
         {IDC_HELP_BUTTON, DlgItemKind::PushButton, {7, 206, 57, 220}, "&Help"},
         {IDOK, DlgItemKind::DefPushButton, {149, 206, 199, 220}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {203, 206, 253, 220}, "Cancel"}}});
}

void CBatchDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SOURCE, m_source);
    DDX_Text(pDX, IDC_DESTINATION, m_destination);
    DDX_Check(pDX, IDC_USE_MACRO, m_useMacro);
    DDX_Check(pDX, IDC_RESIZE, m_resize);
    DDX_Check(pDX, IDC_KEEP_PROPORTIONS, m_keepProportions);
    m_widthEdit.DDX_Double(pDX, IDC_WIDTH, m_settings.width, kBatchPlainUnit, 0);
    m_heightEdit.DDX_Double(pDX, IDC_HEIGHT, m_settings.height, kBatchPlainUnit, 0);
    m_resolutionEdit.DDX_Double(pDX, IDC_RESOLUTION, m_settings.resolution, kBatchPlainUnit, 2);
}

BOOL CBatchDlg::OnInitDialog()
{
    m_source = m_settings.sourceFolder.string();
    m_destination = m_settings.destinationFolder.string();
    m_resize = m_settings.resize ? 1 : 0;
    m_keepProportions = m_settings.keepProportions ? 1 : 0;
    m_useMacro = m_settings.runMacro ? 1 : 0;
    CLXBaseDialog::OnInitDialog();
    if (auto* sample = dynamic_cast<CEdit*>(GetDlgItem(IDC_NAME_SAMPLE))) sample->setReadOnly(true);
    ShowNameSample();
    CMacroManager& macros = GetMacroManager();
    macros.AddObserver(nullptr);
    m_usingMacros = true;
    if (auto* categories = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MACRO_CATEGORY))) {
        for (int group = 0; group < macros.GetGroupCount(); ++group) categories->AddString(macros.GetGroup(group)->GetName());
        categories->SetCurSel(0);
    }
    OnCategorySelected();
    UpdateMacroControls();
    UpdateSizeControls();
    if (auto* help = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP_BUTTON)))
        connect(help, &QAbstractButton::clicked, this, [] {
            if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpTopic, kHelpContext);
        });
    return true;
}

void CBatchDlg::UpdateMacroControls()
{
    auto* use = dynamic_cast<CButton*>(GetDlgItem(IDC_USE_MACRO));
    const bool on = use && use->GetCheck() == BST_CHECKED;
    for (const UINT id : {IDC_MACRO_CATEGORY, IDC_MACRO})
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(on);
}

void CBatchDlg::OnCategorySelected()
{
    const auto* categories = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MACRO_CATEGORY));
    auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MACRO));
    if (!categories || !list) return;
    CMacroManager& macros = GetMacroManager();
    if (m_category >= 0) macros.EndUseGroup(m_category);
    m_category = categories->GetCurSel();
    list->ResetContent();
    const CGalleryGroup* group = m_category >= 0 ? macros.GetGroup(m_category) : nullptr;
    if (!group) return;
    macros.BeginUseGroup(m_category);
    for (int item = 0; item < group->GetItemCount(); ++item) list->AddString(group->GetItem(item)->GetName());
    list->SetCurSel(0);
}

std::shared_ptr<const MacroSteps> CBatchDlg::ChosenMacro() const
{
    const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MACRO));
    const CGalleryGroup* group = m_category >= 0 ? GetMacroManager().GetGroup(m_category) : nullptr;
    const auto* macro = group && list && list->GetCurSel() >= 0 ? dynamic_cast<const CMacroItem*>(group->GetItem(list->GetCurSel())) : nullptr;
    if (!macro) return nullptr;
    return std::make_shared<const MacroSteps>(MacroSteps{macro->GetName(), macro->GetCommands()});
}

void CBatchDlg::OnModifyName()
{
    CFileNameFormatDlg editor(m_settings.nameFormat, GetWidget());
    if (editor.DoModal() != IDOK) return;
    m_settings.nameFormat = editor.GetFormat();
    ShowNameSample();
}

void CBatchDlg::ShowNameSample() { SetDlgItemText(IDC_NAME_SAMPLE, CFileNameFormatModel(m_settings.nameFormat).GetSample()); }

void CBatchDlg::UpdateSizeControls()
{
    auto* resize = dynamic_cast<CButton*>(GetDlgItem(IDC_RESIZE));
    const bool on = resize && resize->GetCheck() == BST_CHECKED;
    for (const UINT id : {IDC_WIDTH, IDC_HEIGHT, IDC_RESOLUTION, IDC_KEEP_PROPORTIONS})
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(on);
}

void CBatchDlg::ShowSizeRefusal(const BatchSizeRules::Refusal& refusal)
{
    const std::string text = BatchDlgStrings::Text(refusal.message);
    OCShowMessage(refusal.exclamation ? OCMessageKind::Warning : OCMessageKind::Information,
                  refusal.message == BatchSizeRules::kNumberRangeMessage
                      ? OCFormatString(text.c_str(), refusal.low, refusal.high).str()
                      : text);
    const UINT field = refusal.focus == BatchSizeRules::Field::Width    ? IDC_WIDTH
                       : refusal.focus == BatchSizeRules::Field::Height ? IDC_HEIGHT
                                                                        : IDC_RESOLUTION;
    if (CWnd* edit = GetDlgItem(field)) edit->SetFocus();
}

void CBatchDlg::OnOK()
{
    if (!UpdateData(true)) return;
    if (m_source.empty()) OCShowMessage(OCMessageKind::Information, BatchDlgStrings::Text(BatchDlgStrings::IDS_NO_SOURCE));
    // A source that is not a folder would process nothing: the dialog stays open.
    std::error_code error;
    if (!std::filesystem::is_directory(m_source, error)) {
        if (CWnd* edit = GetDlgItem(IDC_SOURCE)) edit->SetFocus();
        return;
    }
    m_settings.resize = m_resize != 0;
    if (const std::optional<BatchSizeRules::Refusal> refusal = BatchSizeRules::CheckSize(m_settings)) {
        ShowSizeRefusal(*refusal);
        return;
    }
    BatchSizeRules::ToPixels(m_settings);
    m_settings.sourceFolder = m_source;
    m_settings.destinationFolder = m_destination;
    m_settings.convert = false;
    m_settings.keepProportions = m_keepProportions != 0;
    m_settings.runMacro = m_useMacro != 0;
    m_settings.macro = ChosenMacro();
    CLXBaseDialog::OnOK();
}

void RegisterBatchDialog()
{
    CBatchDlg::InstallTemplates();
    GetBatchHooks().dialog = [](BatchSettings& settings) {
        CBatchDlg dialog;
        dialog.m_settings = settings;
        if (dialog.DoModal() != IDOK) return false;
        settings = dialog.m_settings;
        return true;
    };
    // Between files the windows catch up: an Escape pressed becomes the program's Escape
    // request, other input is ignored while the batch runs.
    GetBatchHooks().escapePressed = [] {
        bool polled = false;
        WaitLocally([&polled] { return std::exchange(polled, true); }, {}, 0);
        return TakeEscapeRequest();
    };
}
