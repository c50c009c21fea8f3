#pragma once
// The canvas under a whole-document transform, and the transform of document coordinates that
// goes with it when the canvas is fitted to the result.
#include "platform/geom2d/O2DTransform.h"
#include "platform/win/Geometry.h"

// The canvas rectangle under the transform, its sides rounded to whole pixels.
CRect TransformedCanvas(CSize canvas, const O2DLtBase& transform);
// The transform followed, with resizeCanvas, by the move of the transformed canvas to the
// origin: where a document point lies after CTavrinDoc::TransformDocument.
O2DLtGeneral CanvasTransform(CSize canvas, const O2DLtBase& transform, bool resizeCanvas);
