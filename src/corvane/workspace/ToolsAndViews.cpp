/*
 * Wraps the command bar's window in a plain pane and gives the owner a way to work the bar from
 * code. The first view handed to SetView makes the bar build its buttons; until then the lookups
 * find nothing and commands are refused. Commands and zoom texts run through the bar's own
 * controls, so they take the same path as a click.
 */
#include "src/corvane/workspace/ToolsAndViews.h"

#include "src/corvane/workspace/CorvaneScrollView.h"
#include "src/corvane/workspace/Theme.h"
#include "src/corvane/workspace/ToolsAndViewsRows.h"
#include "src/corvane/workspace/ZoomCombo.h"

#include <QAbstractButton>
#include <QPainter>
#include <QToolBar>
#include <QVBoxLayout>

namespace OndixCorvane {

CToolsAndViews::CToolsAndViews(QWidget* parent)
    : QWidget(parent), m_dialog(new CToolsAndViewsDlg(this)), m_sessionCommand(m_dialog->m_sessionCommand),
      m_sessionState(m_dialog->m_sessionState)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dialog);
}

void CToolsAndViews::SetView(CCorvaneScrollView* view)
{
    m_dialog->SetView(view);
    // Built once, so the orientation must be set before the first view. A view without a session
    // builds the bar from null settings.
    if (view && !m_dialog->GetToolBar()) m_dialog->Create(view->GetCvn() ? view->GetCvn()->GetSettings() : nullptr, m_vertical);
    UpdateControls();
}

bool CToolsAndViews::OnCommand(int id)
{
    CXTPToolBar* bar = m_dialog->GetToolBar();
    if (!m_dialog->GetView() || !bar) return false;
    // The views menu's commands run through the split button that shows one of them.
    const bool shown = bar->GetControls()->FindControl(id) ||
                       (IsViewsCommand(id) && bar->GetControls()->FindControl(m_dialog->GetViewsCommand()));
    // With the split button on ID_CRVN_SPLITH, ID_CRVN_TILEV has no button of its own but still
    // passes, as the split button is found under its present command.
    return shown && bar->ExecuteCommand(id);
}

void CToolsAndViews::SetZoom(const QString& text)
{
    ZoomCombo* combo = GetZoomCombo();
    // No box also covers no bar, so the bar needs no check below. The command makes the bar's
    // window read the text back out of the box.
    if (!combo) return;
    combo->SetEditText(text.toStdString());
    m_dialog->GetToolBar()->ExecuteCommand(ID_CRVN_ZOOMCOMBO);
    UpdateControls();
}

QAbstractButton* CToolsAndViews::GetButton(int id) const
{
    CXTPToolBar* bar = m_dialog->GetToolBar();
    CXTPControl* control = bar ? bar->GetControls()->FindControl(id) : nullptr;
    if (!control) return nullptr;
    auto* toolBar = static_cast<QToolBar*>(bar->GetWidget());
    // Null for a view the split button does not show at the moment.
    return qobject_cast<QAbstractButton*>(toolBar->widgetForAction(control->GetAction()));
}

QSize CToolsAndViews::minimumSizeHint() const
{
    CXTPToolBar* bar = m_dialog->GetToolBar();
    if (!bar) return QWidget::minimumSizeHint();
    const QSize buttons = bar->GetWidget()->sizeHint();
    // The bar sets the length along its direction; the layout sets the thickness.
    return m_vertical ? QSize(QWidget::minimumSizeHint().width(), buttons.height())
                      : QSize(buttons.width(), QWidget::minimumSizeHint().height());
}

void CToolsAndViews::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const COLORREF colour = CurrentThemeColour(0);
    painter.fillRect(rect(), QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
}

} // namespace OndixCorvane
