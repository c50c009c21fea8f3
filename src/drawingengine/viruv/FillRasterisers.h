#pragma once
// Fill rasterisers: write a fill descriptor into a rectangle of a bitmap in the bitmap's own
// pixel format (blue-first RGBA of 8 or 16 bits, grey with alpha of 8 or 16 bits, CMYK with
// alpha of 8 bits); other formats are left unpainted. Gradients go through a colour ramp
// built once per call, so each pixel costs one table look-up.
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/BaseBitmap.h"

#include <vector>

class CFill;
class CGradientFill;

enum class FillFormat { None, Rgba32, Rgba64, GreyAlpha16, GreyAlpha32, CmykAlpha40, CmykAlpha80 };

// The format of a bitmap by its colour order and bits per pixel.
FillFormat GetFillFormat(const Kernel::CBaseBitmap& bitmap);
int GetFillFormatBytes(FillFormat format);
// Converts 0xAABBGGRR into one pixel of the format.
void ConvertFillColour(FillFormat format, DWORD colour, BYTE* pixel);

// count pixels of the format from the gradient's start to its end (reversed when asked, on top
// of the fill's own reverse flag); empty when the fill has no gradient.
std::vector<BYTE> BuildGradientRamp(const CGradientFill& fill, int count, bool reversed, FillFormat format);

// Fills rect of the bitmap with the fill; the transform maps the fill's points to bitmap pixels.
void RenderFill(Kernel::CBaseBitmap& bitmap, const CFill& fill, const CRect& rect, const O2DLtBase& transform);
