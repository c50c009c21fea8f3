#pragma once
// CMacroManager: the macro gallery. Its groups are the macro categories, its items macros
// (CMacroItem); a new macro is offered the name "Macro 1", "Macro 2", ... within its category,
// and a macro is deleted without asking. The step operations tell the observers that the macro changed
// and mark its category modified.
#include "src/galleries/core/GalleryManager.h"
#include "src/galleries/macros/MacroItem.h"

class CMacroManager : public CGalleryManager {
public:
    CMacroManager() : CGalleryManager("hjz") {}

    std::string GetFolderKey() const override { return "MacrosDir"; }
    // Asks for the new macro's name in the macro options dialog, offering "Macro n"; an empty
    // answer keeps that name. None on Cancel.
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender) override;
    // Renames the macro in the macro options dialog (an empty name too); false on Cancel.
    bool DoEditItem(CGalleryGroup& group, CGalleryItem* item, CGalleryObserver* sender) override;

    // Both take the step over: one the manager refuses (its macro is not in the group) is released.
    void AppendCommand(CCmd* command, int group, CMacroItem* macro);
    // Right after `after`, or first when `after` is not a step of the macro.
    void InsertCommand(CCmd* command, const CCmd* after, int group, CMacroItem* macro);
    void RemoveCommand(const CCmd* command, int group, CMacroItem* macro);

private:
    // The macro's index in the group; -1 (and nothing is done) when it is not there.
    int MacroIndex(int group, const CMacroItem* macro) const;
};

// The program's macro gallery.
CMacroManager& GetMacroManager();
