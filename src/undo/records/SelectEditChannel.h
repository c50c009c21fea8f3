#pragma once
// What the channel-selection command does to a document when undo records run it directly,
// outside any session and without undo: the channel becomes the edit target (-1 the layer
// pixels with all colour channels, -2 the mask, -3 the height map, -4 the mask of the current
// filter group, a colour channel index the pixels, an alpha-channel id that stored channel)
// and hint 23 goes out. Nothing for a plane the active layer lacks.
class CTavrinDoc;

// Whether the active layer has the plane: a mask (-2), a height map (-3) or, for a filter
// layer, a mask on the document's current filter group (-4). Other channels always pass.
bool CanSelectEditChannel(const CTavrinDoc& document, int channel);
void SelectEditChannel(CTavrinDoc& document, int channel, bool exclusive);
