#pragma once
// What the Calculations dialog offers: the documents that can be a source (those of the
// target's pixel size), a source document's layers (the merged image first when it has more
// than one top-level layer, then every layer but groups and adjustment layers), the channels
// of a source or the target, and the blend modes.
#include "platform/win/WinTypes.h"

#include <vector>

class CLayer;
class CTavrinDoc;

namespace CalculationsChoices {

std::vector<CTavrinDoc*> SourceDocuments(const std::vector<CTavrinDoc*>& open, const CTavrinDoc& target);

// A layer entry: null stands for the merged image.
std::vector<CLayer*> SourceLayers(CTavrinDoc& document);

struct Entry {
    UINT name;
    int data;
};
// RGB, Red, Green, Blue (0-3); a source adds Transparency (-1) for the merged image and for
// a layer with transparency.
std::vector<Entry> Channels(bool source, const CLayer* layer);
// Name (of the dialog controls' texts) and blend-mode id, in the list's order.
const std::vector<Entry>& BlendModes();

} // namespace CalculationsChoices
