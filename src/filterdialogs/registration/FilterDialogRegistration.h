#pragma once
// Makes the filter dialogs the effect command's editors: the common filter dialog for filters,
// and the adjustment dialogs (their templates installed, each class named in the filter
// factory for its kind) for adjustments.
void RegisterFilterDialogs();
