#pragma once
// Places on the image that panels hold as fractions of the original image's width and height
// (origins, rectangles, offsets): the image's size, the labels that show them in pixels, and
// their stored form.
#include "platform/geom2d/O2DTypes.h"
#include "platform/kernel/PropertyList.h"
#include "platform/win/Geometry.h"

#include <string>

namespace OndixCorvane {

class CvnPlugin;

// The size of the session's current original image; 0 by 0 without a session or an image.
CSize OriginalImageSize(const CvnPlugin& panel);

// A fraction of a length in whole pixels, halves rounded away from zero.
long PixelsOf(double fraction, long length);
// "x,y" of a point or an offset, in pixels.
std::string PointLabel(const O2DDblPoint& fractions, CSize size);
// "left,top -> right,bottom" in pixels.
std::string RectLabel(const O2DDblRect& fractions, CSize size);

// Stored forms: a child list under the key holding the numbers. Reading a list without the key
// leaves the value, or gives zeros when the list resets missing values; false for a child
// whose numbers cannot be read (nothing changed).
void WritePoint(IClassProperty& list, std::string_view key, const O2DDblPoint& point);
bool ReadPoint(const IClassProperty& list, std::string_view key, O2DDblPoint& point);
void WriteRect(IClassProperty& list, std::string_view key, const O2DDblRect& rect);
bool ReadRect(const IClassProperty& list, std::string_view key, O2DDblRect& rect);

} // namespace OndixCorvane
