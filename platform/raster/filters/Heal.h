#pragma once
// Healing and cloning a patch: pixels of a source rectangle are laid over a target rectangle
// of the same size. A clone copies them as they are. A heal keeps the source's texture but
// lets its colour and brightness follow the target's pixels around the patch: the difference
// between the target's surroundings and the source's pixels beside them along the patch's
// boundary is spread over the patch as a membrane (the solution of Laplace's equation, the
// seamless clone of Poisson image editing) and added to the source, so the patch meets its
// surroundings without a seam. What lies around the source rectangle plays no part.
#include "platform/kernel/BaseBitmap.h"

namespace OndixRaster {

// Both blend the patch into the target by a weight: the mask's sample (8 or 16 bits of grey,
// read from maskRect; 1 without a mask) times the source's alpha; the target's alpha stays.
// The patch covers the pixels of the rectangle the mask does not leave at 0.
//
// The heal reads the surroundings from the surroundings bitmap: surroundingsRect is the
// target rectangle's place in it, and the boundary lies just outside the patch, within the
// rectangle where the mask is 0 or in the ring around it (where that bitmap has pixels). The
// surroundings may be the target itself; they are read before anything is written.
//
// Target, surroundings and source share one format of 8 or 16 bits per sample. False, with
// nothing changed, for other formats, an empty rectangle, rectangles of different sizes or
// rectangles off their bitmaps.
bool HealRegion(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& surroundings,
                const CRect& surroundingsRect, const Kernel::CBaseBitmap& source, const CRect& sourceRect,
                const Kernel::CBaseBitmap* mask, const CRect& maskRect);

bool CloneRegion(Kernel::CBaseBitmap& target, const CRect& targetRect, const Kernel::CBaseBitmap& source,
                 const CRect& sourceRect, const Kernel::CBaseBitmap* mask, const CRect& maskRect);

} // namespace OndixRaster
