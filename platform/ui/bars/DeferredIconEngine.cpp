#include "platform/ui/bars/DeferredIconEngine.h"

DeferredIconEngine::DeferredIconEngine(MakeIcon make) : m_source(std::make_shared<Source>(Source{std::move(make), {}})) {}

const QIcon& DeferredIconEngine::Icon()
{
    if (!m_source->icon) m_source->icon = m_source->make();
    return *m_source->icon;
}

// Every answer comes from the made icon at a device pixel ratio of 1: the QIcon that holds this
// engine has already scaled the request to device pixels.
void DeferredIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

// The size of the picture the icon gives for the request, which is what its own engine answers.
QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Icon().isNull() ? QSize() : pixmap(size, mode, state).size();
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Icon().pixmap(size, 1.0, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Icon().availableSizes(mode, state);
}

bool DeferredIconEngine::isNull() { return Icon().isNull(); }

QIconEngine* DeferredIconEngine::clone() const { return new DeferredIconEngine(m_source); }
