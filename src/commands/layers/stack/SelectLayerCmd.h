#pragma once
// CSelectLayerCmd: makes a layer the one the user works on. Mode 0 selects the layer given
// (or the first one of the stored name), 1 the layer above the current one in its list, 2
// the one below, 3 the top layer, 4 the bottom layer. The kind decides how the layer
// selection changes: 0 replace, 1 add, 2 remove, 3 a range from the anchor. It is no undo
// step and does not change the picture, except that a hidden layer it selects is shown.
#include "src/commands/base/ParamCmd.h"

#include <string>
#include <vector>

class CLayer;
class CTavrinDoc;

class CSelectLayerCmd : public CParamCmd<CSelectLayerCmd> {
    DECLARE_SERIAL(CSelectLayerCmd)
public:
    enum Kind : int { Replace = 0, Add = 1, Remove = 2, Range = 3 };

    CSelectLayerCmd();
    explicit CSelectLayerCmd(DWORD mode);
    CSelectLayerCmd(CLayer* layer, int kind);

    // Mode and layer name; the kind is neither stored nor copied, so a recorded step replaces.
    static const CParamSchema<CSelectLayerCmd>& Schema();
    void CopyFrom(const CCmd& other) override;
    DWORD GetMode() const { return m_mode; }
    // The stored name of the layer that mode 0 selects.
    const std::string& GetLayerName() const { return m_name; }
    void SetLayerName(std::string name) { m_name = std::move(name); }

    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without a document or target layer; NothingNeeded when the layer already is
    // the active one.
    int Do() override;

private:
    CLayer* FindTarget(const CTavrinDoc& document, const CLayer* active);
    void ApplyKind(CTavrinDoc& document, CLayer* layer) const;
    static std::vector<CLayer*> RangeFromAnchor(const CTavrinDoc& document, const CLayer* anchor, const CLayer* layer);

    DWORD m_mode = 0;
    std::string m_name;
    CLayer* m_layer = nullptr;
    int m_kind = Replace;
};
