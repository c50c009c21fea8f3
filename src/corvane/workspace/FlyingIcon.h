#pragma once
// The flying thumbnail of a profile chosen in a palette: a borderless window in the shape of
// the thumbnail's opaque pixels, and the point beside the filter stack where its flight ends.
#include "platform/kernel/BaseBitmap.h"
#include "platform/kernel/RefCount.h"
#include "platform/win/Geometry.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

class LockedBitmap;

namespace OndixCorvane {

class Profile;

// The shape of a picture's pixels whose alpha is not zero: one rectangle per run of such
// pixels in a row. Empty for a picture without alpha.
QRegion RegionFromAlpha(const Kernel::CBaseBitmap& bitmap);

// The thumbnail that flies for a profile, as its swatch shows it: the live preview, else the
// fixed picture; null for neither.
Kernel::CPtr<LockedBitmap> ProfileThumbnail(const Profile& profile);

// Where a thumbnail of that size lands: left of the stack's window by its width, and the
// height of a thumbnail cell above the window's bottom.
CPoint ControlDropPoint(const CRect& stackWindow, CSize thumbnail);

class CFlyingIcon : public QWidget {
public:
    // A window at the top-left point (screen coordinates) showing the picture, shaped by its
    // alpha when it has one.
    CFlyingIcon(const Kernel::CBaseBitmap& bitmap, const QImage& picture, CPoint topLeft);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_picture;
};

} // namespace OndixCorvane
