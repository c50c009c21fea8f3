/*
 * Takes a snapshot of the image's colour mode, channel depth, layers and channel regions, and puts
 * all of it back on undo. The inverse is a second snapshot made before the first change, so redo
 * works in the same way.
 */
#include "src/undo/records/UndoSetImageColourMode.h"

#include "platform/schema/OCFF.h"
#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/HintFormatChange.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/document/hints/HintCodes.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoEditLayer.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CUndoSetImageColourMode, CUndoEvent, VERSIONABLE_SCHEMA | 10)

CUndoSetImageColourMode::CUndoSetImageColourMode() = default;

CUndoSetImageColourMode::CUndoSetImageColourMode(CTavrinDoc* document)
    : CUndoEvent(document, 0), m_layers(new CUndoEditLayer(document))
{
    if (!document) return;
    m_colourMode = document->GetColourMode();
    m_bitsPerChannel = document->GetBitsPerChannel();
    for (int i = 0; i < document->GetLayerCount(); ++i) m_layers->AddLayer(*document->GetLayer(i));
    for (int i = 0; i < document->GetChannelCount(); ++i) {
        const CRegion* region = document->GetChannel(i)->GetRegion();
        // A channel without a region still gets a null entry, so entry i keeps belonging to
        // channel i.
        m_channels.push_back(region ? std::make_unique<CRegion>(*region) : nullptr);
    }
}

CUndoSetImageColourMode::~CUndoSetImageColourMode() = default;

Kernel::CPtr<CUndoEvent> CUndoSetImageColourMode::Undo()
{
    if (!m_document) return nullptr;
    // Must come before the edits below, since the constructor copies the document's present state.
    const auto inverse = CreateUndoRecord<CUndoSetImageColourMode>(m_document, UndoType::SetImageColourMode);
    m_document->BeginEdit();
    m_document->SetColourMode(m_colourMode);
    m_document->SetBitsPerChannel(m_bitsPerChannel);
    // Runs after mode and depth are set back. Its own inverse is dropped, because the new snapshot
    // already covers the layers.
    if (m_layers) m_layers->Undo();
    // Stops at the shorter list: with 4 entries and 3 channels, only 0 to 2 are restored. Pairs
    // lacking a region on either side are left alone.
    for (int i = 0; i < int(m_channels.size()) && i < m_document->GetChannelCount(); ++i) {
        CRegion* region = m_document->GetChannel(i)->GetRegion();
        if (region && m_channels[size_t(i)]) region->Assign(*m_channels[size_t(i)]);
    }
    CHintFormatChange hint;
    hint.m_formatChanged = true;
    m_document->SetModifiedAndUpdateAll(Hint::LayerChanged, &hint);
    m_document->EndEdit();
    return inverse;
}

void CUndoSetImageColourMode::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    int schema = 10;
    OCFF::SerializeSchema(ar, schema);
    OCFF::Serialize(ar, m_colourMode);
    OCFF::Serialize(ar, m_bitsPerChannel);
    // On loading, only modes 0 to 3 and depths of 8 or 16 bits are accepted, before any layers are
    // read.
    if (ar.IsLoading() && (m_colourMode < 0 || m_colourMode > 3 || (m_bitsPerChannel != 8 && m_bitsPerChannel != 16)))
        throw CArchiveException(CArchiveException::genericException);
    std::unique_ptr<CUndoEditLayer> layers;
    if (ar.IsStoring()) {
        ar.WriteObject(m_layers.get());
    } else {
        // The unique_ptr owns the object until the CPtr takes it over; a missing layer record is
        // refused.
        layers.reset(static_cast<CUndoEditLayer*>(ar.ReadOwnedObject(CUndoEditLayer::GetThisClass())));
        if (!layers) throw CArchiveException(CArchiveException::genericException);
        m_layers = Kernel::CPtr<CUndoEditLayer>(layers.release());
    }
    const size_t count = UndoArchive::SerializeCount(ar, m_channels.size(), 1);
    m_channels.resize(count);
    for (std::unique_ptr<CRegion>& region : m_channels) UndoArchive::SerializeOwned(ar, region);
}
