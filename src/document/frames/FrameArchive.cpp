// The frame's archive record, schema 20, and the older schemas it still reads.
#include "src/document/frames/Frame.h"

#include "platform/schema/OCFF.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/LayerDocument.h"

namespace {
// Each constant is the first schema whose records hold the field. RecordBytes and ReadRecord must
// test the same constants, or the size check no longer fits what is read.
constexpr int kStateSince = 15;     // x, y, opacity, visible
constexpr int kEffectsSince = 18;
constexpr int kBlendModeSince = 19;
constexpr int kLayerIdSince = 17;   // before: the index of a top-level layer
constexpr int kMaskSince = 20;

// The fewest bytes one stored item takes at a schema.
ULONGLONG RecordBytes(int schema)
{
    // Schema 17 gives 16 + 16 = 32 bytes; schema 20 gives 16 + 16 + 4 + 10 + 2 = 48. The 10 mask
    // bytes are two one-byte flags and a point of 8.
    ULONGLONG bytes = schema >= kLayerIdSince ? 16 : 4;
    if (schema >= kStateSince) bytes += 16;
    if (schema >= kBlendModeSince) bytes += 4;
    if (schema >= kMaskSince) bytes += 10;
    if (schema >= kEffectsSince) bytes += 2; // at least the null object tag
    return bytes;
}
} // namespace

void CFrame::Serialize(CArchive& ar)
{
    ILayerDocument* document = ILayerDocument::FromArchive(ar);
    int schema = kSchema;
    OCFF::SerializeSchema(ar, schema);
    if (ar.IsStoring()) {
        std::vector<const FrameItem*> written;
        // The items are filtered first because their count goes ahead of them in the record. With
        // no document, all are written.
        for (const auto& item : m_items)
            if (!document || document->FindLayerById(item->m_layerId)) written.push_back(item.get());
        ar << m_delay << LONG(written.size());
        for (const FrameItem* item : written) {
            // This order is the file format and must match the order in which ReadRecord takes the
            // fields back.
            ar << item->m_layerId << item->m_position.x << item->m_position.y << LONG(item->m_opacity)
               << LONG(item->m_visible ? 1 : 0) << LONG(item->m_blendMode) << item->m_maskEnabled << item->m_maskLinked
               << item->m_maskPosition;
            ar.WriteObject(item->m_effects.get());
        }
        return;
    }
    if (schema < 1 || schema > kSchema) throw CArchiveException(CArchiveException::badSchema);
    LONG count = 0;
    ar >> m_delay >> count;
    if (count < 0) throw CArchiveException(CArchiveException::genericException);
    // Three schema 20 records need at least 3 * 48 = 144 bytes. The check stands before
    // RemoveAllItems, so a throw here leaves the old items in place, though the delay is already
    // replaced.
    ar.EnsureAvailable(ULONGLONG(count), RecordBytes(schema));
    RemoveAllItems();
    for (LONG i = 0; i < count; ++i) ReadRecord(ar, schema, document);
}

void CFrame::ReadRecord(CArchive& ar, int schema, ILayerDocument* document)
{
    // May stay null. The rest of the record is read all the same, because the next record starts
    // only after it.
    CLayer* layer = nullptr;
    if (schema >= kLayerIdSince) {
        GUID id;
        ar >> id;
        layer = document ? document->FindLayerById(id) : nullptr;
    } else {
        LONG index = 0;
        ar >> index;
        layer = document ? document->GetLayer(index) : nullptr;
    }
    auto values = std::make_unique<FrameItem>();
    // FrameItem starts hidden, and records before schema 15 store no visibility, so they would
    // otherwise read as hidden.
    values->m_visible = true;
    values->m_opacity = 0;
    if (schema >= kStateSince) {
        LONG opacity = 0, visible = 0;
        ar >> values->m_position >> opacity >> visible;
        values->m_opacity = opacity;
        // The writer stores 1 or 0; a value other than 1 reads as hidden.
        values->m_visible = visible == 1;
    }
    if (schema >= kBlendModeSince) {
        LONG mode = 0;
        ar >> mode;
        values->m_blendMode = mode;
    }
    if (schema >= kMaskSince) ar >> values->m_maskEnabled >> values->m_maskLinked >> values->m_maskPosition;
    // The item owns the effects as soon as they are read, so they are freed when the record is
    // skipped or refused.
    if (schema >= kEffectsSince)
        values->m_effects.reset(static_cast<CLayerEffects*>(ar.ReadOwnedObject(RUNTIME_CLASS(CLayerEffects))));
    // A record that names no layer of the document makes no item.
    if (layer && !AddReadItem(*layer, std::move(values))) throw CArchiveException(CArchiveException::genericException);
}
