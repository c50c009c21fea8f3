#pragma once
// The Preferences dialog's pages that edit the application shell: UI Settings over the
// command bars' style manager, and Studio over the main frame's docking farm.
void RegisterShellPreferencePages();
