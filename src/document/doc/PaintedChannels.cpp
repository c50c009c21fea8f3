#include "src/document/doc/PaintedChannels.h"

#include "src/document/doc/TavrinDoc.h"

unsigned PaintedChannels(const CTavrinDoc& document)
{
    // The paint engine takes bit 0 as a grey plane's channel; all three bits cover it.
    constexpr unsigned kWholePlane = 7;
    return EditTarget::IsMaskTarget(document.GetEditTarget()) ? kWholePlane : document.GetActiveColourChannelMask();
}
