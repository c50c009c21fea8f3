#pragma once
// The one undo step of a long edit of a layer (a warp), recording the layer against a copy of
// how it was when the edit began. The first commit adds the step through a command session;
// later records bring the same step up to date while it is still the last step done (its
// records brought back from their page file and paged out again). Otherwise, when commit is
// set, a new step begins.
#include "platform/kernel/RefCount.h"

#include <string>

class CCmd;
class CLayer;
class CTavrinDoc;

void RecordLayerEditStep(Kernel::CPtr<CCmd>& step, CTavrinDoc& document, CLayer& layer, const CLayer& copy,
                         const std::string& name, bool commit = true);
