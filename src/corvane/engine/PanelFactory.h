#pragma once
// The filter panel that edits a kind of filter parameters, chosen by the parameters' filter
// type. The panel classes live with the workspace's windows; their library registers them here
// (RegisterCorvanePanels), so the engine makes them without knowing them. A filter type
// without a registered class gets the base panel, which carries its parameters.
#include "platform/win/WinTypes.h"
#include "src/corvane/engine/CvnPlugin.h"

#include <functional>
#include <memory>
#include <string>

#include <memory>

class CFilterParams;

namespace OndixCorvane {

// The string id of the display name of the panel that edits the type; 0 when none does.
UINT PanelNameOfType(int filterType);

// Default parameters of a filter type that the panel of that display name edits; null when no
// panel of that name edits registered parameters.
std::unique_ptr<CFilterParams> DefaultParamsOfPanel(UINT nameId);

class Profile;
// Catalogue panels carry no parameters: each becomes the panel of its filter's defaults (for an
// image of the colour order), with the fader values the entry gives.
void FillDefaultParams(Profile& profile, int colourOrder);

// The formats (Kernel::SupportedFormat bits) of the images of a colour order: every RGB,
// CMYK or grey layout; 0 for an order of none of them.
DWORD SupportMaskFromColourOrder(int colourOrder);

// One panel class: its stored class name, the parameters it edits (none for a class that only
// dynamic creation makes) and its makers.
struct PanelClass {
    std::string className;
    // True for the parameters this class edits.
    std::function<bool(const CFilterParams&)> edits;
    std::function<std::unique_ptr<CvnPlugin>()> make;
    // A panel of the parameters' values for an image of the colour order.
    std::function<std::unique_ptr<CvnPlugin>(const CFilterParams&, int colourOrder)> makeFrom;
};

// Files a class; a class name already filed keeps its first class (false).
bool RegisterPanelClass(PanelClass panelClass);
// A new panel of the stored class name; null for a name not filed.
std::unique_ptr<CvnPlugin> CreatePanelByName(const std::string& className);
// The panel of the parameters: the registered class that edits them, else the base panel
// carrying a copy; null for a filter type no panel edits. Enabled unless they are muted.
std::unique_ptr<CvnPlugin> CreatePanel(const CFilterParams& params, int colourOrder);

} // namespace OndixCorvane
