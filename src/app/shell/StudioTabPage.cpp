#include "src/app/shell/StudioTabPage.h"

#include <QLabel>
#include <QVBoxLayout>

// Built without a dialog template: the page lays out its own title.
CStudioTabPage::CStudioTabPage(const std::string& title, int paneNumber, bool canCollapse)
    : LXDockDialogBase(0), m_nPaneNumber(paneNumber), m_bCanCollapse(canCollapse)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(title), this), 0, Qt::AlignTop | Qt::AlignHCenter);
}

bool CStudioTabPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    m_commands.push_back(LOWORD(DWORD(wParam)));
    return LXDockDialogBase::OnCommand(wParam, lParam);
}
