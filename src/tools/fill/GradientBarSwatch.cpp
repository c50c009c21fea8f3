/*
 * Builds the gradient preview as a fixed-size swatch inside a holder widget, and finds that swatch
 * again from its bar control.
 */
#include "src/tools/fill/GradientBarSwatch.h"

#include "src/view/toolbase/BarWidgetHolder.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/view/gradients/GradientRect.h"

namespace {
constexpr int kSwatchWidth = 120;
constexpr int kSwatchHeight = 20;
} // namespace

bool CreateGradientBarSwatch(XTPCreateControlRequest* request)
{
    if (!request || request->nID != int(FillToolStrings::GradientPreview)) return false;
    return CreateHeldBarControl(request, [](QWidget* holder) {
        auto* swatch = new CGradientRect(holder);
        swatch->SetDlgCtrlID(FillToolStrings::GradientPreview);
        swatch->setFixedSize(kSwatchWidth, kSwatchHeight);
        return swatch;
    });
}

// The cast gives null when the held widget is of another type, so callers must check the result.
CGradientRect* GradientBarSwatch(CXTPControl* control) { return dynamic_cast<CGradientRect*>(HeldBarWidget(control)); }
