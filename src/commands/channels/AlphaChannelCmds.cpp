/*
 * Adds an alpha channel to a document or renames the active one, with two ways of undoing.
 * Creation hands the new channel to the document, selects it and files an undo record. Renaming
 * keeps the channel's id and both names in the command, and Do, Undo and Redo all pass through
 * Rename.
 */
#include "src/commands/channels/AlphaChannelCmds.h"

#include "src/commands/channels/ChannelCommandStrings.h"
#include "src/commands/layers/stack/SelectChannelCmd.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoAlphaChannels.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"
#include "src/document/names/DocumentNameGenerators.h"

IMPLEMENT_SERIAL(CreateAlphaChannelCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(SetAlphaChannelPropertiesCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {
SetAlphaChannelPropertiesCmd::PropertiesDialog& ChannelPropertiesDialog()
{
    // Built on first use, so SetPropertiesDialog can be called at any time. It starts empty, which
    // Do takes as having no dialog.
    static SetAlphaChannelPropertiesCmd::PropertiesDialog dialog;
    return dialog;
}
} // namespace

// --- CreateAlphaChannelCmd ---

std::string CreateAlphaChannelCmd::GetDescription(int) const
{
    return ChannelCommandStrings::Text(ChannelCommandStrings::IDS_NEW_CHANNEL);
}

int CreateAlphaChannelCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    const std::string name = AlphaChannelNameGenerator(document).GenerateName();
    auto region = std::make_unique<CRegion>(document->GetBitsPerChannel());
    if (!region->Create(document->GetCanvasRect(), 0, document->GetBitsPerChannel())) return CmdResult::NothingDone;
    // The region is 0 throughout and still has to span the canvas, so the dropping of empty
    // content is turned off.
    region->SetDropEmpty(false);
    auto channel = std::make_unique<CSelectionChannel>(std::move(region), name);
    const int id = document->GetFreeChannelId();
    channel->SetChannelId(id);
    // The move below leaves the unique_ptr null, so the undo record needs this reference to the
    // channel itself.
    const CSelectionChannel& added = *channel;
    document->AddChannel(std::move(channel));
    // Selecting the channel makes it the current one and the edit target.
    Kernel::CPtr<CCmd> select(new CSelectChannelCmd(id, true, true));
    select->SetDocument(document);
    select->Do();
    // The record can be null; the channel is then added without an undo event.
    if (const auto record = CreateUndoRecord<CUndoAddAlphaChannel>(document, UndoType::AddAlphaChannel)) {
        record->SetChannel(added);
        AddUndoEvent(record.get());
    }
    document->SetModifiedAndUpdateAll(Hint::AlphaChannelAdded);
    return CmdResult::Done;
}

// --- SetAlphaChannelPropertiesCmd ---

SetAlphaChannelPropertiesCmd::SetAlphaChannelPropertiesCmd() { ResetParams(); }

const CParamSchema<SetAlphaChannelPropertiesCmd>& SetAlphaChannelPropertiesCmd::Schema()
{
    // Only the name is a parameter. The old name and the channel id are left out of storing and
    // copying, since Do sets them on each run.
    static const CParamSchema<SetAlphaChannelPropertiesCmd> schema(10, {
        ParamField<&SetAlphaChannelPropertiesCmd::m_name>("Name", std::string()),
    });
    return schema;
}

void SetAlphaChannelPropertiesCmd::SetPropertiesDialog(PropertiesDialog dialog)
{
    ChannelPropertiesDialog() = std::move(dialog);
}

std::string SetAlphaChannelPropertiesCmd::GetDescription(int) const
{
    return ChannelCommandStrings::Text(ChannelCommandStrings::IDS_SET_CHANNEL_PROPERTIES);
}

int SetAlphaChannelPropertiesCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const CSelectionChannel* channel = document ? document->GetActiveChannel() : nullptr;
    if (!channel) return CmdResult::NothingDone;
    // The dialog edits a copy that starts from the channel's present name, not from m_name.
    // Cancelling therefore leaves both the command and the channel as they were.
    if (IsInteractive() && ChannelPropertiesDialog()) {
        std::string name = channel->GetName();
        if (!ChannelPropertiesDialog()(name)) return CmdResult::Cancelled;
        m_name = name;
    }
    // Both are taken before Rename, which finds the channel by this id and overwrites the name
    // that Undo needs.
    m_channelId = channel->GetChannelId();
    m_oldName = channel->GetName();
    Rename(m_name);
    return CmdResult::Done;
}

void SetAlphaChannelPropertiesCmd::Undo() { Rename(m_oldName); }

void SetAlphaChannelPropertiesCmd::Redo() { Rename(m_name); }

void SetAlphaChannelPropertiesCmd::Rename(const std::string& name)
{
    CTavrinDoc* document = GetDocument();
    // Looked up afresh on each call, so no channel pointer is kept between undo and redo; if the
    // id is not found, nothing changes.
    CSelectionChannel* channel = document ? document->FindChannelById(m_channelId) : nullptr;
    if (!channel) return;
    channel->SetName(name);
    document->SetModifiedAndUpdateAll(Hint::AlphaChannelEdited);
}
