#pragma once
// The channels that painting changes: the one grey channel of a mask, height map or alpha
// channel being edited, whatever colour channels are active; else the active colour channels.
class CTavrinDoc;

unsigned PaintedChannels(const CTavrinDoc& document);
