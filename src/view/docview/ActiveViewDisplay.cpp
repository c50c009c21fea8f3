/*
 * Answers the preferences' questions about display switches from the main window's active document
 * view. The view is looked up anew at each call and nothing is cached, so an answer follows a
 * change of window; without an active view there is no answer.
 */
#include "src/view/docview/ActiveViewDisplay.h"

#include "src/view/docview/TavrinView.h"

namespace {

// The view keeps the rulers, the grids and the snapping switches.
class CActiveViewDisplay : public IActiveViewDisplay {
public:
    std::optional<bool> GetActiveViewSwitch(ViewDisplaySwitch which) const override
    {
        const CTavrinView* view = CTavrinView::GetMDIActiveView();
        if (!view) return std::nullopt;
        switch (which) {
        case ViewDisplaySwitch::PixelGrid: return view->IsPixelGridShown();
        case ViewDisplaySwitch::Snapping: return view->IsSnapping();
        case ViewDisplaySwitch::SnapToGrid: return view->GetSnapToGrid();
        case ViewDisplaySwitch::SnapToGuides: return view->GetSnapToGuides();
        case ViewDisplaySwitch::SnapToDocument: return view->GetSnapToEdges();
        case ViewDisplaySwitch::Rulers: return view->AreRulersShown();
        case ViewDisplaySwitch::Grid: return view->IsGridShown();
        }
        // Reached only by a value outside the listed switches.
        return std::nullopt;
    }
};

} // namespace

const IActiveViewDisplay& GetActiveViewDisplay()
{
    // Built at the first call and kept until the program ends, so the caller may store its
    // address.
    static const CActiveViewDisplay source;
    return source;
}
