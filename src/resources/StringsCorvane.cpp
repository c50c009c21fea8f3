// Built-in texts of the program's photo-workspace sessions: their names and the profile
// files of the Quenvel session.
#include "platform/common/ResString.h"

namespace {

const bool kCorvaneTextsInstalled = (OCStringTable::Instance().Install({
                             {1246, "Filter Gallery"},
                             {1653, "Filter Gallery"},
                             {1786, "Quenvel Profile (*.qzl)|*.qzl||"},
                             {1787, ".qzl"},
                             {5117, "Quenvel"},
                         }),
                         true);

} // namespace
