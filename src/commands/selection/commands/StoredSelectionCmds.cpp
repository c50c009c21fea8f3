/*
 * Builds the selection from a colour channel, layer alpha or layer mask, and moves selections to
 * and from named channels stored in open documents. The three "from" commands get a region and
 * write it over the live selection between an about-to-change and a changed hint, with the undo
 * record made before the change. Loading, and saving to another document, hand the change to a
 * nested command, so the undo record is not added by the outer one. Save, load and delete start
 * from pointers, ids or indexes held in memory and turn them into the titles and names that
 * Serialize writes and later runs search by.
 */
#include "src/commands/selection/commands/StoredSelectionCmds.h"

#include "src/commands/base/CmdRunner.h"
#include "src/commands/selection/commands/SelectionCommandHooks.h"
#include "src/commands/selection/commands/SelectionCommandStrings.h"
#include "src/commands/selection/commands/SetSelectionCmd.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/flattener/DocumentFlattener.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/SelectEditChannel.h"
#include "src/undo/records/UndoAlphaChannels.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/bitmap/LockedBitmap.h"
#include "src/util/region/Region.h"
#include "src/document/names/DocumentNameGenerators.h"

#include "platform/schema/OCFF.h"

IMPLEMENT_SERIAL(CCreateSelectionFromChannelCmd, CCmd, VERSIONABLE_SCHEMA | 11)
IMPLEMENT_SERIAL(CCreateSelectionFromLayerAlphaCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CCreateSelectionFromLayerMaskCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CSaveSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CLoadSelectionCmd, CCmd, VERSIONABLE_SCHEMA | 10)
IMPLEMENT_SERIAL(CDeleteAlphaChannelCmd, CCmd, VERSIONABLE_SCHEMA | 10)

namespace {

std::string StoredText(UINT id)
{
    return SelectionCommandStrings::Text(id);
}

void AddStoredRecord(CCmd& command, CTavrinDoc& document, int type)
{
    // Call this before the selection is altered, since the record is made from the document as it
    // stands. When the factory returns no record the command carries on without one.
    if (const auto record = CUndoFactory::CreateUndoEvent(&document, type)) command.AddUndoEvent(record.get());
}

// Writes the schema word and the CCmd part; answers the stored schema.
int SerializeCmdHead(CCmd& command, CArchive& ar, int schema)
{
    OCFF::SerializeSchema(ar, schema);
    // The qualified call bypasses virtual dispatch. A plain Serialize would land in the derived
    // override that called this helper and recurse without end.
    command.CCmd::Serialize(ar);
    return schema;
}

// The selection becomes the region alone: emptied, laid over the canvas at the depth and the
// region added. False when the canvas mask cannot be made.
bool ReplaceSelection(CTavrinDoc& document, const CRegion& region, int depth)
{
    // The selection region is dereferenced unchecked, so callers must have tested it for null
    // first.
    CRegion& selection = *document.GetSelectionRegion();
    selection.Empty();
    // The fresh mask spans the canvas at value 0, so adding the region to it yields the region
    // alone. The short circuit keeps Combine from running on a mask that was not made.
    if (!selection.Create(document.GetCanvasRect(), 0, depth) || !selection.Combine(region, CRegion::Add))
        return false;
    selection.CropToContent();
    return true;
}

// The title as documents are matched by it: up to its last ".".
std::string TitleStem(const std::string& title)
{
    // "photo.v2.png" gives "photo.v2"; a title without a dot is kept whole, and one whose only dot
    // comes first gives an empty stem.
    const size_t dot = title.rfind('.');
    return dot == std::string::npos ? title : title.substr(0, dot);
}

// The step that adds a stored channel to a document other than the active one: it runs on
// that document's own stack, so its undo removes the channel there.
class CAddStoredChannelCmd : public CCmd {
public:
    CAddStoredChannelCmd(std::unique_ptr<CSelectionChannel> channel) : m_channel(std::move(channel)) {}
    std::string GetDescription(int) const override
    {
        return StoredText(SelectionCommandStrings::IDS_SAVE_SELECTION);
    }
    // The step holds its channel only in memory and serialises nothing; the name and title a macro
    // needs are in the CSaveSelectionCmd that starts it.
    bool IsRecordable() const override { return false; }
    int Do() override;

private:
    std::unique_ptr<CSelectionChannel> m_channel;
};

// Appends the channel with its next free id between the edit bracket, recording the addition
// on the document.
void AddStoredChannel(CCmd& command, CTavrinDoc& document, std::unique_ptr<CSelectionChannel> channel)
{
    document.BeginEdit();
    // The id is taken while the channel is still outside the document, and must be set before
    // ownership passes on.
    channel->SetChannelId(document.GetFreeChannelId());
    // The move below empties the pointer but does not relocate the channel, so this reference
    // still reaches it for the undo record.
    const CSelectionChannel& added = *channel;
    document.AddChannel(std::move(channel));
    document.EndEdit();
    if (const auto record = CreateUndoRecord<CUndoAddAlphaChannel>(&document, UndoType::AddAlphaChannel)) {
        record->SetChannel(added);
        command.AddUndoEvent(record.get());
    }
    document.SetModifiedAndUpdateAll(Hint::AlphaChannelAdded);
}

int CAddStoredChannelCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !m_channel) return CmdResult::NothingDone;
    // The channel is given away here, so running the same step again finds m_channel null and does
    // nothing.
    AddStoredChannel(*this, *document, std::move(m_channel));
    return CmdResult::Done;
}

} // namespace

CTavrinDoc* FindDocumentByTitle(const std::string& title)
{
    CTavrinDoc* found = nullptr;
    // The loop does not stop at a match, so with "Beach.png" and "Beach.jpg" both open and holding
    // channels, the later one in the list is returned for either title.
    for (CTavrinDoc* document : OpenDocuments())
        if (document->GetChannelCount() > 0 && TitleStem(document->GetTitle()) == TitleStem(title)) found = document;
    return found;
}

// --- From a colour channel ---

std::string CCreateSelectionFromChannelCmd::GetDescription(int) const
{
    return StoredText(SelectionCommandStrings::IDS_NEW_SELECTION);
}

void CCreateSelectionFromChannelCmd::Serialize(CArchive& ar)
{
    const int schema = SerializeCmdHead(*this, ar, kSchema);
    // Storing takes this branch too, so the bit form below is only ever read.
    if (ar.IsStoring() || schema >= 11) {
        OCFF::Serialize(ar, m_channel);
        return;
    }
    // Bits 1, 2 and 4 become channels 0, 1 and 2. Any other value, such as 3, leaves m_channel as
    // it was, which is -1 for a default-constructed command.
    DWORD bit = 0;
    OCFF::SerializeAsDWord(ar, bit);
    if (bit == 1) m_channel = 0;
    if (bit == 2) m_channel = 1;
    if (bit == 4) m_channel = 2;
}

void CCreateSelectionFromChannelCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CCreateSelectionFromChannelCmd*>(&other)) m_channel = source->m_channel;
}

int CCreateSelectionFromChannelCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document || !document->GetActiveLayer()) return CmdResult::NothingDone;
    const Kernel::CPtr<LockedBitmap> flat = CDocumentFlattener(document).FlattenOnWhite(false, true);
    if (!flat) return CmdResult::NothingDone;
    // The flattened bitmap keeps its colour channels in the reverse order.
    const int index = m_channel >= 0 && m_channel <= 2 ? 2 - m_channel : -1;
    // Channel 0 is fetched at index 2, 1 at 1 and 2 at 0; anything outside 0 to 2 asks for -1.
    const Kernel::CPtr<LockedBitmap> channel = flat->GetChannel(index);
    if (!channel) return CmdResult::NothingDone;
    CRegion region(8);
    region.AttachBitmap(CPoint(0, 0), channel.get());
    // Tested ahead of the hint and the undo record, so a document without a selection region
    // receives neither.
    if (!document->GetSelectionRegion()) return CmdResult::NothingDone;
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    AddStoredRecord(*this, *document, UndoType::SelectionEdit);
    if (!ReplaceSelection(*document, region, 8)) return CmdResult::NothingDone;
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}

// --- From the layer's alpha or mask ---

std::string CCreateSelectionFromLayerAlphaCmd::GetDescription(int) const
{
    return StoredText(SelectionCommandStrings::IDS_NEW_SELECTION);
}

int CCreateSelectionFromLayerAlphaCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const LockedBitmap* pixels = layer ? layer->GetBitmap() : nullptr;
    const Kernel::CPtr<LockedBitmap> alpha = pixels ? pixels->ExtractAlpha() : nullptr;
    // Alpha stays null when the document, layer or bitmap is absent, so this one test also guards
    // the uses of document and layer below.
    if (!alpha || !document->GetSelectionRegion()) return CmdResult::NothingDone;
    CRegion region(8);
    // The bitmap starts at the layer's corner, not the canvas origin, so the region needs that
    // offset to line up with the layer's pixels.
    region.AttachBitmap(layer->GetBounds().TopLeft(), alpha.get());
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    AddStoredRecord(*this, *document, UndoType::SelectionEdit);
    // Here the canvas mask takes the document's own depth, while the region added to it is 8-bit.
    if (!ReplaceSelection(*document, region, document->GetBitsPerChannel())) return CmdResult::NothingDone;
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}

std::string CCreateSelectionFromLayerMaskCmd::GetDescription(int) const
{
    return StoredText(SelectionCommandStrings::IDS_NEW_SELECTION);
}

int CCreateSelectionFromLayerMaskCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const CLayer* layer = document ? document->GetActiveLayer() : nullptr;
    const CRegion* mask = layer ? layer->GetMask() : nullptr;
    CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!mask || !selection) return CmdResult::NothingDone;
    document->SetModifiedAndUpdateAll(Hint::SelectionAboutToChange);
    AddStoredRecord(*this, *document, UndoType::SelectionEdit);
    // The mask is already a region, so it is combined straight into the emptied selection, without
    // the canvas-sized mask that ReplaceSelection lays down.
    selection->Empty();
    selection->Combine(*mask, CRegion::Add);
    document->SetModifiedAndUpdateAll(Hint::SelectionChanged);
    return CmdResult::Done;
}

// --- Store ---

std::string CSaveSelectionCmd::GetDescription(int) const
{
    return StoredText(SelectionCommandStrings::IDS_SAVE_SELECTION);
}

void CSaveSelectionCmd::Serialize(CArchive& ar)
{
    SerializeCmdHead(*this, ar, kSchema);
    // The destination pointer is not written, as it means nothing outside this session. An empty
    // title stands for the document the step runs on.
    OCFF::Serialize(ar, m_name);
    OCFF::Serialize(ar, m_title);
}

void CSaveSelectionCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CSaveSelectionCmd*>(&other)) {
        m_name = source->m_name;
        m_title = source->m_title;
        // The pointer is copied but not owned; whoever sets it must keep that document open until
        // Do has run.
        m_destination = source->m_destination;
    }
}

int CSaveSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    const CRegion* selection = document ? document->GetSelectionRegion() : nullptr;
    if (!selection || selection->IsEmpty()) return CmdResult::NothingDone;
    CTavrinDoc* destination = nullptr;
    // There are three ways to a destination: the dialog's choice, the document given in memory
    // when no title is recorded, or a search by the recorded title.
    if (IsInteractive()) {
        const auto& dialog = GetSelectionCommandHooks().saveSelectionDialog;
        SaveSelectionChoice choice{document, m_name, document};
        // Without an installed dialog, an interactive run counts as cancelled.
        if (!dialog || !dialog(choice)) return CmdResult::Cancelled;
        m_name = choice.name;
        destination = choice.document;
        // The title is recorded only for another document, so a step saved into its own document
        // replays into whichever document the macro runs on.
        if (destination && destination != document) m_title = destination->GetTitle();
    } else if (m_title.empty()) {
        destination = m_destination ? m_destination : document;
        if (destination != document) m_title = destination->GetTitle();
        // The pointer serves one run; after it, the title alone identifies another document, so a
        // document closed later is not reached through it.
        m_destination = nullptr;
    } else {
        destination = FindDocumentByTitle(m_title);
    }
    // Reached with null when the title matches no open document or the dialog's choice names none.
    if (!destination) return CmdResult::NothingDone;
    // The generated name is kept in the command, so the serialised step carries the name actually
    // used.
    if (m_name.empty()) m_name = AlphaChannelNameGenerator(document).GenerateName();

    auto copy = std::make_unique<CRegion>(*selection);
    copy->SetDropEmpty(false);
    auto channel = std::make_unique<CSelectionChannel>(std::move(copy), m_name);
    if (destination == document) {
        AddStoredChannel(*this, *document, std::move(channel));
        return CmdResult::Done;
    }
    // The nested step runs on the destination, which puts the undo record on that document instead
    // of this one.
    return RunNested(*destination, new CAddStoredChannelCmd(std::move(channel)));
}

// --- Load ---

CLoadSelectionCmd::CLoadSelectionCmd(CTavrinDoc* source, int channelId, DWORD mode)
    : m_combineMode(mode), m_source(source), m_channelId(channelId)
{
}

std::string CLoadSelectionCmd::GetDescription(int) const
{
    return StoredText(SelectionCommandStrings::IDS_LOAD_SELECTION);
}

void CLoadSelectionCmd::Serialize(CArchive& ar)
{
    SerializeCmdHead(*this, ar, kSchema);
    OCFF::Serialize(ar, m_name);
    OCFF::Serialize(ar, m_title);
    OCFF::SerializeAsDWord(ar, m_combineMode);
}

void CLoadSelectionCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CLoadSelectionCmd*>(&other)) {
        m_name = source->m_name;
        m_title = source->m_title;
        m_combineMode = source->m_combineMode;
        m_source = source->m_source;
        m_channelId = source->m_channelId;
    }
}

int CLoadSelectionCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    if (!document) return CmdResult::NothingDone;
    CTavrinDoc* source = nullptr;
    if (m_title.empty()) {
        source = m_source ? m_source : document;
        // As when saving, a title is recorded only for another document, and the pointer is
        // dropped after its first use.
        if (source != document) m_title = source->GetTitle();
        m_source = nullptr;
    } else {
        source = FindDocumentByTitle(m_title);
    }
    if (!source) return CmdResult::NothingDone;
    const CSelectionChannel* channel = nullptr;
    // The first run looks the channel up by id and records its name; from then on the name decides
    // and the id is ignored.
    if (m_name.empty()) {
        channel = source->FindChannelById(m_channelId);
        if (channel) m_name = channel->GetName();
    } else {
        channel = source->FindChannelByName(m_name);
    }
    if (!channel || !channel->GetRegion()) return CmdResult::NothingDone;
    // Only the local value is normalised; m_combineMode keeps what was given and is serialised
    // unchanged.
    const DWORD mode = m_combineMode == CombineMode::Replace || m_combineMode == CombineMode::Subtract ||
                               m_combineMode == CombineMode::Intersect
                           ? m_combineMode
                           : CombineMode::Add;
    // The nested command changes the selection; this one adds no undo event itself.
    RunNested(*document, new CCombineSelectionCmd(*channel->GetRegion(), mode));
    return CmdResult::Done;
}

// --- Delete ---

std::string CDeleteAlphaChannelCmd::GetDescription(int) const
{
    return StoredText(SelectionCommandStrings::IDS_DELETE_ALPHA_CHANNEL);
}

void CDeleteAlphaChannelCmd::Serialize(CArchive& ar)
{
    SerializeCmdHead(*this, ar, kSchema);
    OCFF::Serialize(ar, m_name);
}

void CDeleteAlphaChannelCmd::CopyFrom(const CCmd& other)
{
    CCmd::CopyFrom(other);
    if (const auto* source = dynamic_cast<const CDeleteAlphaChannelCmd*>(&other)) {
        m_name = source->m_name;
        m_index = source->m_index;
    }
}

CSelectionChannel* CDeleteAlphaChannelCmd::FindChannel(const CTavrinDoc& document) const
{
    // A recorded name wins over the index. Without one, a negative index means the channel being
    // edited, and gives null while the edit target is something else.
    if (!m_name.empty()) return document.FindChannelByName(m_name);
    if (m_index < 0)
        return document.GetEditTarget() == EditTarget::AlphaChannel ? document.GetActiveChannel() : nullptr;
    return m_index < document.GetChannelCount() ? document.GetChannel(m_index) : nullptr;
}

int CDeleteAlphaChannelCmd::Do()
{
    CTavrinDoc* document = GetDocument();
    CSelectionChannel* channel = document ? FindChannel(*document) : nullptr;
    if (!channel) return CmdResult::NothingDone;
    // Recorded before the channel goes, because the index is not serialised: a reloaded step can
    // find its channel only by this name.
    m_name = channel->GetName();
    const auto record = CreateUndoRecord<CUndoRemoveAlphaChannel>(document, UndoType::RemoveAlphaChannel);
    std::unique_ptr<CSelectionChannel> removed = document->RemoveChannel(channel);
    SelectEditChannel(*document, EditTarget::LayerPixels, true);
    if (record) {
        // Ownership of the removed channel passes to the undo record; without a record the channel
        // is destroyed when Do returns.
        record->SetChannel(std::move(removed));
        AddUndoEvent(record.get());
    }
    document->SetModifiedAndUpdateAll(Hint::AlphaChannelDeleted);
    return CmdResult::Done;
}
