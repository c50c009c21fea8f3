#include "src/app/shell/ProgramRegistration.h"

#include "src/commands/layers/stack/LayerCommandRegistration.h"
#include "src/commands/layers/target/LayerCt.h"
#include "src/undo/records/UndoRecordRegistration.h"

// Commands go to ProgramCommands(), filters to ProgramFilters(), mouse tools to
// ProgramMouseTools() and command targets to ProgramCommandTargets(), each through its
// library's Register function; a registry keeps the first entry of a key, so registering
// twice changes nothing.
void RegisterProgramParts()
{
    RegisterUndoRecords(ProgramUndoRecords());
    RegisterLayerCommands(ProgramCommands());
    RegisterLayerTargets(ProgramCommandTargets());
}
