/*
 * Measures, lays out and draws a profile's swatch, as a tile or as a list row. The measures are
 * taken once and shared, while the picture is looked up at each drawing: the profile's own bitmap
 * if it has one, else the fixed picture from the caller, else a framed empty box. The name and,
 * for a blocked profile, a mark are drawn after it.
 */
#include "src/corvane/workspace/ProfileSwatchCell.h"

#include "platform/ui/BitmapImage.h"
#include "platform/ui/dialog/DialogTemplate.h"
#include "platform/ui/dialog/SysColors.h"
#include "src/corvane/engine/Profile.h"
#include "src/corvane/workspace/Theme.h"

#include <QFontMetrics>
#include <QPainter>

namespace OndixCorvane {

namespace {

constexpr int kNameFont = 5;

QRect Pixels(const CRect& dialogUnits, const QFont& font)
{
    const CRect r = MapDialogRect(dialogUnits, font);
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// A layout in dialog units of its design font: cell size, picture and name rectangles.
SwatchLayout Measure(const CRect& cell, const CRect& image, const CRect& label)
{
    // The measuring font is fixed, so a theme with another name font leaves the cell sizes as they
    // are.
    const QFont font("Tahoma", 7);
    return {Pixels(cell, font).size(), Pixels(image, font), Pixels(label, font)};
}

} // namespace

// Measured at the first call and kept until the program ends. Fonts are needed for it, so the
// application object must exist by then.
const SwatchMetrics& SwatchMetrics::Get()
{
    static const SwatchMetrics metrics{
        Measure(CRect(0, 0, 67, 64), CRect(6, 0, 60, 54), CRect(3, 53, 63, 62)),
        Measure(CRect(0, 0, 122, 22), CRect(2, 3, 18, 19), CRect(20, 6, 119, 15)),
    };
    return metrics;
}

// Scales up as well as down, keeping the proportions: 200 by 100 in a box of 54 by 54 becomes 54
// by 27, 13 pixels below the top. A very flat picture, such as 1000 by 1, would round to no height
// and is held at 1 pixel. An empty picture or box gives an empty rectangle.
QRect FitThumbnail(const QSize& picture, const QRect& box)
{
    if (picture.isEmpty() || box.isEmpty()) return {};
    const QSize fitted = picture.scaled(box.size(), Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return QRect(box.left() + (box.width() - fitted.width()) / 2, box.top() + (box.height() - fitted.height()) / 2,
                 fitted.width(), fitted.height());
}

const SwatchLayout& ProfileSwatchCell::GetLayout() const
{
    return IsTile() ? SwatchMetrics::Get().tile : SwatchMetrics::Get().list;
}

std::string ProfileSwatchCell::GetToolTip() const { return m_profile->GetName(); }

// Converts again only when the profile holds a bitmap at another address; without a bitmap the
// image is null and Draw falls back.
const QImage& ProfileSwatchCell::LivePicture()
{
    const LockedBitmap* picture = m_profile->GetBitmap().get();
    if (picture != m_converted) {
        m_converted = picture;
        m_live = picture ? BitmapToImage(*picture) : QImage();
    }
    return m_live;
}

const QImage& ProfileSwatchCell::BlockedMark()
{
    static const QImage mark = [] {
        QImage art(12, 12, QImage::Format_ARGB32_Premultiplied);
        art.fill(Qt::transparent);
        QPainter painter(&art);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(QColor(200, 20, 20));
        // The half-pixel inset leaves room for the pen, so the outline just reaches the edges of
        // the art.
        painter.drawEllipse(QRectF(0.5, 0.5, 11, 11));
        painter.fillRect(QRectF(2.5, 5, 7, 2), Qt::white);
        return art;
    }();
    return mark;
}

void ProfileSwatchCell::Draw(QPainter& painter, const QRect& cell, bool pressed, const QImage& fixedPicture,
                             const QColor& text, bool blocked)
{
    m_rect = cell;
    const SwatchLayout& layout = GetLayout();
    // A pressed swatch moves its picture and name 2 pixels right and down, while the cell itself
    // stays.
    const QPoint origin = cell.topLeft() + (pressed ? QPoint(2, 2) : QPoint());
    const QRect image = layout.image.translated(origin), label = layout.label.translated(origin);
    const QImage& live = LivePicture();
    const QImage& picture = live.isNull() ? fixedPicture : live;
    if (picture.isNull()) {
        painter.fillRect(image, Qt::black);
        painter.fillRect(image.adjusted(1, 1, -1, -1), QColorFromRef(GetSysColor(COLOR_WINDOW)));
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(FitThumbnail(picture.size(), image), picture);
    }
    painter.save();
    const ThemeManager* manager = ThemeManager::GetInstance();
    // Without a manager, theme or font the painter's present font is kept.
    const QFont* font = manager && manager->GetCurrentTheme() ? manager->GetCurrentTheme()->GetFont(kNameFont) : nullptr;
    if (font) painter.setFont(*font);
    painter.setPen(text);
    // Shortened after the font is set, because the width is measured in it.
    const QString name = painter.fontMetrics().elidedText(QString::fromStdString(m_profile->GetName()), Qt::ElideRight, label.width());
    painter.drawText(label, (IsTile() ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter | Qt::TextSingleLine, name);
    painter.restore();
    // QRect's bottomRight is the last pixel inside, hence the added 1: in a picture area 54 wide
    // the 12-pixel mark covers 42 to 53.
    if (blocked) painter.drawImage(image.bottomRight() + QPoint(1, 1) - QPoint(BlockedMark().width(), BlockedMark().height()), BlockedMark());
}

} // namespace OndixCorvane
