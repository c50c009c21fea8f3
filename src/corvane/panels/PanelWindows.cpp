/*
 * Keeps a map from class name to window maker; registration fills it, and window creation searches
 * it with the panel's own class name.
 */
#include "src/corvane/panels/PanelWindows.h"

#include <map>

namespace OndixCorvane {

namespace {
std::map<std::string, PanelWindowMaker>& Makers()
{
    // Built at first use, so makers can register during static initialisation.
    static std::map<std::string, PanelWindowMaker> makers;
    return makers;
}
} // namespace

bool RegisterPanelWindow(const std::string& className, PanelWindowMaker maker)
{
    return Makers().emplace(className, std::move(maker)).second;
}

CvnPluginWnd* MakePanelWindow(CvnPlugin& panel)
{
    const auto found = Makers().find(panel.GetClassName());
    return found == Makers().end() ? new CvnPluginWnd(panel) : found->second(panel);
}

} // namespace OndixCorvane
