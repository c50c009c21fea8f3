#include "src/app/shell/ProgramRegistration.h"

#include "src/app/shell/ShellPreferencePages.h"
#include "src/commands/layers/stack/LayerCommandRegistration.h"
#include "src/commands/layers/target/LayerCt.h"
#include "src/filters/FilterRegistration.h"
#include "src/tools/toolct/ToolCtRegistration.h"
#include "src/tools/view/ViewToolRegistration.h"
#include "src/undo/records/UndoRecordRegistration.h"
#include "src/view/docview/DocumentFileLayerRegistration.h"
#include "src/view/toolbase/CommandTargetRegistry.h"
#include "src/view/toolbase/MouseToolRegistry.h"

// Commands go to ProgramCommands(), filters to ProgramFilters(), mouse tools to
// ProgramMouseTools() and command targets to ProgramCommandTargets(), each through its
// library's Register function; a registry keeps the first entry of a key, so registering
// twice changes nothing.
void RegisterProgramParts()
{
    RegisterUndoRecords(ProgramUndoRecords());
    RegisterFilterKinds(ProgramFilters());
    RegisterLayerCommands(ProgramCommands());
    RegisterLayerTargets(ProgramCommandTargets());
    RegisterToolSelectionTarget(ProgramCommandTargets());
    RegisterViewTools(ProgramMouseTools());
    RegisterViewToolTargets(ProgramCommandTargets());
    RegisterDocumentFileLayerServices();
    RegisterShellPreferencePages();
}
