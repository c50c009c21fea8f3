#pragma once
// The window of each panel class: a class with controls of its own files a maker under its
// class name; every other panel gets the plain panel window.
#include "src/corvane/panels/CvnPluginWnd.h"

#include <functional>
#include <string>

namespace OndixCorvane {

using PanelWindowMaker = std::function<CvnPluginWnd*(CvnPlugin& panel)>;

// A class name already filed keeps its first maker (false).
bool RegisterPanelWindow(const std::string& className, PanelWindowMaker maker);
// A new window for the panel (its parent will own it).
CvnPluginWnd* MakePanelWindow(CvnPlugin& panel);

} // namespace OndixCorvane
