#pragma once
// The web-export objects of a document in its property fork: the children "HSlices" and
// "VSlices" (the slice lines), "ImageSlices" (the cells) and "ImageMaps" (the hotspots).
class CTavrinDoc;
class IClassProperty;

bool WriteDocumentWebProperties(IClassProperty& fork, const CTavrinDoc& document);
// A missing line child leaves no lines of that kind; the cells and hotspots read themselves
// from their children when present. Lines and cells that do not fit each other (h + 1 rows
// of v + 1 cells) leave the document's grid as it was. False when something was not taken.
bool ReadDocumentWebProperties(const IClassProperty& fork, const CTavrinDoc& document);
