#include "src/app/shell/LXDockPane.h"

#include "src/app/shell/ContextHelp.h"

#include <QVBoxLayout>

namespace {
constexpr int kDialogMargin = 5;
}

LXDockPane::LXDockPane(int id, int reserved, CSize minimum, CSize ideal, CSize maximum, const std::string& title,
                       int templateId)
    : OUI::Dock::Pane(id, reserved, minimum, ideal, maximum), m_nTemplateId(templateId), m_title(title)
{
    setWindowTitle(QString::fromStdString(title));
    // Context help finds a studio pane by its id.
    setProperty(ContextHelp::kPaneIdProperty, id);
}

void LXDockPane::SetDialog(LXDockDialogBase* dialog)
{
    m_dialog = dialog;
    auto* holder = new QWidget(this);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(kDialogMargin, kDialogMargin, kDialogMargin, kDialogMargin);
    layout->addWidget(dialog);
    setWidget(holder);
    dialog->show();
}

void LXDockPane::OnThemeChanged()
{
    if (m_dialog) m_dialog->UpdateThemeColours();
}

void LXDockPane::QueryBestSize()
{
    CSize size = GetBestSize();
    if (m_dialog) m_dialog->GetPreferredSize(size);
    SetBestSize(size);
}
