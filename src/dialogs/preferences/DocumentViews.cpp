// The preference pages' changes reach every open document view.
#include "src/dialogs/preferences/PreferenceViews.h"

#include "src/view/docview/TavrinView.h"
#include "src/view/grid/SnapGrid.h"

namespace {

// Passes preference changes to the views listed by CTavrinView::AllViews() at the time of each
// call, so it keeps no list of its own.
class CDocumentViews : public IPreferenceViews {
public:
    void RedrawAll() override
    {
        for (CTavrinView* view : CTavrinView::AllViews()) view->InvalidateDocRect(nullptr, false);
    }
    void ApplyGrids(int units, COLORREF snapColour, COLORREF pixelColour, int pixelOpacity) override
    {
        for (CTavrinView* view : CTavrinView::AllViews()) {
            view->SetRulerUnits(units);
            view->GetSnapGrid().SetColour(snapColour);
            view->GetPixelGrid().SetColour(pixelColour);
            view->GetPixelGrid().SetOpacity(pixelOpacity);
            // Comes after the setters, so the repaint finds the new units, colours and opacity.
            view->InvalidateDocRect(nullptr, false);
        }
    }
};

} // namespace

IPreferenceViews& DocumentViews()
{
    // One stateless instance, made on the first call, serves all callers.
    static CDocumentViews views;
    return views;
}
