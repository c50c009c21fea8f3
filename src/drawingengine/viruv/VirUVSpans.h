#pragma once
// The drawing engine's span renderers: they write one colour, a gradient of one of several
// geometries, a four- or three-colour patch, or grey levels mapped through a colour ramp into
// the clip rectangle of a 32-bit bitmap. Stop colours are 0x00BBGGRR; a target of colour order
// other than 0 receives them with red and blue exchanged. Bitmaps of other depths are left alone.
#include "platform/kernel/BaseBitmap.h"

#include <vector>

// Gradient stops: one colour per position (percent, ascending, ending at 100).
struct VirUVStops {
    std::vector<DWORD> colours;
    std::vector<WORD> positions;
    int Count() const { return int(colours.size()); }
};

// A colour table that a sweep indexes, with the colours before its start and after its end
// (already in the target's byte order).
struct VirUVColourTable {
    std::vector<DWORD> entries;
    DWORD first = 0;
    DWORD last = 0;
};

namespace VirUVSpans {

DWORD SwapRedBlue(DWORD colour);
// The colour as the target of that order holds it.
DWORD InOrder(DWORD colour, int colourOrder);
// Positions made usable: one per colour, within 0 to 100 and never falling.
void NormaliseStops(VirUVStops& stops);
// n + 1 colours blended between the stops (each byte (a * g + b * f) >> 8); empty for no stops,
// n of 0 or when the table cannot be allocated.
std::vector<DWORD> BuildColourRamp(const VirUVStops& stops, int colourOrder, int n);
// The ramp of n + 1 entries with the first and last stop colours as end colours.
VirUVColourTable RampTable(const VirUVStops& stops, int colourOrder, int n);
// Folds a coordinate into 0 to 255, reflecting at every multiple of 255.
int MirrorCoordinate(int a);

void FillSolid(Kernel::CBaseBitmap& target, DWORD colour);
void RenderLinearGradient(Kernel::CBaseBitmap& target, CPoint start, CPoint end, const VirUVStops& stops);
void RenderRadialGradient(Kernel::CBaseBitmap& target, CPoint centre, CPoint edge, const VirUVStops& stops);
void RenderEllipseGradient(Kernel::CBaseBitmap& target, CPoint centre, CPoint axis1, CPoint axis2,
                           const VirUVStops& stops);
void RenderConicalGradient(Kernel::CBaseBitmap& target, CPoint centre, CPoint direction, const VirUVStops& stops);
void RenderSquareGradient(Kernel::CBaseBitmap& target, CPoint centre, CPoint axis1, CPoint axis2,
                          const VirUVStops& stops);
void RenderFourColour(Kernel::CBaseBitmap& target, CPoint p, CPoint q, CPoint r, const std::vector<DWORD>& colours,
                      bool mirrored);
void RenderThreeColour(Kernel::CBaseBitmap& target, CPoint p, CPoint q, CPoint r, const std::vector<DWORD>& colours,
                       bool mirrored);
void MapGreyThroughRamp(Kernel::CBaseBitmap& target, const VirUVStops& stops);

// The geometric sweeps behind the gradients, indexing a table prepared by the caller.
// Linear: table positions 0 to span - 1 between start and end.
void SweepLinear(Kernel::CBaseBitmap& target, CPoint start, CPoint end, const VirUVColourTable& table, int span);
// Radial by whole pixels of distance: index trunc(distance) inside the radius, last outside.
void SweepRadialByDistance(Kernel::CBaseBitmap& target, CPoint centre, CPoint edge, const VirUVColourTable& table);
// Through the unit map of centre and two axis points (256 entries): by the radius found in the
// squares table, by the radius's root, or by the larger of |u| and |v| (square).
enum class UnitSweep { RadiusBySquares, RadiusByRoot, Square };
void SweepUnitMapped(Kernel::CBaseBitmap& target, CPoint centre, CPoint axis1, CPoint axis2,
                     const VirUVColourTable& table, UnitSweep kind);
// Conical around centre, 256 entries over the half turn on either side of the direction.
void SweepConical(Kernel::CBaseBitmap& target, CPoint centre, CPoint direction, const VirUVColourTable& table);

} // namespace VirUVSpans
