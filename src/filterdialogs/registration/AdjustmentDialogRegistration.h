#pragma once
// Installs the adjustment dialogs' templates, names each dialog's class in the filter factory
// for its kind, and makes them the effect command's editor of those kinds.
void RegisterAdjustmentDialogs();
