/*
 * Straightens by running other commands: a nested CRotateCmd and, when cropping the whole image, a
 * nested CCropCmd, both inside one BeginEdit and EndEdit pair. CropToFit works out the crop by
 * turning the canvas's corners and finding where the turned edges cross the canvas's diagonals.
 */
#include "src/commands/image/transform/StraightenCmd.h"

#include "platform/geom2d/O2DTransform.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/image/canvas/CropCmd.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/commands/image/transform/RotateCmd.h"
#include "src/document/doc/TavrinDoc.h"

#include <algorithm>
#include <array>
#include <optional>

IMPLEMENT_SERIAL(CStraightenCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

constexpr double kStraightenTolerance = 1e-5;
constexpr int kInchUnit = 1;

// Where the segments a0-a1 and b0-b1 meet, their ends widened by the tolerance.
std::optional<O2DDblPoint> SegmentsMeet(O2DDblPoint a0, O2DDblPoint a1, O2DDblPoint b0, O2DDblPoint b1)
{
    const double rx = a1.x - a0.x, ry = a1.y - a0.y, sx = b1.x - b0.x, sy = b1.y - b0.y;
    const double denominator = rx * sy - ry * sx;
    // A cross product near zero means the segments are parallel, and dividing by it would give no
    // usable point.
    if (std::abs(denominator) < 1e-12) return std::nullopt;
    const double qx = b0.x - a0.x, qy = b0.y - a0.y;
    const double t = (qx * sy - qy * sx) / denominator, u = (qx * ry - qy * rx) / denominator;
    // t and u are the positions along the two segments, from 0 to 1. The tolerance keeps a meeting
    // at an end point from being lost to rounding.
    const auto within = [](double v) { return v >= -kStraightenTolerance && v <= 1 + kStraightenTolerance; };
    if (!within(t) || !within(u)) return std::nullopt;
    return O2DDblPoint(a0.x + t * rx, a0.y + t * ry);
}

} // namespace

const CParamSchema<CStraightenCmd>& CStraightenCmd::Schema()
{
    static const CParamSchema<CStraightenCmd> schema(10, {
        ParamField<&CStraightenCmd::m_angle>("Angle", 0),
        ParamField<&CStraightenCmd::m_wholeImage>("WholeImage", true),
        ParamField<&CStraightenCmd::m_canvasMode>("CanvasMode", 0),
    });
    return schema;
}

std::string CStraightenCmd::GetDescription(int) const
{
    return ImageCommandStrings::Text(ImageCommandStrings::IDS_STRAIGHTEN);
}

CRect CStraightenCmd::CropToFit(CSize canvas, int angle)
{
    const CRect whole(0, 0, canvas.cx, canvas.cy);
    const O2DLtBase turn = CRotateCmd::TurnAbout(O2DDblPoint(canvas.cx / 2.0, canvas.cy / 2.0), angle);
    std::array<O2DDblPoint, 4> quad = {O2DDblPoint(0, 0), O2DDblPoint(canvas.cx, 0), O2DDblPoint(canvas.cx, canvas.cy),
                                       O2DDblPoint(0, canvas.cy)};
    for (O2DDblPoint& corner : quad) turn.ApplyTo(corner);
    const int cx = (whole.left + whole.right) / 2, cy = (whole.top + whole.bottom) / 2;
    const std::array<std::array<O2DDblPoint, 2>, 2> diagonals = {{
        {O2DDblPoint(0, 0), O2DDblPoint(canvas.cx, canvas.cy)},
        {O2DDblPoint(canvas.cx, 0), O2DDblPoint(0, canvas.cy)},
    }};
    std::optional<O2DDblPoint> nearest;
    double nearestDistance = 0;
    // Each diagonal is tried against all four turned edges, and the meeting nearest the centre
    // wins, since a farther one would reach beyond another edge. Squared distances are enough for
    // comparing.
    for (const auto& diagonal : diagonals)
        for (size_t i = 0; i < quad.size(); ++i) {
            const std::optional<O2DDblPoint> p = SegmentsMeet(diagonal[0], diagonal[1], quad[i], quad[(i + 1) % quad.size()]);
            if (!p) continue;
            const double distance = (p->x - cx) * (p->x - cx) + (p->y - cy) * (p->y - cy);
            if (!nearest || distance < nearestDistance) {
                nearest = p;
                nearestDistance = distance;
            }
        }
    if (!nearest) return whole;
    const double dx = nearest->x - cx, dy = nearest->y - cy;
    // The corner found is mirrored through the centre to give the opposite one. A canvas of 400 by
    // 200 turned by 9000 spans x from 100 to 300, so the diagonal meets it at (100, 50) and the
    // crop is (100, 50, 300, 150), still two to one.
    return CRect(int(std::min(cx + dx, cx - dx)), int(std::min(cy - dy, cy + dy)), int(std::max(cx + dx, cx - dx)),
                 int(std::max(cy - dy, cy + dy)));
}

int CStraightenCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    if (m_angle == 0) return CmdResult::Done;
    document->BeginEdit();
    // Target 0 is the whole image and 1 the selected layers.
    Kernel::CPtr<CRotateCmd> rotate(new CRotateCmd(m_angle, m_wholeImage ? 0 : 1));
    rotate->SetFitCanvas(m_canvasMode == kGrowToFit);
    // An interactive rotate would open its own dialog and ask for the angle again.
    rotate->SetInteractive(false);
    RunNested(*document, rotate);
    // Selected layers are not cropped even in mode 0, because the crop would cut the rest of the
    // picture too.
    if (m_canvasMode == kCropToFit && m_wholeImage) {
        Kernel::CPtr<CCropCmd> crop(new CCropCmd(CropToFit(document->GetSize(), m_angle), 0.0, 0.0, kInchUnit, true));
        crop->SetInteractive(false);
        RunNested(*document, crop);
    }
    document->EndEdit();
    return CmdResult::Done;
}
