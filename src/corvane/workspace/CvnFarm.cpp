#include "src/corvane/workspace/CvnFarm.h"

#include "src/corvane/workspace/DockRenderer.h"

namespace OndixCorvane {

std::unique_ptr<OUI::Dock::Renderer> CvnFarm::CreateRenderer() { return std::make_unique<DockRenderer>(this); }

} // namespace OndixCorvane
