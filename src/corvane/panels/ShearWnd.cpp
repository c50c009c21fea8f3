/*
 * Ties one shear panel to its window: three lists and a curve editor. User choices in the lists
 * reach the panel through the bindings built here, and a curve edit comes back through OnCommand.
 * Refresh goes the other way and copies the panel's direction and curve into the editor.
 */
#include "src/corvane/panels/ShearWnd.h"

#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/panels/PanelIds.h"

namespace OndixCorvane {

namespace {

// The ids are turned into text when the returned function runs, not when the binding is built.
PanelListBinding List(UINT id, std::vector<UINT> names, std::function<int()> selected, std::function<void(int)> choose)
{
    return {id,
            [names] {
                std::vector<std::string> texts;
                for (const UINT name : names) texts.push_back(LoadResourceString(name));
                return texts;
            },
            std::move(selected), std::move(choose)};
}

std::vector<PanelListBinding> Lists(PluginShear& shear)
{
    // The lambdas hold a reference to the shear, so the panel has to outlive the window that keeps
    // these bindings.
    return {List(ShearIds::kDirection, {3130, 3128}, [&shear] { return shear.GetDirection(); }, [&shear](int at) { shear.SetDirection(at); }),
            List(ShearIds::kInterpolation, {3126, 3127}, [&shear] { return shear.GetInterpolation(); },
                 [&shear](int at) { shear.SetInterpolation(at); }),
            List(ShearIds::kUndefinedAreas, {3094, 3096, 3097}, [&shear] { return shear.GetUndefinedAreas(); },
                 [&shear](int at) { shear.SetUndefinedAreas(at); })};
}

} // namespace

ShearWnd::ShearWnd(PluginShear& panel) : ListCheckPanelWnd(panel, Lists(panel)), m_shear(panel) {}

void ShearWnd::CreateControls()
{
    ListCheckPanelWnd::CreateControls();
    // Read before the subclassing, because the editor is created in the rectangle of the control
    // it replaces. QRect::right() is the last pixel inside while CRect's right edge is exclusive,
    // hence the + 1: 100 pixels from x = 10 give right() = 109 and an edge of 110.
    const QRect place = GetDlgItem(ShearIds::kCurve)->GetWidget()->geometry();
    SubclassDlgItem(ShearIds::kCurve, m_editor);
    m_editor.Create(CRect(place.left(), place.top(), place.right() + 1, place.bottom() + 1), this, ShearIds::kCurve);
    m_editor.SetCurveCount(1);
    m_created = true;
}

void ShearWnd::Refresh()
{
    ListCheckPanelWnd::Refresh();
    // Until CreateControls has finished, only the lists can be refreshed.
    if (!m_created) return;
    // Rows shift by their height for the horizontal shear: the curve runs down the editor.
    m_editor.SetVertical(m_shear.GetDirection() == 0);
    m_editor.SetCurve(m_shear.GetCurve(), -1);
    m_editor.SetLinear(-1, m_shear.GetCurve().m_linear);
}

bool ShearWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(DWORD(wParam)) == ShearIds::kCurve && HIWORD(DWORD(wParam)) == 0) {
        const int curve = m_editor.Editor().ResolveCurveIndex(-1);
        // The -1 is resolved to a real index first, since at() would throw on it.
        m_shear.SetCurve(m_editor.Editor().Curves().at(size_t(curve)).spline);
        return true;
    }
    return ListCheckPanelWnd::OnCommand(wParam, lParam);
}

} // namespace OndixCorvane
