/*
 * The answer is null on each call, so callers must cope with having no selection.
 */
#include "src/dialogs/base/TypeLayerSelection.h"

Prosel::CSelection* GetActiveTypeLayerSelection() { return nullptr; }
