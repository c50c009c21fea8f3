#pragma once
// The host's global script functions besides the value types' constructors.
#include "platform/raster/BlendMode.h"
#include "platform/regression/ScriptValues.h"

#include <string>

namespace OndixRegression {

// The file of the running host's resources folder (invalid without a running host).
Resource GetResource(const std::string& name);
// The blend mode of the raster library's number, and back.
inline BlendMode::Type MakeBlendMode(int mode) { return BlendMode::Type(mode); }
inline int BlendModeNumber(BlendMode::Type mode) { return int(mode); }

} // namespace OndixRegression
