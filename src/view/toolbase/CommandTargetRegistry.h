#pragma once
// The command targets the main frame creates, in the order they are created, each under its
// place in the frame's list (which differs from the creation order). A library that defines
// targets adds them with its own Register function, for example RegisterLayerTargets(registry)
// beside the layer command target; start-up fills the program's registry and the main frame
// creates every target of it once.
#include "src/view/toolbase/BaseCt.h"
#include "src/util/FactoryRegistry.h"

class CXTPMDIFrameWnd;

// A factory gets the main frame.
using CommandTargetRegistry = FactoryRegistry<int, CBaseCt, CXTPMDIFrameWnd&>;

// The program's registry: empty until start-up registers the targets.
CommandTargetRegistry& ProgramCommandTargets();
