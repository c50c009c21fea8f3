/*
 * Lays out a page whose only content is its title, centred at the top; Qt's parent links free the
 * label.
 */
#include "src/app/shell/LXDockDialogBase.h"

#include <QLabel>
#include <QVBoxLayout>

CStudioTabPage::CStudioTabPage(const std::string& title, int helpTopic, bool canCollapse)
    : m_nHelpTopic(helpTopic), m_bCanCollapse(canCollapse)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QString::fromStdString(title), this), 0, Qt::AlignTop | Qt::AlignHCenter);
}
