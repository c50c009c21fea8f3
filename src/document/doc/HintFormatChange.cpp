/*
 * Defines the runtime class that lets receivers recognise this hint by type.
 */
#include "src/document/doc/HintFormatChange.h"

IMPLEMENT_DYNAMIC(CHintFormatChange, CObject)
