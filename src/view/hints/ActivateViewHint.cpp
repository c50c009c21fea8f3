/*
 * Implements the run-time creation support that DECLARE_DYNCREATE declares for CActivateViewHint.
 */
#include "src/view/hints/ActivateViewHint.h"

IMPLEMENT_DYNCREATE(CActivateViewHint, CObject)
