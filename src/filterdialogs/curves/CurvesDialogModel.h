#pragma once
// CCurvesDialogModel: the rules of the Curves dialog over a CCurvesParams object: the picked
// black and white points, control points added from a picked colour, the input slider's end
// handles and the automatic adjustment.
#include "platform/win/WinTypes.h"

class CCurvesParams;
class LockedBitmap;
struct AutoColourOptions;
namespace Kernel {
class CSpline;
}

class CCurvesDialogModel {
public:
    explicit CCurvesDialogModel(CCurvesParams& params) : m_params(params) {}

    int GetChannel() const { return m_channel; }
    void SetChannel(int channel);
    Kernel::CSpline& CurrentCurve();

    // Sets a curve's end knots to a black and a white level (0..255), keeping their outputs;
    // a black at or above the white is parted to one level each side of the black.
    static void SetEndKnots(Kernel::CSpline& curve, int black, int white);

    // A mask target (-4..-2) resets the curves and sets the master's black from the red byte;
    // the layer's pixels (-1) reset them and set the red, green and blue curves' blacks from
    // the colour's bytes. Each curve keeps its white level.
    void PickBlackPoint(int editTarget, DWORD colour);
    // The mirror image: the white levels from the colour, each curve keeping its black.
    void PickWhitePoint(int editTarget, DWORD colour);
    // A knot at the picked tone of the current channel, on the curve as it is; nothing for a
    // value without a colour (top byte clear), for black or for white. True when one was added.
    bool AddCurvePoint(DWORD value);
    // The input slider's black (0) or white (1) handle moved to a level; the end knot follows,
    // stopping a level short of its neighbour. Answers where the handle stays.
    int MoveInputHandle(int handle, int level);

    // Automatic levels (method 0) or contrast (1) with the options' clip percentages: the
    // colour curves become straight segments between the levels found, the master stays.
    void AutoAdjust(const LockedBitmap& source, const AutoColourOptions& options);
    void Reset();

private:
    void PickEnd(int editTarget, DWORD colour, bool black);

    CCurvesParams& m_params;
    int m_channel = 0;
};
