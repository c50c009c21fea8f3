#pragma once
// How an opened HDR file's float planes become a picture: the tone-mapping dialog, which the
// HDR dialogs' library offers and the application installs at start-up (tests replace it).
// It takes the planes blue, green, red and answers the picture, or none when the user
// cancelled. Without it no HDR file opens.
#include "platform/kernel/BaseBitmap.h"

#include <functional>
#include <vector>

class LockedBitmap;

using HdrFileToneMapping =
    std::function<Kernel::CPtr<LockedBitmap>(std::vector<Kernel::CPtr<Kernel::CBaseBitmap>> blueGreenRed)>;

HdrFileToneMapping& GetHdrFileToneMapping();
