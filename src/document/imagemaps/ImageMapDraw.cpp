/*
 * Paints a hotspot as a translucent tint, filling each shape in its own way. The context belongs
 * to the caller, so the fill, antialiasing, colour and opacity changed here are each put back
 * after use.
 */
#include "src/document/imagemaps/ImageMap.h"

#include "src/drawingengine/viruv/Fill.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <cmath>
#include <numbers>

namespace {
constexpr DWORD kTint = 0x00FFFF00; // cyan, red lowest
constexpr int kTintAlpha = 127;
// The ellipse is a polygon of a vertex every 10 degrees.
constexpr int kEllipseSteps = 36;

O2DArrayPoint EllipsePoints(const CRect& box)
{
    const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    const double rx = box.Width() / 2.0, ry = box.Height() / 2.0;
    O2DArrayPoint points;
    // Steps 0 and 36 are a full turn apart, so the 37 points close the outline.
    for (int step = 0; step <= kEllipseSteps; ++step) {
        const double angle = 2 * std::numbers::pi * step / kEllipseSteps;
        // Sine is subtracted because y grows downwards: in a box of 20 by 10 at the origin, step 9
        // gives (10,0), the top.
        points.push_back(CPoint(int(std::lround(cx + rx * std::cos(angle))), int(std::lround(cy - ry * std::sin(angle)))));
    }
    return points;
}
} // namespace

void CImageMap::Draw(WinPaintContext& context) const
{
    CSolidFill tint(kTint, kTintAlpha);
    IPaintFill* oldFill = context.SetFill(&tint);
    if (m_shape == Rectangle) {
        context.FillRect(m_rect);
    } else if (m_shape == Ellipse) {
        const bool oldAntialias = context.SetAntialias(true);
        context.FillPolygonPoints(EllipsePoints(m_rect));
        context.SetAntialias(oldAntialias);
    } else if (m_shape == Polygon && m_points && m_points->GetSize() > 3) {
        // The closing vertex counts too, so a triangle has four entries.
        O2DArrayPoint points;
        for (int i = 0; i < m_points->GetSize(); ++i) points.push_back((*m_points)[i]);
        context.FillPolygonPoints(points);
    } else if (m_shape == Polygon && m_points && m_points->GetSize() >= 2) {
        // The line takes its colour from the context and not from the fill, so the tint has to be
        // set here as well.
        const DWORD oldColour = context.m_colour;
        const int oldOpacity = context.m_opacity;
        context.m_colour = kTint;
        context.m_opacity = kTintAlpha;
        context.MoveTo((*m_points)[0]);
        context.LineTo((*m_points)[1]);
        context.m_colour = oldColour;
        context.m_opacity = oldOpacity;
    }
    // The tint lives on this function's stack, so the context must not keep pointing to it after
    // the return.
    context.SetFill(oldFill);
}
