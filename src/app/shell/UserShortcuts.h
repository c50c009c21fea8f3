#pragma once
// The keys the user gave commands, kept in the user registry section "Shortcuts" as one text
// value per keyboard context (named by the context), and applied at start-up over the defaults.
#include "platform/ui/core/AcceleratorDefs.h"

class OCRegistry;

void ApplyUserShortcuts(const OndixACC::ContextList& contexts, const OCRegistry* registry);
void SaveUserShortcuts(const OndixACC::ContextList& contexts, OCRegistry* registry);
