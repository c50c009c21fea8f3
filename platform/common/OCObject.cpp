/*
 * Supplies the run-time class record that links OCObject to its base CObject.
 */
#include "platform/common/OCObject.h"

IMPLEMENT_DYNAMIC(OCObject, CObject)
