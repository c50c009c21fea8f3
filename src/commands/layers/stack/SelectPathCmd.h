#pragma once
// The Paths tab's path selection: CSelectPathCmd makes the document's path of the stored
// name (the path object's, given at construction) the active one; CDeselectPathCmd leaves no
// path active. Neither is an undo step.
#include "src/commands/base/ParamCmd.h"

#include <string>

class CPathObject;

class CSelectPathCmd : public CParamCmd<CSelectPathCmd> {
    DECLARE_SERIAL(CSelectPathCmd)
public:
    CSelectPathCmd();
    // Takes the path object's name.
    explicit CSelectPathCmd(const CPathObject& path);

    // The path name.
    static const CParamSchema<CSelectPathCmd>& Schema();
    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without a document or a path of that name.
    int Do() override;

private:
    std::string m_name;
};

class CDeselectPathCmd : public CCmd {
    DECLARE_SERIAL(CDeselectPathCmd)
public:
    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without a document or an active path.
    int Do() override;
};
