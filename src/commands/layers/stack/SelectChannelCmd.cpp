/*
 * Switches the document's edit target and then adjusts which channels the view shows. Do first
 * asks CanSelectEditChannel, so a refused channel changes nothing, and ShowInView runs after
 * SelectEditChannel because it reads the new edit target back from the document.
 */
#include "src/commands/layers/stack/SelectChannelCmd.h"

#include "src/commands/layers/stack/LayerCommandStrings.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/records/SelectEditChannel.h"
#include "src/view/docview/TavrinView.h"

IMPLEMENT_SERIAL(CSelectChannelCmd, CCmd, VERSIONABLE_SCHEMA | 10)

CSelectChannelCmd::CSelectChannelCmd() { ResetParams(); }

// Negative channels survive the unsigned field: -1 is held as 4294967295 and GetChannel turns it
// back into -1.
CSelectChannelCmd::CSelectChannelCmd(int channel, bool show, bool exclusive)
    : m_channel(DWORD(channel)), m_show(show), m_exclusive(exclusive)
{
}

const CParamSchema<CSelectChannelCmd>& CSelectChannelCmd::Schema()
{
    static const CParamSchema<CSelectChannelCmd> schema(10, {
        ParamField<&CSelectChannelCmd::m_channel>("Channel", DWORD(-1)),
    });
    return schema;
}

void CSelectChannelCmd::CopyFrom(const CCmd& other)
{
    CParamCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CSelectChannelCmd*>(&other)) {
        // These two flags are not in the schema, so the base copy misses them.
        m_show = source->m_show;
        m_exclusive = source->m_exclusive;
    }
}

std::string CSelectChannelCmd::GetDescription(int) const
{
    return LayerCommandStrings::Text(LayerCommandStrings::IDS_SELECT_CHANNEL);
}

int CSelectChannelCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    const int channel = GetChannel();
    if (!CanSelectEditChannel(*document, channel)) return CmdResult::NothingDone;
    document->BeginEdit();
    SelectEditChannel(*document, channel, m_exclusive);
    ShowInView(channel);
    document->EndEdit();
    return CmdResult::Done;
}

void CSelectChannelCmd::ShowInView(int channel) const
{
    // Only a view set as the dialog parent is updated; with another parent or none, the edit
    // target changes alone.
    auto* view = dynamic_cast<CTavrinView*>(GetDialogParent());
    if (!view) return;
    const CTavrinDoc* document = GetDocument();
    if (!m_show) {
        view->SetChannelVisible(-1, true, false);
        return;
    }
    const int target = document->GetEditTarget();
    // A stored channel such as 1000 shows the document's current channel id, colour index 2 shows
    // 2, and -2 shows the mask's target value.
    const int shown = target == EditTarget::AlphaChannel ? document->GetCurrentChannelId()
                      : document->IsColourChannelIndex(channel) ? channel
                                                                : target;
    const bool clearFirst = target == EditTarget::AlphaChannel || m_exclusive;
    // A channel that is already visible is left alone, and then nothing is cleared either.
    if (!view->IsChannelVisible(shown)) view->SetChannelVisible(shown, true, clearFirst);
}
