#pragma once
// The studio tab panes that the docking farm hosts, each filed under its pane id. A library
// that brings a tab adds it with its own Register function; a pane id without one shows a
// placeholder page.
#include "src/dialogs/base/LXDockDialogBase.h"
#include "src/util/FactoryRegistry.h"

using StudioTabRegistry = FactoryRegistry<int, LXDockDialogBase>;

// The program's registry: empty until start-up registers the tabs.
StudioTabRegistry& ProgramStudioTabs();
