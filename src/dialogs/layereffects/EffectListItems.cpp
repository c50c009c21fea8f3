/*
 * Walks up the list from an item and lowers the indent at each ancestor met, so siblings and their
 * sub-rows are passed over.
 */
#include "src/dialogs/layereffects/EffectListItems.h"

bool IsAncestorUnchecked(const std::vector<CEffectListItem>& items, int index)
{
    if (index < 0 || index >= int(items.size())) return false;
    int indent = items[size_t(index)].indent;
    for (int i = index - 1; i >= 0 && indent > 0; --i) {
        const CEffectListItem& above = items[size_t(i)];
        if (above.indent >= indent) continue;
        if (above.hasCheck && !above.checked) return true;
        indent = above.indent;
    }
    return false;
}
