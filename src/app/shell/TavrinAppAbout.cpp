// Help > About shows the About box.
#include "src/app/shell/TavrinApp.h"

#include "src/dialogs/about/AboutDlg.h"

void CTavrinApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
