#pragma once
// The web hotspots and the slice grid of each document, found by the document's id: made
// empty (one cell, no lines) on first use and dropped when the document closes.
#include "platform/win/Geometry.h"

class CImageMapList;
class O2DLtBase;
class CSliceGrid;
class CTavrinDoc;

CImageMapList& GetImageMaps(const CTavrinDoc& document);
CSliceGrid& GetSliceGrid(const CTavrinDoc& document);
// Maps every hotspot and slice line through a whole-image transform (document coordinates
// before to after); slice lines that cannot follow it, under a free rotation, scale by the
// canvas's change of size instead. OffsetWebMaps moves them all (a change of the canvas origin).
void TransformWebMaps(const CTavrinDoc& document, const O2DLtBase& transform, double horizontalScale,
                      double verticalScale);
void OffsetWebMaps(const CTavrinDoc& document, CPoint offset);
// Deletes what the document had; the next use starts empty again.
void ForgetWebMaps(const CTavrinDoc& document);
