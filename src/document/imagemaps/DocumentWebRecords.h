#pragma once
// The web-export records of a document body: the horizontal and vertical slice lines, the
// slice cells (from body schema 12) and the hotspots (from 13), read into and written from
// the document's slice grid and hotspot list.
class CArchive;
class CTavrinDoc;

void SerializeDocumentWebRecords(CArchive& ar, const CTavrinDoc& document, int schema);
// Makes document bodies store their web-export records through the above.
void RegisterDocumentWebRecords();
