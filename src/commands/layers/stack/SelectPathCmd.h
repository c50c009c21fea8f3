#pragma once
// Path selection: CSelectPathCmd (the Paths tab) makes the document's path of the stored name
// (the path object's, given at construction) the active one; CSelectLayerPathCmd (the Layers
// tab) a layer's own path; CDeselectPathCmd leaves no path active. None is an undo step.
#include "src/commands/base/ParamCmd.h"

#include <string>

class CLayer;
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

// Makes a layer's path (its vector mask) the active path, with no item selected; without a
// layer no path is active.
class CSelectLayerPathCmd : public CCmd {
    DECLARE_SERIAL(CSelectLayerPathCmd)
public:
    CSelectLayerPathCmd() = default;
    explicit CSelectLayerPathCmd(CLayer* layer) : m_layer(layer) {}
    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without a document.
    int Do() override;

private:
    CLayer* m_layer = nullptr;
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
