#pragma once
// Puts photo-workspace sessions into the program: the host's session maker makes a Corvane
// session parented to the main window, and the session's window maker the session dialog.
#include "src/corvane/engine/CorvaneExport.h"

namespace OndixCorvane {

ONDIX_CORVANE_API void InstallCorvaneWorkspace();

} // namespace OndixCorvane
