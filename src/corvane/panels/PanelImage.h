#pragma once
// The size of the original image of a panel's session; empty without a session.
#include "platform/win/Geometry.h"

namespace OndixCorvane {
class CvnPlugin;
CSize OriginalImageSize(const CvnPlugin& panel);
} // namespace OndixCorvane
