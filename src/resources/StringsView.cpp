// Built-in texts of the views: default item names and the copy suffix.
#include "platform/common/ResString.h"

namespace {

const bool kViewTextsInstalled = (OCStringTable::Instance().Install({
                             {789, "Layer"},
                             {836, "Path"},
                             {852, "Copy"},
                             {1060, "Group"},
                             {1238, "Macro"},
                             {16604, "Filter Group"},
                             {61238, "Alpha"},
                         }),
                         true);

} // namespace
