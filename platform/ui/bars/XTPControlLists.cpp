/*
 * Supplies the menu list placeholders with the application's recent file list and with numbered
 * window captions.
 */
#include "platform/ui/bars/XTPControlLists.h"

#include "platform/ui/WinApp.h"

IMPLEMENT_DYNCREATE(CXTPControlRecentFileList, CXTPControlButton)
IMPLEMENT_DYNCREATE(CXTPControlWindowList, CXTPControlButton)

CRecentFileList* CXTPControlRecentFileList::GetRecentFileList()
{
    // Null without an application object; the list stays the application's property.
    CWinApp* app = AfxGetApp();
    return app ? app->m_pRecentFileList.get() : nullptr;
}

std::string CXTPControlWindowList::ConstructCaption(const std::string& name, int position)
{
    std::string number = std::to_string(position);
    return (position < 10 ? "&" + number : number) + " " + name;
}
