#pragma once
// A row of the Layer Effects dialog's list: its text, how deep it sits under the rows above
// it, and its check box (if any). A sub-page's check box is greyed while a row above it with
// a smaller indent (its page, that page's page, ...) is unchecked; its own state stays.
#include <string>
#include <vector>

struct CEffectListItem {
    std::string text;
    int indent = 0;
    bool hasCheck = true;
    bool checked = false;
};

// Whether an ancestor of the item, found by the indents above it, has an unchecked box.
bool IsAncestorUnchecked(const std::vector<CEffectListItem>& items, int index);
