/*
 * Binds a CSelectLayerCmd to the document and executes it through a session that lives only for
 * the length of the call.
 */
#include "src/panels/layers/LayerRowCommands.h"

#include "src/commands/layers/stack/SelectLayerCmd.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/CmdSession.h"

void SelectLayerFromRow(CTavrinDoc& document, CLayer* layer, int mode)
{
    CmdSession session(&document, {}, false);
    Kernel::CPtr<CCmd> command(new CSelectLayerCmd(layer, mode));
    command->SetDocument(&document);
    session.Execute(command);
}
