#pragma once
// The filter panel that edits a kind of filter parameters, chosen by the parameters' filter
// type.
#include "platform/win/WinTypes.h"

#include <memory>

class CFilterParams;

namespace OndixCorvane {

// The string id of the display name of the panel that edits the type; 0 when none does.
UINT PanelNameOfType(int filterType);

// Default parameters of a filter type that the panel of that display name edits; null when no
// panel of that name edits registered parameters.
std::unique_ptr<CFilterParams> DefaultParamsOfPanel(UINT nameId);

// The formats (Kernel::SupportedFormat bits) of the images of a colour order: every RGB,
// CMYK or grey layout; 0 for an order of none of them.
DWORD SupportMaskFromColourOrder(int colourOrder);

} // namespace OndixCorvane
