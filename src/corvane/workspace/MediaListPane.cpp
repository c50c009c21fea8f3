/*
 * Holds the media list as an inset child and keeps it filling the pane on resize; SetCvn belongs
 * before Create, so that the list already has its session when it first fills its cells.
 */
#include "src/corvane/workspace/MediaListPane.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/workspace/MediaListDialog.h"
#include "src/corvane/workspace/Theme.h"

#include <QPainter>
#include <QResizeEvent>

namespace OndixCorvane {

namespace {

constexpr int kListInset = 5;

} // namespace

MediaListPane::MediaListPane(QWidget* parent) : QWidget(parent), m_list(std::make_unique<MediaListDialog>(this)) {}

MediaListPane::~MediaListPane() = default;

void MediaListPane::SetCvn(Corvane& session) { m_list->SetCvn(session); }

bool MediaListPane::Create()
{
    if (!m_list->Create(this)) return false;
    // Qt holds setGeometry to a widget's size limits, so they are opened up for resizeEvent to fit
    // the list to the pane.
    m_list->setMinimumSize(0, 0);
    m_list->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return true;
}

void MediaListPane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (width() > 2 * kListInset && height() > 2 * kListInset) m_list->setGeometry(kListInset, kListInset, width() - 2 * kListInset, height() - 2 * kListInset);
}

void MediaListPane::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColorFromRef(CurrentThemeColour(kThemeBackground)));
}

} // namespace OndixCorvane
