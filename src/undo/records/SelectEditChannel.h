#pragma once
// What the channel-selection command does to a document when undo records run it directly,
// outside any session and without undo: the channel becomes the edit target (-1 the layer
// pixels with all colour channels, -2 the mask, -3 the height map, a colour channel index
// the pixels, an alpha-channel id that stored channel) and hint 23 goes out. Nothing for a
// mask or height map the active layer lacks, or for a filter mask.
class CTavrinDoc;

void SelectEditChannel(CTavrinDoc& document, int channel, bool exclusive);
