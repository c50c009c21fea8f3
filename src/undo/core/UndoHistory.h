#pragma once
// The History tab's refresh after every change of what a document's history shows. The tab
// installs its refresher when it is created; until then a refresh does nothing.
#include <functional>

class OCCmdStack;

void SetUndoHistoryRefresher(std::function<void()> refresher);
// Rebuilds the History tab's list from the active document's stack; the argument is not used.
void RefreshUndoHistoryList(OCCmdStack* stack);
