// The Outline dialog as the outline command asks for it: the command's choice and the
// document's colour mode go in; OK gives the choice back.
#include "src/dialogs/stroke/StrokeDlg.h"

#include "src/commands/edit/paint/FillCmds.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/Cmd.h"

namespace {

bool RunStrokeDialog(StrokeChoice& choice)
{
    const CTavrinDoc* document = CCmd::GetActiveDocument();
    CStrokeDlg dialog;
    CStrokeDialogModel& model = dialog.m_stroke;
    model.width = choice.width;
    model.alignment = choice.position;
    model.colour = choice.colour;
    model.blendMode = int(choice.blendMode);
    model.opacity = choice.opacity;
    model.preserveTransparency = choice.preserveTransparency;
    model.paintModesAllowed = choice.preserveEnabled;
    model.colourMode = document ? document->GetColourMode() : 0;
    if (dialog.DoModal() != IDOK) return false;
    choice.width = model.width;
    choice.position = model.alignment;
    choice.colour = model.colour;
    choice.blendMode = DWORD(model.blendMode);
    choice.opacity = model.opacity;
    choice.preserveTransparency = model.preserveTransparency;
    return true;
}

} // namespace

void RegisterStrokeDialog()
{
    CStrokeDlg::InstallTemplate();
    GetPaintCommandHooks().strokeDialog = RunStrokeDialog;
}
