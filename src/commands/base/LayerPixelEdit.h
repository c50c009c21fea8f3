#pragma once
// The end of a command's change of a layer's pixels, inside the document's edit bracket: the
// layer shrinks to what shows, the pixel-difference record (null with undo off) takes the layer
// as it became and joins the command, and the views hear that the layer changed.
class CCmd;
class CLayer;
class CTavrinDoc;
class CUndoDiff;

void FinishLayerPixelEdit(CCmd& command, CTavrinDoc& document, CLayer& layer, CUndoDiff* record);
