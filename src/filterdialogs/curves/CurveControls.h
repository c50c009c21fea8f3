#pragma once
// What the Curves dialog and the Curves page do alike with their controls: the selected
// knot's input and output levels in two edits, the curve editor and the end-point slider
// showing a curve, and the selected knot read back as levels.
#include "platform/win/WinTypes.h"

class CDataExchange;
class CDialog;
class CLevelsSlider;
class CSplineWnd;
namespace Kernel {
class CSpline;
}

namespace CurveControls {
constexpr UINT IDC_INPUT = 1447;
constexpr UINT IDC_OUTPUT = 1448;

// Exchanges the two levels with the input and output edits; text that does not read as a
// number leaves a level as it was.
void ExchangeKnotLevels(CDataExchange* pDX, int& input, int& output);
// The editor's first curve becomes the curve; the slider's handles its end knots' levels.
void ShowCurve(CSplineWnd& editor, CLevelsSlider* endSlider, const Kernel::CSpline& curve);
// The edits are shown only while one knot is selected, whose levels (halves away from zero)
// they then take. Answers whether a knot is selected.
bool ShowSelectedKnot(CDialog& dialog, CSplineWnd& editor, int& input, int& output);
// The typed levels, clamped to 0..255, become the selected knot's place; false without one.
bool MoveSelectedKnot(CSplineWnd& editor, int& input, int& output);
} // namespace CurveControls
