/*
 * Undoes the adding, removing and editing of stored selection channels. The add and remove records
 * answer each other, and ownership of the channel passes between the document and the remove
 * record. The edit record answers its own type, trading the present region for the recorded one.
 * Channels in the document are found by id at the time of the undo.
 */
#include "src/undo/records/UndoAlphaChannels.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/RegionCopy.h"
#include "src/undo/records/SelectEditChannel.h"
#include "src/undo/records/UndoFactory.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoAddAlphaChannel, CUndoEvent, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CUndoRemoveAlphaChannel, CUndoEvent, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(UndoAlphaChannelEdit, CUndoEvent, VERSIONABLE_SCHEMA | 10)

void CUndoAddAlphaChannel::SetChannel(const CSelectionChannel& channel)
{
    m_channelId = channel.GetChannelId();
}

Kernel::CPtr<CUndoEvent> CUndoAddAlphaChannel::Undo()
{
    // A record without a document and a channel that is gone both end here, before anything
    // changes.
    CSelectionChannel* channel = m_document ? m_document->FindChannelById(m_channelId) : nullptr;
    if (!channel) return nullptr;
    const Kernel::CPtr<CUndoRemoveAlphaChannel> inverse =
        CreateUndoRecord<CUndoRemoveAlphaChannel>(m_document, UndoType::RemoveAlphaChannel);
    std::unique_ptr<CSelectionChannel> removed = m_document->RemoveChannel(channel);
    // The inverse takes ownership; if none could be made, the channel is destroyed when this
    // function returns.
    if (inverse) inverse->SetChannel(std::move(removed));
    SelectEditChannel(*m_document, EditTarget::LayerPixels, true);
    m_document->SetModifiedAndUpdateAll(Hint::AlphaChannelDeleted);
    return inverse;
}

void CUndoAddAlphaChannel::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    OCFF::Serialize(ar, m_channelId);
}

CUndoRemoveAlphaChannel::CUndoRemoveAlphaChannel() = default;
CUndoRemoveAlphaChannel::CUndoRemoveAlphaChannel(CTavrinDoc* document) : CUndoEvent(document, 0) {}
CUndoRemoveAlphaChannel::~CUndoRemoveAlphaChannel() = default;

void CUndoRemoveAlphaChannel::SetChannel(std::unique_ptr<CSelectionChannel> channel)
{
    // A null channel leaves the record as it was, and Undo then has nothing to put back.
    if (!channel) return;
    m_channelId = channel->GetChannelId();
    m_channel = std::move(channel);
}

Kernel::CPtr<CUndoEvent> CUndoRemoveAlphaChannel::Undo()
{
    if (!m_document || !m_channel) return nullptr;
    const Kernel::CPtr<CUndoAddAlphaChannel> inverse =
        CreateUndoRecord<CUndoAddAlphaChannel>(m_document, UndoType::AddAlphaChannel);
    // Moving the channel into the document empties m_channel, so this pointer is kept for the
    // calls below. A second Undo finds no channel and answers null.
    CSelectionChannel* channel = m_channel.get();
    m_document->AddChannel(std::move(m_channel));
    if (inverse) inverse->SetChannel(*channel);
    SelectEditChannel(*m_document, channel->GetChannelId(), true);
    m_document->SetModifiedAndUpdateAll(Hint::AlphaChannelAdded);
    return inverse;
}

std::int64_t CUndoRemoveAlphaChannel::GetMemorySize() const
{
    const CRegion* region = m_channel ? m_channel->GetRegion() : nullptr;
    return 48 + (region ? region->GetMemoryUsage() : 0);
}

void CUndoRemoveAlphaChannel::Serialize(CArchive& ar)
{
    int schema = 10;
    // The schema comes before the base part here, while the other two records write it after;
    // stored data depends on that order.
    OCFF::SerializeSchema(ar, schema);
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeOwned(ar, m_channel);
    OCFF::Serialize(ar, m_channelId);
    // The id is stored apart from the channel, so a channel just read is given its recorded id
    // here.
    if (m_channel) m_channel->SetChannelId(m_channelId);
}

UndoAlphaChannelEdit::UndoAlphaChannelEdit() = default;
UndoAlphaChannelEdit::UndoAlphaChannelEdit(CTavrinDoc* document) : CUndoEvent(document, 0) {}
UndoAlphaChannelEdit::~UndoAlphaChannelEdit() = default;

void UndoAlphaChannelEdit::SetChannel(const CSelectionChannel& channel)
{
    m_channelId = channel.GetChannelId();
    // A copy of its own keeps the record unaffected by the edit that follows.
    m_region = CopyOfRegion(channel.GetRegion());
}

Kernel::CPtr<CUndoEvent> UndoAlphaChannelEdit::Undo()
{
    CSelectionChannel* channel = m_document ? m_document->FindChannelById(m_channelId) : nullptr;
    if (!channel) return nullptr;
    const Kernel::CPtr<UndoAlphaChannelEdit> inverse =
        CreateUndoRecord<UndoAlphaChannelEdit>(m_document, UndoType::AlphaChannelEdit);
    // The inverse must copy the present region before the next line replaces it.
    if (inverse) inverse->SetChannel(*channel);
    // The channel gets a copy and the record keeps its own region. A recorded null puts back the
    // state of having no region.
    channel->SetRegion(CopyOfRegion(m_region.get()));
    m_document->SetModifiedAndUpdateAll(Hint::AlphaChannelEdited);
    return inverse;
}

std::int64_t UndoAlphaChannelEdit::GetMemorySize() const
{
    return 56 + (m_region ? m_region->GetMemoryUsage() : 0);
}

void UndoAlphaChannelEdit::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    UndoArchive::SerializeOwned(ar, m_region);
    OCFF::Serialize(ar, m_channelId);
}
