#pragma once
// The Preferences dialog's pages that edit the application shell: UI Settings over the
// command bars' style manager, Studio over the main frame's docking farm, Shortcuts over the
// keyboard contexts, and Toolbars and Customize over the main frame's command bars.
void RegisterShellPreferencePages();
