#include "platform/ui/dock/DockPane.h"

#include "platform/ui/dock/DockFarm.h"

#include <QContextMenuEvent>

#include <algorithm>

namespace OUI::Dock {

Pane::Pane(int id, int, CSize minimum, CSize ideal, CSize maximum, QWidget* parent)
    : QDockWidget(parent), m_nId(id), m_minimum(minimum), m_ideal(ideal), m_maximum(maximum), m_best(ideal)
{
    setObjectName(QString::number(id));
    setFeatures(DockWidgetClosable | DockWidgetMovable | DockWidgetFloatable);
    ResetSize();
    // A pane the user moves takes the size limits of where it lands.
    auto applyLimits = [this] {
        if (m_farm) m_farm->ApplySizeLimits(*this);
    };
    connect(this, &QDockWidget::dockLocationChanged, this, applyLimits);
    connect(this, &QDockWidget::topLevelChanged, this, [this, applyLimits](bool floating) {
        // A floating pane shows its content, which a collapsed field or shed had folded away,
        // at no less than its ideal size.
        applyLimits();
        if (!floating) return;
        if (widget()) widget()->setVisible(true);
        resize(std::max(width(), int(m_ideal.cx)), std::max(height(), int(m_ideal.cy)));
    });
}

Pane::~Pane()
{
    if (m_farm) m_farm->UnregisterPane(this);
}

void Pane::ResetSize()
{
    setMinimumSize(0, 0);
    resize(m_ideal.cx, m_ideal.cy);
}

void Pane::SetSize(CSize minimum, CSize ideal, CSize maximum)
{
    m_minimum = minimum;
    m_ideal = ideal;
    m_maximum = maximum;
    m_best = ideal;
    ResetSize();
}

void Pane::resizeEvent(QResizeEvent* event)
{
    QDockWidget::resizeEvent(event);
    if (m_farm && !isFloating() && isVisible()) m_farm->KeepFieldSize(*this);
}

void Pane::contextMenuEvent(QContextMenuEvent* event)
{
    if (m_farm) m_farm->TrackPaneMenu(this, event->globalPos());
    event->accept();
}

} // namespace OUI::Dock
