#pragma once
// What the Layers tree's rows run besides plain commands: choosing a layer, which is no
// history step and so runs in a session without an undo transaction.
class CLayer;
class CTavrinDoc;

// Selects the layer with the mode of CSelectLayerCmd (0 alone, 1 add, 2 remove, 3 extend).
void SelectLayerFromRow(CTavrinDoc& document, CLayer* layer, int mode);
