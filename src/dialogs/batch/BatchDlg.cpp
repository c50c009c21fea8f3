/*
 * Lets the user set up a batch run: folders, file names, macro, file type and size. OnInitDialog
 * copies m_settings into the exchange fields and fills the lists, and small handlers keep labels
 * and enabled states in step with the check boxes. OnOK checks the input before it completes
 * m_settings and closes. RegisterBatchDialog connects the dialog to the batch hooks and must run
 * before a batch asks for it, because it also installs the templates.
 */
#include "src/dialogs/batch/BatchDlg.h"

#include "platform/common/OCFormatString.h"
#include "platform/common/OCMessage.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/BrowseForFolder.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/exportoptions/ExportOptionPages.h"
#include "src/dialogs/filenameformat/FileNameFormatDlg.h"
#include "src/galleries/macros/MacroManager.h"
#include "src/importexport/filters/LumivexFilterManager.h"
#include "src/util/units/UnitTable.h"
#include "src/util/progress/EscapeRequest.h"
#include "src/util/progress/LocalWait.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace {
// Passed as the unit of all three number fields, whatever unit the list shows; the chosen unit is
// applied later, in OnOK.
constexpr int kBatchPlainUnit = 12;
// The help call's command: show the topic given.
constexpr UINT kHelpContext = 1;
} // namespace

BEGIN_MESSAGE_MAP(CBatchDlg, CLXBaseDialog)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_RESIZE, &CBatchDlg::UpdateSizeControls)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_USE_MACRO, &CBatchDlg::UpdateMacroControls)
    ON_CONTROL(CBN_SELCHANGE, CBatchDlg::IDC_MACRO_CATEGORY, &CBatchDlg::OnCategorySelected)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_MODIFY_NAME, &CBatchDlg::OnModifyName)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_CHANGE_TYPE, &CBatchDlg::UpdateTypeControls)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_TYPE_OPTIONS, &CBatchDlg::OnTypeOptions)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_KEEP_PROPORTIONS, &CBatchDlg::UpdateSizeLabels)
    ON_CONTROL(CBN_SELCHANGE, CBatchDlg::IDC_UNITS, &CBatchDlg::OnUnitChosen)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_BROWSE_SOURCE, &CBatchDlg::OnBrowseSource)
    ON_CONTROL(BN_CLICKED, CBatchDlg::IDC_BROWSE_DESTINATION, &CBatchDlg::OnBrowseDestination)
END_MESSAGE_MAP()

CBatchDlg::CBatchDlg(QWidget* parent) : CLXBaseDialog(IDD, parent) {}

// Gives back what the open dialog took: the macro group in use and the observer entry. The flag
// keeps a dialog that never reached OnInitDialog from removing an observer it did not add.
CBatchDlg::~CBatchDlg()
{
    if (m_category >= 0) GetMacroManager().EndUseGroup(m_category);
    if (m_usingMacros) GetMacroManager().RemoveObserver(nullptr);
}

void CBatchDlg::InstallTemplates()
{
    // The handlers find controls by id. Texts and frames that no handler touches share 0xFFFF,
    // while labels that are renamed or disabled need an id of their own.
    InstallDialogTemplate(IDD, {"Batch", {260, 300},
        {{0xFFFF, DlgItemKind::Static, {7, 9, 70, 17}, "&Source folder:", WS_VISIBLE},
         {IDC_SOURCE, DlgItemKind::Edit, {72, 7, 199, 19}, ""},
         {IDC_BROWSE_SOURCE, DlgItemKind::PushButton, {203, 6, 253, 20}, "&Browse..."},
         {0xFFFF, DlgItemKind::Static, {7, 27, 70, 35}, "&Destination:", WS_VISIBLE},
         {IDC_DESTINATION, DlgItemKind::Edit, {72, 25, 199, 37}, ""},
         {IDC_BROWSE_DESTINATION, DlgItemKind::PushButton, {203, 24, 253, 38}, "B&rowse..."},
         {0xFFFF, DlgItemKind::Static, {7, 45, 70, 53}, "File name:", WS_VISIBLE},
         {IDC_NAME_SAMPLE, DlgItemKind::Edit, {72, 43, 199, 55}, ""},
         {IDC_MODIFY_NAME, DlgItemKind::PushButton, {203, 42, 253, 56}, "&Modify..."},
         {IDC_USE_MACRO, DlgItemKind::CheckBox, {7, 62, 150, 72}, "&Use Macro"},
         {0xFFFF, DlgItemKind::Static, {13, 80, 70, 88}, "&Category:", WS_VISIBLE},
         {IDC_MACRO_CATEGORY, DlgItemKind::DropDownList, {72, 78, 199, 92}, ""},
         {0xFFFF, DlgItemKind::Static, {13, 98, 70, 106}, "M&acro:", WS_VISIBLE},
         {IDC_MACRO, DlgItemKind::DropDownList, {72, 96, 199, 110}, ""},
         {IDC_CHANGE_TYPE, DlgItemKind::CheckBox, {7, 118, 150, 128}, "Change File &Type"},
         {IDC_FILE_TYPE, DlgItemKind::DropDownList, {13, 132, 199, 146}, ""},
         {IDC_TYPE_OPTIONS, DlgItemKind::PushButton, {203, 132, 253, 146}, "&Options..."},
         {0xFFFF, DlgItemKind::GroupBox, {7, 154, 253, 272}, "Size"},
         {IDC_RESIZE, DlgItemKind::CheckBox, {13, 166, 150, 176}, "Resize Images"},
         {IDC_WIDTH_LABEL, DlgItemKind::Static, {13, 182, 70, 190}, "Width:", WS_VISIBLE},
         {IDC_WIDTH, DlgItemKind::Edit, {72, 180, 120, 192}, ""},
         {IDC_HEIGHT_LABEL, DlgItemKind::Static, {13, 198, 70, 206}, "Height:", WS_VISIBLE},
         {IDC_HEIGHT, DlgItemKind::Edit, {72, 196, 120, 208}, ""},
         {IDC_UNITS, DlgItemKind::DropDownList, {126, 188, 199, 202}, ""},
         {IDC_RESOLUTION_LABEL, DlgItemKind::Static, {13, 214, 70, 222}, "Resolution:", WS_VISIBLE},
         {IDC_RESOLUTION, DlgItemKind::Edit, {72, 212, 120, 224}, ""},
         {IDC_DPI_LABEL, DlgItemKind::Static, {126, 214, 150, 222}, "dpi", WS_VISIBLE},
         {IDC_KEEP_PROPORTIONS, DlgItemKind::CheckBox, {13, 230, 150, 240}, "Maintain aspect ratio"},
         {IDC_RESAMPLE_LABEL, DlgItemKind::Static, {13, 250, 90, 258}, "Resampling Method:", WS_VISIBLE},
         {IDC_RESAMPLE, DlgItemKind::DropDownList, {92, 248, 199, 262}, ""},
         {IDC_HELP_BUTTON, DlgItemKind::PushButton, {7, 280, 57, 294}, "&Help"},
         {IDOK, DlgItemKind::DefPushButton, {149, 280, 199, 294}, "OK"},
         {IDCANCEL, DlgItemKind::PushButton, {203, 280, 253, 294}, "Cancel"}}});
}

// Serves both directions, filling the controls on opening and reading them back on OK. The sizes
// and the resolution go straight into m_settings, while folders and check boxes go through members
// that OnOK copies over later.
void CBatchDlg::DoDataExchange(CDataExchange* pDX)
{
    CLXBaseDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SOURCE, m_source);
    DDX_Text(pDX, IDC_DESTINATION, m_destination);
    DDX_Check(pDX, IDC_USE_MACRO, m_useMacro);
    DDX_Check(pDX, IDC_CHANGE_TYPE, m_changeType);
    DDX_Check(pDX, IDC_RESIZE, m_resize);
    DDX_Check(pDX, IDC_KEEP_PROPORTIONS, m_keepProportions);
    m_widthEdit.DDX_Double(pDX, IDC_WIDTH, m_settings.width, kBatchPlainUnit, 0);
    m_heightEdit.DDX_Double(pDX, IDC_HEIGHT, m_settings.height, kBatchPlainUnit, 0);
    m_resolutionEdit.DDX_Double(pDX, IDC_RESOLUTION, m_settings.resolution, kBatchPlainUnit, 2);
}

BOOL CBatchDlg::OnInitDialog()
{
    // These members must be set before the base call, which runs the exchange that puts them into
    // the controls.
    m_source = m_settings.sourceFolder.string();
    m_destination = m_settings.destinationFolder.string();
    m_resize = m_settings.resize ? 1 : 0;
    m_keepProportions = m_settings.keepProportions ? 1 : 0;
    m_useMacro = m_settings.runMacro ? 1 : 0;
    m_changeType = m_settings.convert ? 1 : 0;
    CLXBaseDialog::OnInitDialog();
    // The folders are typed, pasted or browsed for; the name comes from Modify.
    if (auto* edit = dynamic_cast<CEdit*>(GetDlgItem(IDC_NAME_SAMPLE))) edit->setReadOnly(true);
    ShowNameSample();
    CMacroManager& macros = GetMacroManager();
    // Paired with RemoveObserver in the destructor; m_usingMacros records that the pair is open.
    macros.AddObserver(nullptr);
    m_usingMacros = true;
    if (auto* categories = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MACRO_CATEGORY))) {
        // Groups are added in index order because OnCategorySelected uses the list position
        // directly as the group number.
        for (int group = 0; group < macros.GetGroupCount(); ++group) categories->AddString(macros.GetGroup(group)->GetName());
        categories->SetCurSel(0);
    }
    // Called by hand so that the macro list is filled for the first category before the user has
    // chosen one.
    OnCategorySelected();
    FillFileTypes();
    FillUnitsAndMethods();
    // From here on the controls exist and hold their values, so the enabled states and labels can
    // be worked out from them.
    UpdateMacroControls();
    UpdateTypeControls();
    UpdateSizeControls();
    UpdateSizeLabels();
    if (auto* help = dynamic_cast<CButton*>(GetDlgItem(IDC_HELP_BUTTON)))
        connect(help, &QAbstractButton::clicked, this, [] {
            if (CWinApp* app = AfxGetApp()) app->WinHelp(kHelpTopic, kHelpContext);
        });
    return true;
}

void CBatchDlg::FillFileTypes()
{
    auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILE_TYPE));
    CLumivexFilterManager* filters = CLumivexFilterManager::GetInstance();
    if (!types) return;
    for (const auto& filter : filters->GetExportFilters()) {
        // Each export filter gets its own options entry, loaded here, so changes made for one type
        // are kept apart from the others.
        ExportOptions& options = m_typeOptions.emplace_back();
        filters->LoadExportOptions(options, filter->GetGuid());
        // The item data is the index of the entry just added: 0 for the first filter, 2 for the
        // third. Later lookups use it instead of the list position, so they do not depend on how
        // the list is ordered.
        types->SetItemData(types->AddString(filter->GetDescription()), m_typeOptions.size() - 1);
    }
    types->SetCurSel(0);
}

void CBatchDlg::FillUnitsAndMethods()
{
    if (auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNITS))) {
        // The unit number itself is the item data, which ChosenUnit reads back.
        for (const int unit : BatchSizeRules::kUnits) units->SetItemData(units->AddString(GetUnitName(unit)), std::uintptr_t(unit));
        units->SetCurSel(0);
    }
    if (auto* methods = dynamic_cast<CComboBox*>(GetDlgItem(IDC_RESAMPLE))) {
        // The names must stay in the order of kResampleMethods, because OnOK uses the list
        // position as an index into that array.
        for (const int method : BatchSizeRules::kResampleMethods) methods->AddString(BatchSizeRules::ResampleMethodName(method));
        methods->SetCurSel(BatchSizeRules::ResampleEntry(m_settings.resampleMethod));
    }
}

void CBatchDlg::UpdateTypeControls()
{
    auto* change = dynamic_cast<CButton*>(GetDlgItem(IDC_CHANGE_TYPE));
    // Reads the check box itself, since m_changeType changes only when data is exchanged and would
    // still hold the old state after a click.
    const bool on = change && change->GetCheck() == BST_CHECKED;
    for (const UINT id : {IDC_FILE_TYPE, IDC_TYPE_OPTIONS})
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(on);
}

void CBatchDlg::OnTypeOptions()
{
    const auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILE_TYPE));
    if (!types || types->GetCurSel() < 0) return;
    OndixUiGdi::ExportOptionsFormatDialog dialog(GetWidget());
    // The entry belongs to the selected type and is the same one that OnOK later copies into the
    // settings.
    dialog.SetCurrentOptions(m_typeOptions[types->GetItemData(types->GetCurSel())]);
    for (auto& page : CreateExportOptionPages()) dialog.AddPage(std::move(page));
    dialog.DoModal();
}

int CBatchDlg::ChosenUnit() const
{
    const auto* units = dynamic_cast<CComboBox*>(GetDlgItem(IDC_UNITS));
    // Without a filled list the first unit of the table is the answer, so callers get a usable
    // unit even then.
    if (!units || units->GetCount() == 0) return BatchSizeRules::kUnits.front();
    // With nothing selected the index is -1, which is raised to 0 and so reads the first entry.
    return int(units->GetItemData(std::max(units->GetCurSel(), 0)));
}

void CBatchDlg::UpdateSizeLabels()
{
    const auto* keep = dynamic_cast<CButton*>(GetDlgItem(IDC_KEEP_PROPORTIONS));
    // The label texts depend on both the proportions box and the unit, which is why a change to
    // either one leads here.
    const std::array<UINT, 2> labels = BatchSizeRules::SizeLabels(keep && keep->GetCheck() == BST_CHECKED, ChosenUnit());
    SetDlgItemText(IDC_WIDTH_LABEL, BatchDlgStrings::Text(labels[0]));
    SetDlgItemText(IDC_HEIGHT_LABEL, BatchDlgStrings::Text(labels[1]));
}

void CBatchDlg::OnUnitChosen()
{
    UpdateSizeLabels();
    const auto* keep = dynamic_cast<CButton*>(GetDlgItem(IDC_KEEP_PROPORTIONS));
    // The two sides are matched only when percent is chosen and proportions are kept; in other
    // cases the typed numbers stay as they are.
    if (ChosenUnit() != BatchSizeRules::kPercent || !keep || keep->GetCheck() != BST_CHECKED) return;
    // Taken from the controls, as m_settings does not have the typed text yet. An empty or
    // non-numeric field reads as 0.
    double width = std::strtod(GetDlgItemText(IDC_WIDTH).c_str(), nullptr);
    double height = std::strtod(GetDlgItemText(IDC_HEIGHT).c_str(), nullptr);
    BatchSizeRules::MatchPercentSides(width, height);
    // The conversion to int drops the fraction, so 62.5 is shown as 62.
    SetDlgItemText(IDC_WIDTH, std::to_string(int(width)));
    SetDlgItemText(IDC_HEIGHT, std::to_string(int(height)));
}

void CBatchDlg::BrowseInto(UINT field)
{
    const UINT title = field == IDC_SOURCE ? BatchDlgStrings::IDS_BROWSE_SOURCE : BatchDlgStrings::IDS_BROWSE_DESTINATION;
    // The field's present text is passed along to the folder browser; if no folder comes back, the
    // field keeps it.
    if (const std::optional<std::string> folder =
            OUIBrowseForFolder(GetWidget(), QString::fromStdString(BatchDlgStrings::Text(title)), GetDlgItemText(field)))
        SetDlgItemText(field, *folder);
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
    // The old group is released before m_category is overwritten, since its number is needed for
    // that.
    if (m_category >= 0) macros.EndUseGroup(m_category);
    m_category = categories->GetCurSel();
    // Cleared before the group is looked up, so a category without a group leaves an empty list
    // instead of the previous macros.
    list->ResetContent();
    const CGalleryGroup* group = m_category >= 0 ? macros.GetGroup(m_category) : nullptr;
    if (!group) return;
    // Taken into use before its items are read, and kept so until another category is chosen or
    // the dialog is destroyed; ChosenMacro relies on the same group.
    macros.BeginUseGroup(m_category);
    for (int item = 0; item < group->GetItemCount(); ++item) list->AddString(group->GetItem(item)->GetName());
    list->SetCurSel(0);
}

std::shared_ptr<const MacroSteps> CBatchDlg::ChosenMacro() const
{
    const auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_MACRO));
    const CGalleryGroup* group = m_category >= 0 ? GetMacroManager().GetGroup(m_category) : nullptr;
    // Macros were added in item order, so the list position is the item number. No group, no
    // selection or an item of another type all lead to a null result.
    const auto* macro = group && list && list->GetCurSel() >= 0 ? dynamic_cast<const CMacroItem*>(group->GetItem(list->GetCurSel())) : nullptr;
    if (!macro) return nullptr;
    // Put into an object of its own with shared ownership, because the settings that receive it
    // outlive the dialog and its use of the group.
    return std::make_shared<const MacroSteps>(MacroSteps{macro->GetName(), macro->GetCommands()});
}

void CBatchDlg::OnModifyName()
{
    CFileNameFormatDlg editor(m_settings.nameFormat, GetWidget());
    // Cancelling leaves both the format and the sample as they were.
    if (editor.DoModal() != IDOK) return;
    m_settings.nameFormat = editor.GetFormat();
    ShowNameSample();
}

void CBatchDlg::ShowNameSample() { SetDlgItemText(IDC_NAME_SAMPLE, CFileNameFormatModel(m_settings.nameFormat).GetSample()); }

void CBatchDlg::UpdateSizeControls()
{
    auto* resize = dynamic_cast<CButton*>(GetDlgItem(IDC_RESIZE));
    const bool on = resize && resize->GetCheck() == BST_CHECKED;
    // The labels are switched together with their fields, so the whole size section greys out when
    // resizing is off.
    for (const UINT id : {IDC_WIDTH, IDC_HEIGHT, IDC_RESOLUTION, IDC_UNITS, IDC_KEEP_PROPORTIONS, IDC_RESAMPLE,
                          IDC_WIDTH_LABEL, IDC_HEIGHT_LABEL, IDC_RESOLUTION_LABEL, IDC_DPI_LABEL, IDC_RESAMPLE_LABEL})
        if (CWnd* control = GetDlgItem(id)) control->GetWidget()->setEnabled(on);
}

void CBatchDlg::ShowSizeRefusal(const BatchSizeRules::Refusal& refusal)
{
    const std::string text = BatchDlgStrings::Text(refusal.message);
    // Only the number range message has places for the low and high limits; other texts are shown
    // unchanged.
    OCShowMessage(refusal.exclamation ? OCMessageKind::Warning : OCMessageKind::Information,
                  refusal.message == BatchSizeRules::kNumberRangeMessage
                      ? OCFormatString(text.c_str(), refusal.low, refusal.high).str()
                      : text);
    // A refusal that names neither width nor height puts the focus on the resolution.
    const UINT field = refusal.focus == BatchSizeRules::Field::Width    ? IDC_WIDTH
                       : refusal.focus == BatchSizeRules::Field::Height ? IDC_HEIGHT
                                                                        : IDC_RESOLUTION;
    if (CWnd* edit = GetDlgItem(field)) edit->SetFocus();
}

void CBatchDlg::OnOK()
{
    // If the exchange fails, nothing further is checked or stored and the dialog stays open.
    if (!UpdateData(true)) return;
    // There is no return here: an empty path is not a directory, so the next check sets the focus
    // and keeps the dialog open.
    if (m_source.empty()) OCShowMessage(OCMessageKind::Information, BatchDlgStrings::Text(BatchDlgStrings::IDS_NO_SOURCE));
    // A source that is not a folder would process nothing: the dialog stays open.
    std::error_code error;
    // With the error code version a path that cannot be examined does not throw; it counts as no
    // folder.
    if (!std::filesystem::is_directory(m_source, error)) {
        if (CWnd* edit = GetDlgItem(IDC_SOURCE)) edit->SetFocus();
        return;
    }
    m_settings.resize = m_resize != 0;
    // CheckSize and ToPixels see only m_settings, so the resize flag and the unit must be stored
    // before either is called.
    m_settings.units = ChosenUnit();
    if (const std::optional<BatchSizeRules::Refusal> refusal = BatchSizeRules::CheckSize(m_settings)) {
        ShowSizeRefusal(*refusal);
        return;
    }
    // Placed after the last refusal: as long as the dialog can stay open, the sizes remain in the
    // unit the user chose.
    BatchSizeRules::ToPixels(m_settings);
    m_settings.sourceFolder = m_source;
    m_settings.destinationFolder = m_destination;
    m_settings.convert = m_changeType != 0;
    // With no type selected the export options that came with the settings are kept.
    if (const auto* types = dynamic_cast<CComboBox*>(GetDlgItem(IDC_FILE_TYPE)); types && types->GetCurSel() >= 0)
        m_settings.exportOptions = m_typeOptions[types->GetItemData(types->GetCurSel())];
    if (const auto* methods = dynamic_cast<CComboBox*>(GetDlgItem(IDC_RESAMPLE)); methods && methods->GetCurSel() >= 0)
        m_settings.resampleMethod = BatchSizeRules::kResampleMethods[size_t(methods->GetCurSel())];
    m_settings.keepProportions = m_keepProportions != 0;
    m_settings.runMacro = m_useMacro != 0;
    // Stored even when the macro box is not ticked; runMacro is what tells the two cases apart.
    m_settings.macro = ChosenMacro();
    // Comes last because it saves the position, if that is wanted, and closes the dialog.
    CLXBaseDialog::OnOK();
}

// Installs the templates for this dialog and for the export options it can open, then sets the two
// hooks through which a batch asks for its settings and for a cancel.
void RegisterBatchDialog()
{
    CBatchDlg::InstallTemplates();
    OndixUiGdi::ExportOptionsFormatDialog::InstallTemplates();
    InstallExportOptionPageTemplates();
    GetBatchHooks().dialog = [](BatchSettings& settings) {
        // Over the main window, never behind it.
        CWnd* main = AfxGetMainWnd();
        CBatchDlg dialog(main ? main->GetWidget() : nullptr);
        // The dialog works on its own settings; the caller's are replaced only after OK, so Cancel
        // leaves them untouched even if OK had been refused before.
        dialog.m_settings = settings;
        if (dialog.DoModal() != IDOK) return false;
        settings = dialog.m_settings;
        return true;
    };
    // Between files the windows catch up: an Escape pressed becomes the program's Escape
    // request, other input is ignored while the batch runs.
    GetBatchHooks().escapePressed = [] {
        bool polled = false;
        // The condition returns the old value of polled while setting it: false on the first
        // check, true on the second. The wait therefore ends after one round instead of holding up
        // the batch.
        WaitLocally([&polled] { return std::exchange(polled, true); }, {}, 0);
        // Asked after the wait, so that an Escape handled during it is noticed before the next
        // file.
        return TakeEscapeRequest();
    };
}
