#include "src/corvane/panels/RegisterCorvanePanels.h"

#include "src/corvane/panels/PanelTemplates.h"

namespace OndixCorvane {

void RegisterCorvanePanels()
{
    InstallPanelTemplates();
}

} // namespace OndixCorvane
