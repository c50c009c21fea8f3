#pragma once
// What the Macros tab's command target reads and sets in the tab: the category its tree shows
// and the selected row, a macro row or a step row under its macro.
#include <functional>

class CCmd;
class CGalleryObserver;
class CMacroItem;
class CMacroManager;
struct MacroDrop;

class IMacrosPane {
public:
    virtual ~IMacrosPane() = default;
    virtual CMacroManager& GetManager() const = 0;
    // The category the tree shows; -1 for none.
    virtual int GetCurrentCategory() const = 0;
    // The macro of the selected row (also of a step row); null without a selection.
    virtual CMacroItem* GetSelectedMacro() const = 0;
    // The step of a selected step row; null for a macro row.
    virtual CCmd* GetSelectedStep() const = 0;
    // Selects the row of the step of the macro, or the macro's own row for a null step;
    // false when the tree shows no such row.
    virtual bool SelectRow(const CMacroItem* macro, const CCmd* step) = 0;
    // The observer on whose behalf the tab's gallery changes are made (the tree).
    virtual CGalleryObserver* GetObserver() = 0;
    // Who carries out the tree's drops; an empty handler: nobody.
    virtual void SetDropHandler(std::function<void(const MacroDrop&)> handler) = 0;
};

// A row dropped in the tree: the dragged row, the row it goes after (none: macro null) and,
// for a step, the macro row it goes into.
struct MacroDrop {
    CMacroItem* macro = nullptr; // the dragged macro, or the macro of the dragged step
    CCmd* step = nullptr;        // the dragged step; null when a macro is dragged
    CMacroItem* afterMacro = nullptr;
    const CCmd* afterStep = nullptr; // null when the row it goes after is a macro row
    CMacroItem* parent = nullptr;
};
