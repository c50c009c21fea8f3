#pragma once
// The text tool bar's colour well (control 12496): a colour well on the bar whose changes reach
// the main window as WM_COMMAND 12496, installed into the text bar's hooks.
void InstallTextColourWell();
