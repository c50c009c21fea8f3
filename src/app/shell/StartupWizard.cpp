/*
 * Runs the start-up dialog, which collects one choice, passes it to a callback or command and
 * usually closes. A new image leaves its parameters in m_newDocParams and ends with IDOK; opening
 * files, acquiring, merging and closing end with IDCANCEL, so the caller tells the cases apart by
 * the result. Callbacks are tested before use, so an unset one skips its action. Profiles and
 * recent files are loaded in OnInitDialog, and the handlers later rely on that data matching the
 * rows on show.
 */
#include "src/app/shell/StartupWizard.h"

#include "platform/common/OCAppRegistry.h"
#include "platform/common/OCAppUserFile.h"
#include "platform/common/OCMessage.h"
#include "platform/common/OCRegistry.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/app/shell/OpenRecentListCtrl.h"
#include "src/app/shell/StartupWizardStrings.h"
#include "src/commands/file/commands/FileOpenCmd.h"
#include "src/commands/file/target/FileCt.h"
#include "src/scripting/automation/bus/ServedWhileOpen.h"
#include "src/dialogs/newimage/NewImageRun.h"
#include "src/settings/PreferenceSettings.h"
#include "src/settings/Preferences.h"
#include "src/settings/RegistryKeys.h"

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <fstream>

namespace {

// A panel's worth of text: a larger file is cut rather than read whole.
constexpr std::streamsize kWizardTutorialMaxBytes = 64 * 1024;

// The tutorial panel shows the text of the file the machine settings name, when there is one.
std::string ReadTutorialText()
{
    // No registry, no value and no readable file all end in an empty text, which leaves the panel
    // blank.
    OCAppRegistry* registries = OCAppRegistry::Instance();
    OCRegistry* machine = registries ? registries->GetRegistry(OCAppRegistry::kMachine) : nullptr;
    const std::string file = machine ? machine->GetString(kSectionMisc.Text(), kValueTutorama.Text()) : std::string();
    if (file.empty()) return {};
    std::ifstream stream(file, std::ios::binary);
    std::string text(size_t(kWizardTutorialMaxBytes), '\0');
    stream.read(text.data(), kWizardTutorialMaxBytes);
    // A file shorter than the buffer makes the read fail at its end, but gcount still tells how
    // much arrived: a 10-byte file cuts the 65,536-byte text to 10, and a file that did not open
    // cuts it to 0.
    text.resize(size_t(std::max<std::streamsize>(stream.gcount(), 0)));
    return text;
}

std::filesystem::path WizardProfilesFolder()
{
    std::filesystem::path folder;
    if (OCAppUserFile* files = OCAppUserFile::Instance())
        files->GetUserRegFolder(kSectionDirectories.Text(), kValueWorkspaceProfilesDir.Text(), folder, false, true);
    return folder;
}

std::filesystem::path WizardDockState()
{
    OCAppRegistry* registries = OCAppRegistry::Instance();
    OCRegistry* user = registries ? registries->GetRegistry(OCAppRegistry::kUser) : nullptr;
    return user ? std::filesystem::path(user->GetString(kSectionSettings.Text(), kValueDockState.Text())) : std::filesystem::path();
}

} // namespace

BEGIN_MESSAGE_MAP(CStartupWizard, CDialog)
    ON_CONTROL(BN_CLICKED, CStartupWizard::IDC_NEW_IMAGE, &CStartupWizard::OnNewImage)
    ON_CONTROL(BN_CLICKED, CStartupWizard::IDC_NEW_ANIMATION, &CStartupWizard::OnNewAnimation)
    ON_CONTROL(BN_CLICKED, CStartupWizard::IDC_ACQUIRE, &CStartupWizard::OnAcquire)
    ON_CONTROL(BN_CLICKED, CStartupWizard::IDC_HDR, &CStartupWizard::OnHdrMerge)
    ON_CONTROL(BN_CLICKED, CStartupWizard::IDC_ORGANIZER, &CStartupWizard::LaunchOrganizer)
    ON_CONTROL(CBN_SELCHANGE, CStartupWizard::IDC_PROFILE, &CStartupWizard::OnProfileSelected)
END_MESSAGE_MAP()

CStartupWizard::CStartupWizard(QWidget* parent) : CDialog(IDD, parent)
{
    // Held as an int because the check box exchange works on 0 and 1.
    m_useNextTime = GetPreferences().GetShowStartupWizard() ? 1 : 0;
    // The wizard works on no document, so automation calls are served while it is open.
    setProperty(kServedWhileOpen, true);
}

void CStartupWizard::InstallTemplates()
{
    using namespace StartupWizardStrings;
    // Rectangles are left, top, right and bottom, so {20, 24, 110, 38} is 90 wide and 14 high. The
    // recent-files entry is only a placeholder that marks where OnInitDialog puts the real list.
    InstallDialogTemplate(IDD, {"Lumivex", {332, 166},
        {{IDC_NEW_IMAGE, DlgItemKind::PushButton, {20, 24, 110, 38}, Text(IDS_NEW_IMAGE)},
         {IDC_NEW_ANIMATION, DlgItemKind::PushButton, {20, 40, 110, 54}, Text(IDS_NEW_ANIMATION)},
         {IDC_ACQUIRE, DlgItemKind::PushButton, {20, 56, 110, 70}, "Acquire"},
         {IDC_HDR, DlgItemKind::PushButton, {20, 72, 110, 86}, Text(IDS_HDR_MERGE)},
         {IDC_ORGANIZER, DlgItemKind::PushButton, {20, 92, 110, 106}, Text(IDS_OPEN_ORGANIZER)},
         {IDC_RECENT, DlgItemKind::Placeholder, {116, 22, 214, 146}, ""},
         {IDC_TUTORIAL, DlgItemKind::Static, {220, 22, 325, 146}, "", WS_VISIBLE},
         {IDC_USE_NEXT_TIME, DlgItemKind::CheckBox, {7, 150, 150, 160}, "&Use the Startup Wizard next time"},
         {IDC_PROFILE, DlgItemKind::DropDownList, {240, 150, 325, 162}, ""},
         {IDCANCEL, DlgItemKind::PushButton, {290, 5, 325, 17}, "Close"}}});
}

void CStartupWizard::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Works in both directions: it fills the box when the dialog opens and reads it back on
    // UpdateData(true).
    DDX_Check(pDX, IDC_USE_NEXT_TIME, m_useNextTime);
}

BOOL CStartupWizard::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetDlgItemText(IDC_TUTORIAL, ReadTutorialText());
    if (CWnd* place = GetDlgItem(IDC_RECENT)) {
        QWidget* frame = place->GetWidget();
        m_recent = new COpenRecentListCtrl(this);
        // The list takes over the placeholder's rectangle, so moving the placeholder in the
        // template moves the list.
        m_recent->setGeometry(frame->geometry());
        m_recent->show();
        m_recent->Refresh();
        // Passing the wizard as context ends the connection when the wizard is destroyed, so the
        // captured pointer is not used after that.
        QObject::connect(m_recent, &QListWidget::itemActivated, this,
                         [this](QListWidgetItem* item) { OnRecentActivated(m_recent->row(item)); });
    }
    m_profiles = ListWizardProfiles(WizardProfilesFolder(), WizardDockState());
    if (auto* profiles = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PROFILE))) {
        // Strings go in with the order of m_profiles, because OnProfileSelected uses the combo's
        // index directly as an index into that vector; sorting the box would apply the wrong
        // profile.
        for (const WizardProfile& profile : m_profiles) profiles->AddString(profile.text);
        profiles->SetCurSel(0);
    }
    return true;
}

int CStartupWizard::RunModalLoop()
{
    // The wizard blocks no window: the main window, disabled meanwhile, still answers its close
    // button, which ends the wizard and then the program.
    setWindowModality(Qt::WindowModal);
    CWnd* mainWindow = AfxGetMainWnd();
    // The pointer clears itself if the main window is destroyed while the loop runs, and enabling
    // it again is then skipped.
    QPointer<QWidget> main = mainWindow ? mainWindow->GetWidget() : nullptr;
    if (main) main->setEnabled(false);
    const int result = CDialog::RunModalLoop();
    if (main) main->setEnabled(true);
    return result;
}

void CStartupWizard::StoreUseNextTime()
{
    // Reads the check box into the member first; without it the value from the last exchange would
    // be stored.
    UpdateData(true);
    GetPreferences().SetShowStartupWizard(m_useNextTime != 0);
}

void CStartupWizard::NewImage(int animation)
{
    // Filled as a local, so a cancelled New Image dialog leaves m_newDocParams as it was.
    CDocParams params;
    if (!RunNewImageFromPreferences(params, animation, this)) return; // the wizard stays open
    m_newDocParams = params;
    // The check box is read while the dialog is still open, before EndDialog.
    StoreUseNextTime();
    EndDialog(IDOK);
}

void CStartupWizard::OnCancel()
{
    StoreUseNextTime();
    EndDialog(IDCANCEL);
}

// A chosen source closes the wizard; the acquisition follows once it has gone.
void CStartupWizard::OnAcquire()
{
    if (!selectSource || !selectSource()) return;
    if (acquire) acquire();
    EndDialog(IDCANCEL);
}

void CStartupWizard::OnHdrMerge()
{
    if (hdrMerge) hdrMerge();
    EndDialog(IDCANCEL);
}

void CStartupWizard::LaunchOrganizer() { CFileCt::LaunchOrganizer(); }

void CStartupWizard::OnRecentActivated(int row)
{
    if (!m_recent || row < 0) return;
    // A row without a file entry stands for opening other files, so it leads to the file chooser.
    if (const OndixUiGdi::FileInfo* entry = m_recent->EntryOfRow(row))
        OnOpenRecentFile(entry->path);
    else
        OnOpenOtherFiles();
}

// Opens each chosen file in order, remembers the folder of the first and closes.
void CStartupWizard::OnOpenOtherFiles()
{
    // An unset chooser counts as nothing chosen, and the wizard then stays open.
    const std::vector<std::filesystem::path> files = chooseFiles ? chooseFiles() : std::vector<std::filesystem::path>{};
    if (files.empty()) return;
    // Override cursors are stacked, so this call needs exactly one matching restore after the
    // files are opened.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    OpenEachFile(files, [this](const std::filesystem::path& file) {
        if (openFile) openFile(file);
    });
    QApplication::restoreOverrideCursor();
    // For /a/b/1.png and /a/c/2.png the stored folder is /a/b, whether or not the files opened.
    WriteSetting(OCAppRegistry::UserRegistry(), kOpenDir, files.front().parent_path().string());
    PostMessage(WM_COMMAND, IDCANCEL, 0);
}

// A file that does not open, and a sample, leave the recent-file history.
void CStartupWizard::OnOpenRecentFile(const std::filesystem::path& file)
{
    if (file.empty()) return;
    const bool sample = COpenRecentListCtrl::IsStartupSample(file);
    const bool opened = openFile && openFile(file);
    if ((!opened || sample) && forgetRecent) forgetRecent(file);
    // Posted rather than called, so the list's activation handler, which led here, returns before
    // the dialog closes.
    PostMessage(WM_COMMAND, IDCANCEL, 0);
}

void CStartupWizard::OnProfileSelected()
{
    auto* profiles = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PROFILE));
    const int index = profiles ? profiles->GetCurSel() : -1;
    // An index of -1 means that there is no box or no selection; the upper bound guards the vector
    // access below.
    if (index < 0 || index >= int(m_profiles.size()) || !applyProfile) return;
    applyProfile(m_profiles[size_t(index)].path);
}
