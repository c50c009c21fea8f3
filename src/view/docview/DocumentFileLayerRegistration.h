#pragma once
// Gives documents the program's way to add a picture file as a layer: the file read through
// the filter manager into colour with alpha, the layer added by the view's add-layers command
// as one undo step "New Layer".
void RegisterDocumentFileLayerServices();
