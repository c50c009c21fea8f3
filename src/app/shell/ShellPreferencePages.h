#pragma once
// The Preferences dialog's pages that edit the application shell: UI Settings over the
// command bars' style manager, Studio over the main frame's docking farm and Toolbars over
// its command bars.
void RegisterShellPreferencePages();
