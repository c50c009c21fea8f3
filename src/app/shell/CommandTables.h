#pragma once
// The commands that can take keyboard shortcuts, each with its fixed upper-case name, in ten
// groups: one per top-level menu and one for the tools and tool keys. Names and ids are
// unique across all groups. Start-up turns the groups into the main keyboard context.
#include "platform/ui/core/AcceleratorDefs.h"
#include "platform/win/WinTypes.h"

#include <span>
#include <vector>

struct CommandRow {
    UINT id;
    const char* name;
};

struct CommandGroup {
    int nameId; // string-table id of the group's name ("File Menu", ...)
    std::span<const CommandRow> rows;
};

// The ten groups in menu order.
std::span<const CommandGroup> GetCommandGroups();

// The groups as the accelerator library's sub-contexts: one row per command, whose display
// text is the tooltip of the command's own string-table entry. Names, texts and keys are
// filled in when the context is prepared.
std::vector<OndixACC::SubContextDef> MakeCommandSubContexts();

// The keys that never act as shortcuts in the main context: Space, with any modifiers (it
// switches to the pan tool while held).
std::vector<OndixACC::ShortcutExclusion> MakeCommandExclusions();
