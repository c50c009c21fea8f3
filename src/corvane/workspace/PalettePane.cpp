/*
 * Holds one clan's palette dialog as a child and keeps it inset within the pane as the pane
 * changes size.
 */
#include "src/corvane/workspace/PalettePane.h"

#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/ClanIds.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/workspace/Theme.h"

#include <QPainter>
#include <QResizeEvent>

namespace OndixCorvane {

namespace {

constexpr int kInset = 5;

} // namespace

CvnPalettePane::CvnPalettePane(const ProfileClan& clan, QWidget* parent)
    : QWidget(parent), m_palette(std::make_unique<CvnPaletteDialog>(clan, this)), m_title(clan.GetName()),
      m_favourites(clan.GetGuid() == kFavouritesClan)
{
}

CvnPalettePane::~CvnPalettePane() = default;

bool CvnPalettePane::Create()
{
    if (!m_palette->Create(this)) return false;
    // Read before resizeEvent stretches the palette, since GetFixedSize is based on this first
    // size.
    m_createdSize = m_palette->size();
    // With the size limits lifted, setGeometry can give the palette whatever size the pane leaves
    // it.
    m_palette->setMinimumSize(0, 0);
    m_palette->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return true;
}

// A pane of 200 by 100 puts the palette at (5, 5) with 190 by 90.
void CvnPalettePane::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // A pane squeezed to nothing leaves its palette where it was.
    if (event->size().width() > 0 && event->size().height() > 0)
        m_palette->setGeometry(kInset, kInset, width() - 2 * kInset, height() - 2 * kInset);
}

void CvnPalettePane::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), QColorFromRef(CurrentThemeColour(kThemeBackground)));
}

} // namespace OndixCorvane
