#pragma once
// A document drawn into a rectangle of a window over a checkerboard, for the navigator and the
// document thumbnails.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

#include <QImage>

class CTavrinDoc;

// An image of the rectangle's size (client pixels) showing the document through the transform
// from document to client pixels; a null image when it cannot be made.
QImage RenderDocumentPicture(CTavrinDoc& document, const CRect& rect, const O2DLtGeneral& docToThumbnail);
