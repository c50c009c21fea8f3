/*
 * Passes a channel and a show flag on to the active view. The channel is kept as a DWORD for the
 * schema and cast back to int on use, so -1 survives the round trip.
 */
#include "src/commands/layers/stack/ShowChannelCmd.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/view/docview/TavrinView.h"

IMPLEMENT_SERIAL(CShowChannelCmd, CCmd, VERSIONABLE_SCHEMA | 11)

CShowChannelCmd::CShowChannelCmd() { ResetParams(); }

CShowChannelCmd::CShowChannelCmd(int channel, bool show) : CShowChannelCmd()
{
    m_channel = DWORD(channel);
    m_show = show;
}

namespace {
// Schemas before 11 stored a colour channel as its bit (1, 2, 4); later ones store its index.
void ShowChannelFromBit(CShowChannelCmd& command, int)
{
    // Bit 4 becomes index 2, while other values such as -1 stay as they are. The conversion must
    // run once only: a second pass would turn 2 into 1 and then into 0.
    switch (command.GetChannel()) {
    case 1: command.SetChannel(0); break;
    case 2: command.SetChannel(1); break;
    case 4: command.SetChannel(2); break;
    default: break;
    }
}
} // namespace

const CParamSchema<CShowChannelCmd>& CShowChannelCmd::Schema()
{
    static const CParamSchema<CShowChannelCmd> schema(11, {
        ParamField<&CShowChannelCmd::m_show>("Show", false),
        ParamField<&CShowChannelCmd::m_channel>("Channel", DWORD(-1)),
    }, &ShowChannelFromBit);
    return schema;
}

std::string CShowChannelCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SHOW_LAYERS);
}

int CShowChannelCmd::Do()
{
    // The cast gives null both for a missing parent and for a parent of another type, and either
    // ends in NothingDone.
    auto* view = dynamic_cast<CTavrinView*>(GetDialogParent());
    if (!view) return CmdResult::NothingDone;
    view->SetChannelVisible(int(m_channel), m_show, false);
    return CmdResult::Done;
}
