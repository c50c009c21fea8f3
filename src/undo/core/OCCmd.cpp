/*
 * Supplies the run-time class information of the abstract command base.
 */
#include "src/undo/core/OCCmd.h"

IMPLEMENT_DYNAMIC(OCCmd, CObject)
