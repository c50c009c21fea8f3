#pragma once
// The zoom in per mille that shows one document inch as one screen inch.
int PrintSizeZoom(int screenPixelsPerInch, double documentResolution);
