#pragma once
// CMacroManager: the macro gallery. Its groups are the macro categories, its items macros
// (CMacroItem); a new macro is named "Macro 1", "Macro 2", ... within its category, and a macro
// is deleted without asking. The step operations tell the observers that the macro changed
// and mark its category modified.
#include "src/galleries/core/GalleryManager.h"
#include "src/galleries/macros/MacroItem.h"

class CMacroManager : public CGalleryManager {
public:
    CMacroManager() : CGalleryManager("hjz") {}

    std::string GetFolderKey() const override { return "MacrosDir"; }
    Kernel::CPtr<CGalleryItem> DoCreateItem(CGalleryGroup& group, CGalleryObserver* sender) override;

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
