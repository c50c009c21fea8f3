#pragma once
// Where the navigator draws a document inside its client area, and how its points map to the
// document.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

namespace NavigatorGeometry {

// The client rectangle fitted to the canvas's aspect ratio and centred in it, at least one
// pixel wide and high.
CRect ThumbnailRect(const CRect& client, CSize canvas);
// The transform that maps the document rectangle (0, 0, w, h) onto the thumbnail rectangle.
O2DLtGeneral DocToThumbnail(const CRect& thumbnail, CSize canvas);

} // namespace NavigatorGeometry
