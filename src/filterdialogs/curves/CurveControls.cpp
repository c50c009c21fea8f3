/*
 * Carries a knot's levels between two text edits and a curve editor, turning knot positions in
 * 0..1 into levels in 0..255 and back. Typed text is read into the caller's two integers, which a
 * move then clamps and hands to the editor; showing the selected knot fills the same integers the
 * other way. The functions keep no state, so the caller holds the levels between calls.
 */
#include "src/filterdialogs/curves/CurveControls.h"

#include "platform/kernel/Spline.h"
#include "platform/ui/dialog/Dialog.h"
#include "platform/ui/dialog/DialogControls.h"
#include "src/dialogs/controls/LevelsSlider.h"
#include "src/dialogs/controls/SplineWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

namespace {
int CcLevel(double v) { return int(std::floor(v * 255 + 0.5)); }
} // namespace

void CurveControls::ExchangeKnotLevels(CDataExchange* pDX, int& input, int& output)
{
    for (auto [id, level] : {std::pair{IDC_INPUT, &input}, std::pair{IDC_OUTPUT, &output}}) {
        std::string text = std::to_string(*level);
        DDX_Text(pDX, id, text);
        if (pDX->m_bSaveAndValidate) {
            // When no digits are read, strtol leaves end at the start of the text and the level
            // stands. "12x" reads as 12, and an overlong number saturates and is clamped to 1000,
            // which fits an int.
            char* end = nullptr;
            const long value = std::strtol(text.c_str(), &end, 10);
            if (end != text.c_str()) *level = int(std::clamp(value, -1000L, 1000L));
        }
    }
}

void CurveControls::ShowCurve(CSplineWnd& editor, CLevelsSlider* endSlider, const Kernel::CSpline& curve)
{
    editor.SetCurve(curve, 0);
    if (endSlider && curve.GetKnots().size() >= 2) {
        endSlider->SetHandleValue(0, CcLevel(curve.GetKnots().front().x));
        endSlider->SetHandleValue(1, CcLevel(curve.GetKnots().back().x));
    }
}

bool CurveControls::ShowSelectedKnot(CDialog& dialog, CSplineWnd& editor, int& input, int& output)
{
    int curve = 0;
    const int node = editor.Editor().GetSelectedNode(curve);
    const auto& curves = editor.Editor().Curves();
    const bool selected = node >= 0 && size_t(curve) < curves.size();
    for (UINT id : {IDC_INPUT, IDC_OUTPUT})
        if (CWnd* edit = dialog.GetDlgItem(id)) edit->GetWidget()->setVisible(selected);
    // Without a selection the caller's levels keep their last values.
    if (selected) {
        const auto& knot = curves[size_t(curve)].spline.GetKnots().at(size_t(node));
        input = CcLevel(knot.x);
        output = CcLevel(knot.y);
    }
    return selected;
}

bool CurveControls::MoveSelectedKnot(CSplineWnd& editor, int& input, int& output)
{
    int curve = 0;
    const int node = editor.Editor().GetSelectedNode(curve);
    if (node < 0) return false;
    // Clamped through the references, so a typed 300 becomes 255 in the caller's variable too.
    input = std::clamp(input, 0, 255);
    output = std::clamp(output, 0, 255);
    editor.MoveNode(node, input / 255.0, output / 255.0, curve);
    return true;
}
