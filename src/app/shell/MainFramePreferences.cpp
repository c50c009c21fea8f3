// File > Preferences opens the Preferences dialog on the page last shown.
#include "src/app/shell/MainFrame.h"

#include "src/dialogs/preferences/PreferencesDlg.h"

void CMainFrame::OnPreferences()
{
    CPreferencesDlg dialog;
    dialog.DoModal();
}
