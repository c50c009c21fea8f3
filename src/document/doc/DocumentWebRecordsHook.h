#pragma once
// The document body's web-export records (slice lines, slice cells, hotspots) are kept by the
// web-map library above the document, which installs how they are stored. Without it a body
// stores them empty and refuses a stored one that is not.
#include <functional>

class CArchive;
class CTavrinDoc;

// Both ways, for a body of the schema.
using DocumentWebRecordsHook = std::function<void(CArchive&, const CTavrinDoc&, int schema)>;
void SetDocumentWebRecordsHook(DocumentWebRecordsHook hook);
