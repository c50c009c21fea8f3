#pragma once
// What a paint context borrows from the drawing engine and the selection, seen from the
// context: a fill it renders, a brush it forwards strokes to, and a selection that limits
// polygon fills. The engine's classes (CFill, VirUVBrush) and CRegion implement them.
#include "platform/geom2d/O2DTransform.h"
#include "platform/kernel/BaseBitmap.h"

class WinPaintContext;
class LockedBitmap;

class IPaintFill {
public:
    virtual ~IPaintFill() = default;
    // Writes the fill's colour and alpha into rect of the bitmap, in the bitmap's own format;
    // transform maps the fill's points to bitmap pixels. Never blends.
    virtual void RenderFill(Kernel::CBaseBitmap& bitmap, const CRect& rect, const O2DLtBase& transform) const = 0;
};

class IPaintBrush {
public:
    virtual ~IPaintBrush() = default;
    virtual void BeginStroke(WinPaintContext* context, CPoint point) = 0;
    virtual CPoint StrokeTo(WinPaintContext* context, CPoint point) = 0;
    virtual void Dab(WinPaintContext* context, CPoint point) = 0;
};

class IPaintSelection {
public:
    virtual ~IPaintSelection() = default;
    virtual bool IsEmpty() const = 0;
    // Document rectangle of the mask; the mask's pixel (0, 0) lies at its top-left.
    virtual CRect GetBounds() const = 0;
    virtual LockedBitmap* GetBitmap() const = 0;
};
