/*
 * Fits a canvas into a client rectangle and builds the transform onto the fitted place.
 * DocToThumbnail takes the rectangle that ThumbnailRect returned, so picture and mapping agree.
 */
#include "src/view/navigator/NavigatorGeometry.h"

#include <algorithm>

namespace NavigatorGeometry {

CRect ThumbnailRect(const CRect& client, CSize canvas)
{
    CRect rect = client;
    if (canvas.cx > 0 && canvas.cy > 0) {
        // The larger of the two scales that still fits.
        const double scale = std::min(double(client.Width()) / canvas.cx, double(client.Height()) / canvas.cy);
        const LONG width = LONG(canvas.cx * scale), height = LONG(canvas.cy * scale);
        rect.left = client.left + (client.Width() - width) / 2;
        rect.top = client.top + (client.Height() - height) / 2;
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    }
    // A 10000 by 10 canvas in 100 by 100 has the scale 0.01, so its height truncates to 0 and
    // becomes 1 here.
    if (rect.Height() <= 0) rect.bottom = rect.top + 1;
    if (rect.Width() <= 0) rect.right = rect.left + 1;
    return rect;
}

O2DLtGeneral DocToThumbnail(const CRect& thumbnail, CSize canvas)
{
    if (canvas.cx <= 0 || canvas.cy <= 0) return O2DLtGeneral();
    // Each axis gets its own scale, since truncation and the one-pixel minimum can make them
    // differ.
    return O2DLtGeneral(double(thumbnail.Width()) / canvas.cx, 0, 0, double(thumbnail.Height()) / canvas.cy, thumbnail.left,
                        thumbnail.top);
}

} // namespace NavigatorGeometry
