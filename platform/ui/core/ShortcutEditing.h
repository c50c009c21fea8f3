#pragma once
// Changing the keys of a keyboard context: a key given to a command leaves whichever other
// command of the context had it, a key the context excludes is refused, and the keys the user
// changed are kept as text, one line per changed command ("<command id>=<key>:<modifiers>,..."),
// which is read back with every number checked.
#include "platform/ui/core/AcceleratorDefs.h"

#include <string>
#include <string_view>

namespace OndixACC {

enum class AssignResult { Assigned, Excluded, AlreadyAssigned, NoCommand };

// Gives a command a key; movedFrom (when given) receives the command that had it, else 0.
AssignResult AssignKey(ContextDef& context, int commandId, KeyBinding key, int* movedFrom = nullptr);
// False when the command does not have the key.
bool RemoveKey(ContextDef& context, int commandId, KeyBinding key);
// Every command's default keys again.
void ResetKeys(ContextDef& context);

std::string UserKeysText(const ContextDef& context);
// Applies the text's lines to the commands they name; lines that do not read as keys of a
// command of the context are skipped. False when any line was skipped.
bool ApplyUserKeysText(ContextDef& context, std::string_view text);

} // namespace OndixACC
