#pragma once
// The web hotspots and the slice grid of each document, found by the document's id: made
// empty (one cell, no lines) on first use and dropped when the document closes.
class CImageMapList;
class CSliceGrid;
class CTavrinDoc;

CImageMapList& GetImageMaps(const CTavrinDoc& document);
CSliceGrid& GetSliceGrid(const CTavrinDoc& document);
// Deletes what the document had; the next use starts empty again.
void ForgetWebMaps(const CTavrinDoc& document);
