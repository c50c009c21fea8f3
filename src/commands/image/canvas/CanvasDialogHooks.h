#pragma once
// The canvas size dialog, as the dialogs library installs it; tests answer through the same
// hook. Without it an interactive canvas size is cancelled and the menu keeps its entry off.
#include <functional>

class CCanvasSizeCmd;

std::function<bool(CCanvasSizeCmd& command)>& CanvasSizeDialogHook();
