#pragma once
// The row thumbnails of the Layers, Channels and Paths trees. Each is the document's canvas
// fitted into a square of side (row height - 8), keeping its aspect, each side at least 1.
#include "platform/win/Geometry.h"

#include <QImage>

class CLayer;
class CPath;
class CFrame;
class CRegion;
class CTavrinDoc;

// The fitted size of the canvas in the square of the side.
CSize ThumbnailSizeFor(const CTavrinDoc& document, int side);
// The layer rendered through the canvas-to-thumbnail scale over a chequerboard of 4-pixel
// squares in white and RGB (204, 204, 204).
QImage LayerThumbnail(CTavrinDoc& document, CLayer& layer, CSize size);
// The visible layers, as LayerThumbnail draws one.
QImage DocumentThumbnail(CTavrinDoc& document, CSize size);
// The document as the animation frame shows it, as DocumentThumbnail draws it.
QImage FrameThumbnail(CTavrinDoc& document, CFrame* frame, CSize size);
// One colour channel (0 red, 1 green, 2 blue) of a picture: in its own colour (the other two
// cleared) or in grey (copied into the other two).
QImage ColourChannelThumbnail(const QImage& picture, int channel, bool inColour);
// The region in grey: its outside value everywhere, its own mask where it has one.
QImage RegionThumbnail(const CTavrinDoc& document, const CRegion* region, CSize size);
// The path's outline drawn through the canvas-to-thumbnail scale on white.
QImage PathThumbnail(const CTavrinDoc& document, const CPath* path, CSize size);
// An 8-bit RGB layer's pixels as an opaque picture.
QImage QImageFromRGBLayer(const CLayer& layer);
