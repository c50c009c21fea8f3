/*
 * Paints a straight line as a filled four-cornered band. Do checks that the edit target can be
 * painted, takes the current foreground colour, has BuildLinePolygon work out the corners in
 * document units and fills them through PaintIntoEditTarget, scaled down to pixels. The parameters
 * are stored through a versioned schema, and Serialize converts points from the older unit when it
 * loads them. The end points are in 1/32 pixel, but the width is in whole pixels.
 */
#include "src/commands/edit/paint/DrawLineCmd.h"

#include "platform/geom2d/O2DTransform.h"
#include "platform/schema/OCFF.h"
#include "src/commands/edit/paint/EditTargetPainter.h"
#include "src/commands/edit/strings/EditCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/layer/Layer.h"
#include "src/drawingengine/viruv/Fill.h"
#include "src/settings/Preferences.h"
#include "src/util/paintcontext/WinPaintContext.h"

#include <cmath>

IMPLEMENT_SERIAL(CDrawLineCmd, CCmd, VERSIONABLE_SCHEMA | 11)

CDrawLineCmd::CDrawLineCmd() { ResetParams(); }

CDrawLineCmd::CDrawLineCmd(CPoint start, CPoint end, int width, bool antialiased, int opacity, DWORD blendMode)
    : m_startX(start.x), m_startY(start.y), m_endX(end.x), m_endY(end.y), m_width(width), m_antialiased(antialiased),
      m_opacity(opacity), m_blendMode(blendMode)
{
}

const CParamSchema<CDrawLineCmd>& CDrawLineCmd::Schema()
{
    static const CParamSchema<CDrawLineCmd> schema(11, {
        ParamField<&CDrawLineCmd::m_startX, int>("StartX", 0),
        ParamField<&CDrawLineCmd::m_startY, int>("StartY", 0),
        ParamField<&CDrawLineCmd::m_endX, int>("EndX", 0),
        ParamField<&CDrawLineCmd::m_endY, int>("EndY", 0),
        ParamField<&CDrawLineCmd::m_width>("Width", 0),
        ParamField<&CDrawLineCmd::m_antialiased>("AntiAliased", false),
        ParamField<&CDrawLineCmd::m_opacity>("Opacity", 0),
        ParamField<&CDrawLineCmd::m_blendMode>("BlendMode", DWORD(0)),
    });
    return schema;
}

// The order is the file format: schema number, base class data, then the fields read according to
// the stored number. Changing it would make existing data unreadable.
void CDrawLineCmd::Serialize(CArchive& ar)
{
    const int stored = Schema().SerializeSchema(ar);
    CCmd::Serialize(ar);
    Schema().SerializeFields(ar, *this, stored);
    // Applies on loading schema 10 only. A stored 160, ten pixels at 16 units each, becomes 320,
    // ten pixels at 32 units. Width is in pixels and stays as it is.
    if (ar.IsLoading() && stored == 10)
        for (LONG* value : {&m_startX, &m_startY, &m_endX, &m_endY}) *value *= 2;
}

std::string CDrawLineCmd::GetDescription(int) const { return EditCommandStrings::Text(EditCommandStrings::IDS_LINE); }

O2DArrayPoint CDrawLineCmd::BuildLinePolygon(CPoint start, CPoint end, int width)
{
    // A width of 1 gives 31 units, a width of 2 gives 63.
    const int w = width * kUnitsPerPixel - 1;
    const int dx = start.x - end.x, dy = start.y - end.y;
    const double length = std::hypot(double(dx), double(dy));
    // Must come before the divisions below, which would otherwise divide by zero.
    if (length == 0) {
        // No direction to run across: a square of the line's width around the point.
        const int low = w / 2, high = w - w / 2;
        return {CPoint(start.x - low, start.y - low), CPoint(start.x + high, start.y - low),
                CPoint(start.x + high, start.y + high), CPoint(start.x - low, start.y + high)};
    }
    // The whole offset across the band, split in two so that the band is w units wide.
    const int fullX = int(w * dy / length), fullY = int(dx * w / length);
    const int ox = fullX / 2, oy = fullY / 2;
    // The second part is the remainder, not another half. Here oy is -15 and oy2 is -16, so the
    // edges lie at y = 15 and y = -16, 31 units apart; two truncated halves would give only 30.
    const int ox2 = fullX - ox, oy2 = fullY - oy;
    // The corners go round the band, start, end, end, start, so the outline does not cross itself.
    return {CPoint(start.x + ox, start.y - oy), CPoint(end.x + ox, end.y - oy), CPoint(end.x - ox2, end.y + oy2),
            CPoint(start.x - ox2, start.y + oy2)};
}

int CDrawLineCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const int target = document ? document->GetEditTarget() : EditTarget::LayerPixels;
    // The raster test applies to layer pixels only: with another edit target, such as a mask, a
    // line can be drawn while a non-raster layer is active.
    if (!layer || (target == EditTarget::LayerPixels && !layer->IsRasterLayer())) return CmdResult::NothingDone;

    // Turns percent into 0 to 255 by integer division: 100 gives 255 and 50 gives 127.
    CSolidFill fill(GetPreferences().GetForeColour(target), m_opacity * 255 / 100);
    const O2DArrayPoint polygon = BuildLinePolygon(CPoint(m_startX, m_startY), CPoint(m_endX, m_endY), m_width);
    const CRegion* selection = document->GetSelectionRegion();
    const bool painted = PaintIntoEditTarget(
        *this, *document, fill, selection, {int(m_blendMode), 100, layer->IsTransparencyLocked(), m_antialiased},
        [&polygon](WinPaintContext& context) {
            // The polygon is in document units, so the scale of 1/32 brings x = 320 to pixel 10.
            // It is popped after the fill, so the context gets its former transform back.
            context.PushTransform(O2DLtScale(1.0 / kUnitsPerPixel));
            context.FillPolygonPoints(polygon);
            context.PopTransform();
        });
    return painted ? CmdResult::Done : CmdResult::NothingDone;
}
