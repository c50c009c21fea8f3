/*
 * Builds the bar's fill well at a fixed size inside a holder widget, and finds it again from its
 * bar control for the handlers that read or set its fill.
 */
#include "src/tools/fill/VectorFillWell.h"

#include "platform/ui/bars/XTPDefines.h"
#include "src/view/toolbase/BarWidgetHolder.h"
#include "src/tools/fill/FillToolStrings.h"
#include "src/view/toolbase/FillWellChoice.h"

#include <QWidget>

namespace {
constexpr int kWellWidth = 100;
constexpr int kWellHeight = 20;
} // namespace

bool CreateVectorFillWell(XTPCreateControlRequest* request)
{
    if (!request || request->nID != int(FillToolStrings::VectorFillWell)) return false;
    return CreateHeldBarControl(request, [](QWidget* holder) {
        // A null well is returned as it is, without being sized.
        QWidget* well = FillWellMaker::Make(holder, FillToolStrings::VectorFillWell);
        if (well) well->setFixedSize(kWellWidth, kWellHeight);
        return well;
    });
}

IFillWell* VectorFillWellOf(CXTPControl* control) { return dynamic_cast<IFillWell*>(HeldBarWidget(control)); }
