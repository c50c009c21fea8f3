#pragma once
// The web hotspots and the slice grid of each document, found by the document's id: made
// empty (one cell, no lines) on first use and dropped when the document closes.
#include "platform/win/Geometry.h"

class CImageMapList;
class CSliceGrid;
class CTavrinDoc;

CImageMapList& GetImageMaps(const CTavrinDoc& document);
CSliceGrid& GetSliceGrid(const CTavrinDoc& document);
// Scales every hotspot and slice line by the factors (a whole-image transform's change of the
// canvas size), or moves them all by the offset (a change of the canvas origin).
void ScaleWebMaps(const CTavrinDoc& document, double horizontal, double vertical);
void OffsetWebMaps(const CTavrinDoc& document, CPoint offset);
// Deletes what the document had; the next use starts empty again.
void ForgetWebMaps(const CTavrinDoc& document);
