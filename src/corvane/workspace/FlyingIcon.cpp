/*
 * Cuts a borderless window to the opaque part of a thumbnail and works out where its flight ends.
 * The bitmap gives the window its size and, through RegionFromAlpha, its mask, while a separate
 * QImage is what gets painted, so both have to hold the same picture.
 */
#include "src/corvane/workspace/FlyingIcon.h"

#include "platform/kernel/ColourOrder.h"
#include "src/corvane/engine/LibraryPictures.h"
#include "src/corvane/engine/Profile.h"

#include <QPainter>

namespace OndixCorvane {

namespace {
// Profile thumbnails are drawn in cells of this height.
constexpr int kThumbnailCell = 64;
} // namespace

QRegion RegionFromAlpha(const Kernel::CBaseBitmap& bitmap)
{
    const Kernel::PixelLayout layout = bitmap.GetLayout();
    QRegion region;
    if (!layout.IsValid() || !layout.HasAlpha()) return region;
    const int bytes = layout.BytesPerPixel();
    for (int y = 0; y < bitmap.Height(); ++y) {
        const BYTE* row = bitmap.GetRow(y);
        int x = 0;
        while (x < bitmap.Width()) {
            const auto opaque = [&](int at) { return Kernel::ReadSample(row + at * bytes, layout.alphaIndex, layout.BytesPerSample()) != 0; };
            if (!opaque(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < bitmap.Width() && opaque(x)) ++x;
            // start is inside the run and x one past it: opaque pixels 3, 4 and 5 end with x at 6
            // and give a rectangle 3 wide.
            region += QRect(start, y, x - start, 1);
        }
    }
    return region;
}

Kernel::CPtr<LockedBitmap> ProfileThumbnail(const Profile& profile)
{
    if (profile.GetBitmap()) return profile.GetBitmap();
    return profile.GetThumbnailId() > 0 ? LoadResourcePicture(UINT(profile.GetThumbnailId())) : nullptr;
}

CPoint ControlDropPoint(const CRect& stackWindow, CSize thumbnail)
{
    // A stack window with left 500 and bottom 700 and a thumbnail 48 wide give (452, 636).
    return CPoint(stackWindow.left - thumbnail.cx, stackWindow.bottom - kThumbnailCell);
}

CFlyingIcon::CFlyingIcon(const Kernel::CBaseBitmap& bitmap, const QImage& picture, CPoint topLeft)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint), m_picture(picture)
{
    setGeometry(topLeft.x, topLeft.y, bitmap.Width(), bitmap.Height());
    const QRegion shape = RegionFromAlpha(bitmap);
    // Without alpha, or with alpha 0 throughout, the region is empty and the window stays a plain
    // rectangle.
    if (!shape.isEmpty()) setMask(shape);
}

void CFlyingIcon::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, m_picture);
}

} // namespace OndixCorvane
