/*
 * Computes where a transform puts the canvas, and optionally extends that transform so the result
 * starts at the origin.
 */
#include "src/document/doc/CanvasTransform.h"

#include "src/util/Helpers.h"

#include <algorithm>

CRect TransformedCanvas(CSize canvas, const O2DLtBase& transform)
{
    O2DDblRect mapped(CRect(CPoint(0, 0), canvas));
    transform.ApplyTo(mapped);
    // Rounded, not rounded outwards: a quarter turn must not gain a pixel from rounding noise.
    return CRect(RoundToInt(std::min(mapped.left, mapped.right)), RoundToInt(std::min(mapped.top, mapped.bottom)),
                 RoundToInt(std::max(mapped.left, mapped.right)), RoundToInt(std::max(mapped.top, mapped.bottom)));
}

O2DLtGeneral CanvasTransform(CSize canvas, const O2DLtBase& transform, bool resizeCanvas)
{
    O2DLtGeneral applied = transform;
    if (resizeCanvas) {
        // A quarter turn that maps a 100 by 50 canvas to x from -50 to 0 is followed by a move of
        // 50 to the right.
        const CRect mapped = TransformedCanvas(canvas, transform);
        applied += O2DLtTranslate(-mapped.left, -mapped.top);
    }
    return applied;
}
