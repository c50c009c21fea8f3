#pragma once
// CRotateCmd: turns the whole image, the selected layers, the selection or the active path by
// an angle in hundredths of a degree, anticlockwise positive (27000 is a quarter turn
// clockwise), about the centre of the target's bounds, as one undo step. Interactive, it asks
// for target and angle first.
#include "platform/geom2d/O2DTransform.h"
#include "platform/geom2d/O2DTypes.h"
#include "src/commands/image/transform/TransformImageCmd.h"

class CRotateCmd : public CTransformImageCmd<CRotateCmd> {
    DECLARE_SERIAL(CRotateCmd)
public:
    CRotateCmd() { ResetParams(); }
    CRotateCmd(int angle, int target) : CRotateCmd()
    {
        m_angle = angle;
        m_target = target;
    }
    // Schema 10: target, angle.
    static const CParamSchema<CRotateCmd>& Schema();

    std::string GetDescription(int) const override;
    // NothingDone without a document or when the transform could not be applied (after
    // saying so), Cancelled when the dialog is.
    int Do() override;

    // The pivot of the turn: the centre of the bounds, with the coordinate whose sum is odd
    // lowered by a half when only one is, so that a quarter turn maps pixels onto pixels.
    static O2DDblPoint Pivot(const CRect& bounds);
    // The turn by the angle (hundredths of a degree, anticlockwise on screen) about the pivot;
    // quarter turns are exact.
    static O2DLtBase TurnAbout(O2DDblPoint pivot, int angle);

    int m_target = 0;
    int m_angle = 9000;
};
