#pragma once
// The library's commands that can take keyboard shortcuts: one group, named "Corvane", of
// fifteen rows ("CRVN_UNDO", ...), whose texts and default keys live in the library's
// resource module. Built on first use.
#include "platform/ui/core/AcceleratorDefs.h"

namespace OndixCorvane {

const OndixACC::SubContextDef& CorvaneSubContext();

} // namespace OndixCorvane
