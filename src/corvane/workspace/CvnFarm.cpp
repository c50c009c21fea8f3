/*
 * Supplies what the base farm asks a derived class for: a new renderer bound to this farm, and the
 * same one-entry menu whichever pane asks.
 */
#include "src/corvane/workspace/CvnFarm.h"

#include "src/corvane/engine/CorvaneResources.h"
#include "src/corvane/workspace/CvnPaletteDialog.h"
#include "src/corvane/workspace/DockRenderer.h"

namespace OndixCorvane {

std::unique_ptr<OUI::Dock::Renderer> CvnFarm::CreateRenderer() { return std::make_unique<DockRenderer>(this); }

std::vector<OUI::Dock::PaneMenuItem> CvnFarm::GetPaneMenu(OUI::Dock::Pane*)
{
    return {{CvnPaletteDialog::ID_MANAGE_FAVOURITES, LoadResourceString(IDS_MANAGE_FAVOURITES)}};
}

} // namespace OndixCorvane
