// The Fill dialog as the fill command asks for it: the command's choice, the preferences'
// colours for the edit target and the document's colour mode go in; OK gives the choice back.
#include "src/dialogs/fill/FillDlg.h"

#include "src/commands/edit/paint/FillCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/galleries/patterns/PatternManager.h"
#include "src/settings/Preferences.h"
#include "src/undo/core/Cmd.h"

namespace {

bool RunFillDialog(FillChoice& choice)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    const int target = document ? document->GetEditTarget() : EditTarget::LayerPixels;
    CFillDlg dialog;
    CFillDialogModel& model = dialog.m_fill;
    model.fillType = choice.fillType;
    model.blendMode = int(choice.blendMode);
    model.opacity = choice.opacity;
    model.preserveTransparency = choice.preserveTransparency;
    model.preserveTransparencyAllowed = choice.preserveEnabled;
    model.fillColour = choice.colour;
    model.foreground = GetPreferences().GetForeColour(target);
    model.background = GetPreferences().GetBackColour(target);
    model.colourMode = document ? document->GetColourMode() : 0;
    model.pattern = choice.pattern ? choice.pattern : GetPatternManager().GetFirstPattern();
    if (dialog.DoModal() != IDOK) return false;
    choice.fillType = model.fillType;
    choice.blendMode = DWORD(model.blendMode);
    choice.opacity = model.opacity;
    choice.preserveTransparency = model.preserveTransparency;
    choice.colour = model.fillColour;
    choice.pattern = model.pattern;
    return true;
}

} // namespace

void RegisterFillDialog()
{
    CFillDlg::InstallTemplates();
    GetPaintCommandHooks().fillDialog = RunFillDialog;
}
