#pragma once
// The Paths tab's path commands, each one undo step: a path from the selection (the selection
// is emptied), deleting, duplicating and renaming a document path, the selection from the
// active path, and filling or stroking the active path in the edit target. Their dialogs are
// asked through PathCommandHooks.
#include "src/commands/base/ParamCmd.h"
#include "src/undo/core/CommandRegistry.h"

#include <functional>
#include <string>

// What the path dialogs show and give back; a dialog not installed counts as confirmed with
// the values it was given.
struct PathCommandHooks {
    std::function<bool(int& smoothness)> selectionToPathDialog;
    std::function<bool(int& featherRadius, int& mode, bool& antialias)> pathToSelectionDialog;
    std::function<bool(std::string& name)> pathPropertiesDialog;
};
PathCommandHooks& GetPathCommandHooks();

class CCreatePathFromSelectionCmd : public CParamCmd<CCreatePathFromSelectionCmd> {
    DECLARE_SERIAL(CCreatePathFromSelectionCmd)
public:
    CCreatePathFromSelectionCmd();

    // Smoothness.
    static const CParamSchema<CCreatePathFromSelectionCmd>& Schema();
    // "Selection to Path".
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    bool EditParams() override;
    // The new path outlines the selected pixels and becomes active; the selection is emptied.
    // NothingDone without a selection; Cancelled with the dialog.
    int Do() override;

private:
    int m_smoothness = 50;
};

class CDeletePathCmd : public CCmd {
    DECLARE_SERIAL(CDeletePathCmd)
public:
    // "Delete Path".
    std::string GetDescription(int) const override;
    // NothingDone unless a document path is active (a vector mask is not deleted here).
    int Do() override;
};

class CDuplicatePathCmd : public CCmd {
    DECLARE_SERIAL(CDuplicatePathCmd)
public:
    // "Duplicate Path".
    std::string GetDescription(int) const override;
    // A copy of the active path (a vector mask's too) as a new document path named as a copy.
    int Do() override;
};

class CFillPathCmd : public CParamCmd<CFillPathCmd> {
    DECLARE_SERIAL(CFillPathCmd)
public:
    CFillPathCmd();

    // Antialias, feather radius, blend mode, opacity, preserve transparency.
    static const CParamSchema<CFillPathCmd>& Schema();
    // "New Path".
    std::string GetDescription(int) const override;
    // Fills the path's area (inside the selection when there is one) with the foreground
    // colour of the edit target. NothingDone without an active layer or path.
    int Do() override;

private:
    bool m_antialias = true;
    int m_featherRadius = 0;
    DWORD m_blendMode = 0;
    int m_opacity = 100;
    bool m_preserveTransparency = false;
};

class CPathToSelectionCmd : public CParamCmd<CPathToSelectionCmd> {
    DECLARE_SERIAL(CPathToSelectionCmd)
public:
    enum Mode : int { Replace = 0, Add = 1, Subtract = 2, Intersect = 3 };

    CPathToSelectionCmd();
    CPathToSelectionCmd(int featherRadius, int mode, bool antialias);

    // Feather radius, mode, antialias.
    static const CParamSchema<CPathToSelectionCmd>& Schema();
    // "New Selection" to replace, else "Modify Selection".
    std::string GetDescription(int) const override;
    bool HasEditableParams() const override { return true; }
    bool EditParams() override;
    // Combines the path's area into the selection; afterwards no path is active.
    int Do() override;

private:
    int m_featherRadius = 0;
    int m_mode = Replace;
    bool m_antialias = true;
};

class CSetPathNameCmd : public CCmd {
    DECLARE_SERIAL(CSetPathNameCmd)
public:
    // "Rename Path".
    std::string GetDescription(int) const override;
    // Asks for the active document path's new name; Cancelled when the user cancels.
    int Do() override;
    void Undo() override;
    void Redo() override;

private:
    int Rename(const std::string& name);

    std::string m_oldName;
    std::string m_newName;
    int m_pathIndex = -1;
};

class CStrokePathCmd : public CCmd {
    DECLARE_SERIAL(CStrokePathCmd)
public:
    // "Stroke Path".
    std::string GetDescription(int) const override;
    // Strokes the active path with the current brush tool; NothingDone with a tool that is
    // no brush, or with the clone tool before a source is set (told in a message).
    int Do() override;
};

// Files the path commands under their class names.
void RegisterPathCommands(CommandRegistry& registry);
