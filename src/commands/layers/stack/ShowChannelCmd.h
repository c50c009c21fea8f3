#pragma once
// CShowChannelCmd: shows or hides a channel in the active view (-1 all colour channels, a
// colour channel index or a stored channel's id). The document is not touched.
#include "src/commands/base/ParamCmd.h"

class CShowChannelCmd : public CParamCmd<CShowChannelCmd> {
    DECLARE_SERIAL(CShowChannelCmd)
public:
    CShowChannelCmd();
    CShowChannelCmd(int channel, bool show);

    // The show flag and the channel.
    static const CParamSchema<CShowChannelCmd>& Schema();

    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without an active view.
    int Do() override;

    int GetChannel() const { return int(m_channel); }
    void SetChannel(int channel) { m_channel = DWORD(channel); }

private:
    bool m_show = false;
    DWORD m_channel = DWORD(-1);
};
