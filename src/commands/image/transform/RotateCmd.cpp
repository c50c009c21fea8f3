/*
 * Turns a target about a pivot by chaining affine maps, inside one edit. When interactive, Do
 * first takes target and angle from the dialog hook. The hooks object defined here is the single
 * one, shared with the image size command, and TurnAbout also serves CStraightenCmd.
 */
#include "src/commands/image/transform/RotateCmd.h"

#include "platform/common/OCMessage.h"
#include "platform/geom2d/O2DTransform.h"
#include "src/commands/base/CmdRunner.h"
#include "src/commands/image/strings/ImageCommandStrings.h"
#include "src/commands/image/transform/TransformDialogHooks.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/importexport/filters/ImportExportStrings.h"

#include <cmath>
#include <numbers>

IMPLEMENT_SERIAL(CRotateCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
constexpr UINT kIdsRotateNoMemory = 535;

// The turn of the plane by the angle in hundredths of a degree, anticlockwise on screen (where y
// grows downward); quarter turns are exact, so pixels move whole.
O2DLtBase ScreenTurn(int angle)
{
    const double radians = angle / 100.0 * std::numbers::pi / 180.0;
    double c = std::cos(radians), s = std::sin(radians);
    // The computed cosine of 90 degrees is a tiny number and not quite 0, so quarter turns are
    // rounded to 0, 1 or -1.
    if (angle % 9000 == 0) {
        c = std::round(c);
        s = std::round(s);
    }
    return O2DLtBase(c, s, -s, c, 0, 0);
}
} // namespace

TransformDialogHooks& GetTransformDialogHooks()
{
    static TransformDialogHooks hooks;
    return hooks;
}

const CParamSchema<CRotateCmd>& CRotateCmd::Schema()
{
    static const CParamSchema<CRotateCmd> schema(10, {
        ParamField<&CRotateCmd::m_target>("Target", 0).Range(0, 3),
        ParamField<&CRotateCmd::m_angle>("Angle", 9000),
    });
    return schema;
}

std::string CRotateCmd::GetDescription(int) const { return ImageCommandStrings::Text(ImageCommandStrings::IDS_ROTATE); }

O2DDblPoint CRotateCmd::Pivot(const CRect& bounds)
{
    const int sumX = bounds.left + bounds.right, sumY = bounds.top + bounds.bottom;
    O2DDblPoint pivot{sumX / 2.0, sumY / 2.0};
    const bool oddX = sumX % 2 != 0, oddY = sumY % 2 != 0;
    // For bounds of 5 by 4 at the origin, the centre (2.5, 2) becomes (2, 2); otherwise a quarter
    // turn would put edges on half pixels. When both sums are odd the halves cancel out.
    if (oddX != oddY) (oddX ? pivot.x : pivot.y) -= 0.5;
    return pivot;
}

O2DLtBase CRotateCmd::TurnAbout(O2DDblPoint pivot, int angle)
{
    // The order matters: pivot to the origin, turn, then back again.
    O2DLtBase turn = O2DLtTranslate(-pivot.x, -pivot.y);
    turn += ScreenTurn(angle);
    turn += O2DLtTranslate(pivot.x, pivot.y);
    return turn;
}

int CRotateCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    if (IsInteractive()) {
        const auto& dialog = GetTransformDialogHooks().rotate;
        double degrees = m_angle / 100.0;
        if (!dialog || !dialog(*document, m_target, degrees)) return CmdResult::Cancelled;
        // Rounding keeps an angle such as 12.34 degrees from being cut to 1233 by floating-point
        // error.
        m_angle = int(std::lround(degrees * 100.0));
    }
    document->BeginEdit();
    LeavePaintToSelectMode(*document);
    const bool applied = Transform(TurnAbout(Pivot(TransformTargetBounds(*document, m_target)), m_angle), m_target);
    if (!applied)
        OCShowMessage(OCMessageKind::Error, OCResString(kIdsRotateNoMemory, ImportExportStrings::Module()).str());
    document->EndEdit();
    return applied ? CmdResult::Done : CmdResult::NothingDone;
}
