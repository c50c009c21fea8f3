#pragma once
// SessionPreview: the frame area of the session dialog until the workspace's frame and image
// view arrive: the current image's latest render (the original before any), fitted to the area.
#include <QWidget>

namespace OndixCorvane {

class Corvane;

class SessionPreview : public QWidget {
public:
    SessionPreview(Corvane& session, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Corvane& m_session;
};

} // namespace OndixCorvane
