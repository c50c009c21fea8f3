#pragma once
// Running commands the way menus, tools and other commands do: on the active document, or
// nested inside a running command so that the nested one joins its undo step.
#include "src/undo/core/Cmd.h"

class CTavrinDoc;

// Runs the command in a session of its own on the active document; without one, nothing
// runs and the answer is NothingDone. Answers the command's Do result.
int RunOnActiveDocument(Kernel::CPtr<CCmd> command);
// Runs a command that makes no undo step (it opens a document, or fills a gallery) in a
// session without a document; the command finds the active document itself.
int RunWithoutDocument(Kernel::CPtr<CCmd> command);
// Runs the command in a session on the document: inside another command's Do it joins that
// command's step, elsewhere it makes a step of its own.
int RunNested(CTavrinDoc& document, Kernel::CPtr<CCmd> command);
// Leaves paint-to-select mode, as a step of the running command, before it changes layers.
void LeavePaintToSelectMode(CTavrinDoc& document);
