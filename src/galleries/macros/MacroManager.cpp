#include "src/galleries/macros/MacroManager.h"

#include <vector>

Kernel::CPtr<CGalleryItem> CMacroManager::DoCreateItem(CGalleryGroup& group, CGalleryObserver*)
{
    std::vector<const CGalleryItem*> items;
    for (int i = 0; i < group.GetItemCount(); ++i) items.push_back(group.GetItem(i));
    Kernel::CPtr<CGalleryItem> macro(new CMacroItem);
    macro->SetName(FirstFreeNumberedName("Macro", items));
    return macro;
}

int CMacroManager::MacroIndex(int group, const CMacroItem* macro) const { return macro ? FindItem(group, macro) : -1; }

void CMacroManager::AppendCommand(CCmd* command, int group, CMacroItem* macro)
{
    const int index = MacroIndex(group, macro);
    if (index < 0 || !command) return;
    macro->AppendCommand(command);
    NotifyItemChanged(group, index, nullptr);
}

void CMacroManager::InsertCommand(CCmd* command, const CCmd* after, int group, CMacroItem* macro)
{
    const int index = MacroIndex(group, macro);
    if (index < 0 || !command) return;
    macro->InsertCommand(command, after);
    NotifyItemChanged(group, index, nullptr);
}

void CMacroManager::RemoveCommand(const CCmd* command, int group, CMacroItem* macro)
{
    const int index = MacroIndex(group, macro);
    if (index < 0 || !macro->RemoveCommand(command)) return;
    NotifyItemChanged(group, index, nullptr);
}

CMacroManager& GetMacroManager()
{
    static CMacroManager manager;
    return manager;
}
