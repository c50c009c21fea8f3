#include "src/tools/transform/StraightenMt.h"

#include "platform/geom2d/O2DStraightLine.h"
#include "platform/ui/view/DC.h"
#include "src/tools/transform/TransformToolCommands.h"
#include "src/undo/core/Cmd.h"
#include "src/undo/core/CmdSession.h"
#include "src/view/toolbase/ActiveView.h"

#include <cmath>
#include <numbers>

namespace {
constexpr int kFullTurn = 36000;
constexpr int kQuarterTurn = 9000;
constexpr COLORREF kStraightenLineColour = 0x808080;
} // namespace

int CStraightenMt::RotationForLineAngle(int lineAngle)
{
    const int r = kFullTurn - lineAngle;
    const int c = r - kQuarterTurn * (r / kQuarterTurn);
    if (c == 0) return 0;
    return kQuarterTurn - c < c ? kQuarterTurn - c : kFullTurn - c;
}

int CStraightenMt::RotationForLine(CPoint a, CPoint b)
{
    if (a == b) return 0;
    const float radians = float(O2DStraightLine(O2DDblPoint(a.x, a.y), O2DDblPoint(b.x, b.y)).GetAngle());
    return RotationForLineAngle(int(std::lround(radians * 18000.0 / std::numbers::pi)));
}

void CStraightenMt::SetRotateAllLayers(bool on)
{
    m_rotateAll = on;
    if (!on) m_canvasOption = kOriginalSize;
}

void CStraightenMt::EndTrack(UINT)
{
    const int angle = RotationForLine(GetStartPoint(), GetCurrentPoint());
    const TransformToolCommands& commands = GetTransformToolCommands();
    CTavrinDoc* document = GetActiveDocument();
    if (angle == 0 || !document || !commands.straighten) return;
    Kernel::CPtr<CCmd> command = commands.straighten(angle, m_rotateAll, m_canvasOption);
    if (!command) return;
    command->SetDocument(document);
    CmdSession session(document);
    session.Execute(command);
}

void CStraightenMt::DrawFeedback(CDC* dc)
{
    if (!IsTracking() || !dc) return;
    CPen pen(kStraightenLineColour);
    CPen* oldPen = dc->SelectObject(&pen);
    const int oldMode = dc->SetROP2(R2_XORPEN);
    dc->MoveTo(GetStartPoint().x, GetStartPoint().y);
    dc->LineTo(GetCurrentPoint().x, GetCurrentPoint().y);
    dc->SetROP2(oldMode);
    dc->SelectObject(oldPen);
}

bool CStraightenMt::GetCursor(Qt::CursorShape& cursor)
{
    cursor = Qt::CrossCursor;
    return true;
}
