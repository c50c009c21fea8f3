#include "src/view/docview/ActiveViewDisplay.h"

#include "src/view/docview/TavrinView.h"

namespace {

// The view keeps the pixel grid and the snapping switches; rulers and grid are not views'
// switches yet, so the preferences answer those.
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
        case ViewDisplaySwitch::Rulers:
        case ViewDisplaySwitch::Grid: return std::nullopt;
        }
        return std::nullopt;
    }
};

} // namespace

const IActiveViewDisplay& GetActiveViewDisplay()
{
    static const CActiveViewDisplay source;
    return source;
}
