#pragma once
// CSelectChannelCmd: makes a channel the edit target: -1 the layer pixels with every colour
// channel, -2 the layer mask, -3 the height map, -4 the current filter item's mask, a colour
// channel index, or a stored channel id (1000 and above). With show set, the active view
// shows that channel; otherwise the view shows the colour channels. Not an undo step and no
// change of the document's content; other commands call its Do directly.
#include "src/commands/base/ParamCmd.h"

class CSelectChannelCmd : public CParamCmd<CSelectChannelCmd> {
    DECLARE_SERIAL(CSelectChannelCmd)
public:
    CSelectChannelCmd();
    CSelectChannelCmd(int channel, bool show, bool exclusive);

    // The channel; the show and exclusive flags are copied but not stored.
    static const CParamSchema<CSelectChannelCmd>& Schema();
    void CopyFrom(const CCmd& other) override;

    std::string GetDescription(int) const override;
    bool CanUndo() const override { return false; }
    bool IsEdit() const override { return false; }
    // NothingDone without a document, and for a mask, height map or filter mask the active
    // layer lacks.
    int Do() override;

    int GetChannel() const { return int(m_channel); }

private:
    void ShowInView(int channel) const;

    DWORD m_channel = DWORD(-1);
    bool m_show = false;
    bool m_exclusive = true;
};
