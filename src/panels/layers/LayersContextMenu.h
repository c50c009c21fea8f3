#pragma once
// The Layers tree's context menus: the layer menu, with "Edit Fill..." for a vector, shape or
// text layer and "Edit Adjustment Layer..." for an adjustment layer, and the mask menu of a
// mask thumbnail. Their commands go to the layer command target.
#include "platform/ui/core/MenuResource.h"

#include <vector>

class CLayer;

// Active: the document's active layer, or null.
std::vector<MenuItemDef> LayerContextMenu(const CLayer* active);
std::vector<MenuItemDef> LayerMaskContextMenu();
