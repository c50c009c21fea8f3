/*
 * Installs two hooks, one that builds a well window for an option bar and one that runs a modal
 * dialog when a well is clicked. The runtime type of the well's fill picks the dialog, and a fill
 * of neither kind opens none.
 */
#include "src/dialogs/gradients/FillWellDialogs.h"

#include "src/dialogs/controls/FillRect.h"
#include "src/dialogs/galleries/ColourSelectorDlg.h"
#include "src/dialogs/gradients/GradientDlg.h"
#include "src/view/toolbase/FillWellChoice.h"

namespace {

constexpr int kWellWidth = 100;
constexpr int kWellHeight = 20;

void RunWellDialog(CFillRect& well)
{
    if (const auto* solid = dynamic_cast<const CSolidFill*>(well.GetFill())) {
        // The selector gets only the low 24 bits, so whatever the fill keeps in its top byte does
        // not reach it.
        ColourSelectorDlg selector(COLORREF(solid->GetColour() & 0xFFFFFF));
        if (selector.DoModal() == IDOK) well.SendMessage(WM_FILL_COLOUR_PICKED, WPARAM(selector.GetNewColour()));
        return;
    }
    const auto* gradient = dynamic_cast<const CGradientFill*>(well.GetFill());
    if (!gradient) return;
    CGradientDlg editor;
    editor.SetGradient(gradient->GetGradient());
    if (editor.DoModal() == IDOK && editor.GetGradient()) well.TakeGradient(*editor.GetGradient());
}

} // namespace

void RegisterFillWellDialogs()
{
    CFillRect::SetClickRunner(RunWellDialog);
    FillWellMaker::Install([](QWidget* parent, UINT id) -> QWidget* {
        auto* well = new CFillRect(parent);
        well->Create(CRect(0, 0, kWellWidth, kWellHeight), parent, id);
        return well;
    });
}
