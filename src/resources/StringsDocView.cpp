// Built-in texts of the document view and its frame: command names and the caption's parts.
#include "platform/common/ResString.h"

namespace {

const bool kDocViewTextsInstalled = (OCStringTable::Instance().Install({
                             {239, "New Layer"},
                             {444, "Greyscale"},
                             {476, "Mask"},
                             {587, "RGB"},
                             {787, "Depth Map"},
                             {826, "CMYK"},
                             {997, "Layer Opacity"},
                             {16417, "Paint to Select"},
                             {16509, "%d Bits/Channel"},
                             {16575, "Filter Mask"},
                             {61225, "Set Selection"},
                             {61699, "Save changes to %s?"},
                         }),
                         true);

} // namespace
