#pragma once
// CLockLayerCmd: locks or unlocks a part of the active layer: its transparency (kind 0), its
// pixels (1), its position (2) or all of it (3). One undo step that gives the locks back.
#include "src/commands/base/ParamCmd.h"

class CLockLayerCmd : public CParamCmd<CLockLayerCmd> {
    DECLARE_SERIAL(CLockLayerCmd)
public:
    enum Kind : int { Transparency = 0, Pixels = 1, Position = 2, All = 3 };

    CLockLayerCmd();
    CLockLayerCmd(int kind, bool lock) : CLockLayerCmd()
    {
        m_kind = kind;
        m_lock = lock;
    }

    // Kind, then the value.
    static const CParamSchema<CLockLayerCmd>& Schema();
    // The lock kind's name; empty for an unknown kind, which acts like kind 0.
    std::string GetDescription(int) const override;
    // NothingDone without a document or active layer.
    int Do() override;

private:
    int m_kind = Transparency;
    bool m_lock = true;
};
