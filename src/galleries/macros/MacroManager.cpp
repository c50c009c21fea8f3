/*
 * Creates and renames macros held in gallery groups, and adds, inserts or removes their steps.
 * Each step operation first looks the macro up in the given group and stops when it is not found;
 * observers are told, with the macro's index, after the change is made. New names and renames go
 * through the gallery prompts, and every caller of GetMacroManager shares one manager.
 */
#include "src/galleries/macros/MacroManager.h"

#include "src/galleries/core/GalleryPrompts.h"

#include <vector>

Kernel::CPtr<CGalleryItem> CMacroManager::DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender)
{
    std::vector<const CGalleryItem*> items;
    for (int i = 0; i < group.GetItemCount(); ++i) items.push_back(group.GetItem(i));
    const std::string offered = FirstFreeNumberedName("Macro", items);
    std::string name = offered;
    IGalleryPrompts* prompts = GetGalleryPrompts();
    // The prompt starts from the offered name and may change it, so the offer is kept apart for an
    // answer that comes back empty.
    if (!prompts || !prompts->AskName(GalleryNameDialog::NewMacro, name, sender)) return nullptr;
    Kernel::CPtr<CGalleryItem> macro(new CMacroItem);
    macro->SetName(name.empty() ? offered : name);
    return macro;
}

bool CMacroManager::DoEditItem(CGalleryGroup&, CGalleryItem* item, CGalleryObserver* sender)
{
    return item && RenameGalleryItem(*item, GalleryNameDialog::MacroOptions, sender);
}

int CMacroManager::MacroIndex(int group, const CMacroItem* macro) const { return macro ? FindItem(group, macro) : -1; }

void CMacroManager::AppendCommand(CCmd* command, int group, CMacroItem* macro)
{
    const Kernel::CPtr<CCmd> held(command); // a refused step is released, not lost
    const int index = MacroIndex(group, macro);
    if (index < 0 || !command) return;
    macro->AppendCommand(command);
    NotifyItemChanged(group, index, nullptr);
}

void CMacroManager::InsertCommand(CCmd* command, const CCmd* after, int group, CMacroItem* macro)
{
    const Kernel::CPtr<CCmd> held(command); // a refused step is released, not lost
    const int index = MacroIndex(group, macro);
    if (index < 0 || !command) return;
    macro->InsertCommand(command, after);
    NotifyItemChanged(group, index, nullptr);
}

void CMacroManager::RemoveCommand(const CCmd* command, int group, CMacroItem* macro)
{
    const int index = MacroIndex(group, macro);
    // The index test has to come first: MacroIndex gives -1 for a null macro, so the macro is not
    // touched then. A removal that fails is not announced.
    if (index < 0 || !macro->RemoveCommand(command)) return;
    NotifyItemChanged(group, index, nullptr);
}

CMacroManager& GetMacroManager()
{
    static CMacroManager manager;
    return manager;
}
