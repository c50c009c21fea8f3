/*
 * Records pixel edits as layer copies XORed against the edited layer, and plays them back on undo.
 * An edit runs Begin, change, End: Begin takes or recovers the old data, and End folds the new
 * data in, so that the copy holds a difference. Undo runs the same pair on a fresh record around
 * each restore, which yields the redo record. Details are found by layer id; a null id stands for
 * an alpha channel, which is edited through a temporary layer.
 */
#include "src/undo/records/UndoDiff.h"

#include "src/document/channels/SelectionChannel.h"
#include "src/document/doc/TavrinDoc.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/core/UndoTypes.h"
#include "src/undo/records/UndoFactory.h"
#include "src/util/region/Region.h"
#include "src/document/hints/HintCodes.h"

IMPLEMENT_SERIAL(CUndoDiff, CUndoEvent, VERSIONABLE_SCHEMA | 10)

namespace {
// The layer showing a stored channel's mask (sharing it), or null.
std::unique_ptr<CLayer> ChannelLayer(const CTavrinDoc* document, int channelId)
{
    const CSelectionChannel* channel = document ? document->FindChannelById(channelId) : nullptr;
    return channel ? channel->CreateLayer() : nullptr;
}
} // namespace

CUndoDiff::~CUndoDiff() = default;

CUndoDiffDetail* CUndoDiff::FindDetail(const GUID& layerId) const
{
    for (const auto& detail : m_details)
        if (detail->GetLayerId() == layerId) return detail.get();
    return nullptr;
}

CUndoDiffDetail& CUndoDiff::Append(std::unique_ptr<CUndoDiffDetail> detail)
{
    m_details.push_back(std::move(detail));
    return *m_details.back();
}

void CUndoDiff::BeginLayerEdit(CLayer* layer, int target, int groupIndex, int channelId)
{
    if (target == EditTarget::AlphaChannel) {
        const std::unique_ptr<CLayer> channelLayer = ChannelLayer(m_document, channelId);
        if (!channelLayer) return;
        auto detail = std::make_unique<CUndoDiffDetail>();
        // No layer id is set here, so the detail keeps the null id by which EndLayerEdit and
        // RestoreDetail recognise an alpha channel.
        detail->CaptureLayer(*channelLayer, target, groupIndex, channelId);
        detail->SetState(CUndoDiffDetail::Editing);
        Append(std::move(detail));
        return;
    }
    if (!layer) return;
    CUndoDiffDetail* detail = FindDetail(layer->GetId());
    if (detail) {
        // The XOR must come before the switch to Editing, since StoreDifference does nothing in
        // that state. If an earlier Begin is still open, the copy is already old data and is left
        // alone.
        detail->StoreDifference(*layer);
    } else {
        auto created = std::make_unique<CUndoDiffDetail>();
        created->CaptureLayer(*layer, target, groupIndex, -1);
        created->SetLayerId(layer->GetId());
        detail = &Append(std::move(created));
    }
    detail->SetState(CUndoDiffDetail::Editing);
}

void CUndoDiff::EndLayerEdit(CLayer* layer, const CRect* rect)
{
    CUndoDiffDetail* detail = layer ? FindDetail(layer->GetId()) : nullptr;
    if (!detail || layer->GetId().IsNull()) {
        // An alpha-channel edit: its detail carries no layer id.
        CUndoDiffDetail* channelDetail = FindDetail(GUID());
        if (!channelDetail) return;
        const std::unique_ptr<CLayer> channelLayer = ChannelLayer(m_document, channelDetail->GetChannelId());
        if (!channelLayer) return;
        channelDetail->SetState(CUndoDiffDetail::DifferenceStored);
        channelDetail->AddChangedRect(*channelLayer, rect);
        channelDetail->StoreDifference(*channelLayer);
        channelDetail->SetAfterBounds(channelLayer->GetBounds());
        return;
    }
    // StoreDifference ignores a detail that is still Editing, so the state changes first. The
    // rectangle is settled before the XOR, which covers only the changed area.
    detail->SetState(CUndoDiffDetail::DifferenceStored);
    detail->AddChangedRect(*layer, rect);
    detail->StoreDifference(*layer);
    detail->SetAfterBounds(layer->GetBounds());
}

void CUndoDiff::RecordFromCopy(CLayer* layer, const CLayer& oldCopy, int target, int groupIndex, const CRect* rect)
{
    if (!layer) return;
    CUndoDiffDetail* detail = FindDetail(layer->GetId());
    if (!detail) {
        detail = &Append(std::make_unique<CUndoDiffDetail>());
        detail->SetLayerId(layer->GetId());
    }
    // Capturing again replaces an existing detail's copy and clears its stored-difference flag, so
    // a given rectangle then takes the place of the old one instead of growing it.
    detail->CaptureLayer(oldCopy, target, groupIndex, -1);
    detail->SetState(CUndoDiffDetail::DifferenceStored);
    detail->AddChangedRect(*layer, rect);
    detail->StoreDifference(*layer);
    detail->SetAfterBounds(layer->GetBounds());
}

Kernel::CPtr<CUndoEvent> CUndoDiff::Undo()
{
    const Kernel::CPtr<CUndoDiff> inverse = CreateUndoRecord<CUndoDiff>(m_document, UndoType::Diff);
    for (const auto& detail : m_details) RestoreDetail(*detail, inverse.get());
    // RestoreInto takes the planes out of the copies, so a detail cannot serve a second undo.
    m_details.clear();
    if (m_document) m_document->SetModifiedAndUpdateAll(Hint::LayerChanged);
    return inverse;
}

void CUndoDiff::RestoreDetail(CUndoDiffDetail& detail, CUndoDiff* inverse)
{
    if (!m_document || !detail.GetCopy()) return;
    const bool channel = detail.GetLayerId().IsNull();
    CSelectionChannel* channelObject = channel ? m_document->FindChannelById(detail.GetChannelId()) : nullptr;
    std::unique_ptr<CLayer> channelLayer = channelObject ? channelObject->CreateLayer() : nullptr;
    CLayer* layer = channel ? channelLayer.get() : m_document->FindLayerById(detail.GetLayerId());
    if (!layer) return;

    detail.GetCopy()->SetDocument(m_document);
    // The inverse has to copy the layer before RestoreInto changes it. StoreDifference then needs
    // the layer as the edit left it, to turn the difference back into old data.
    if (inverse)
        inverse->BeginLayerEdit(layer, detail.GetEditTarget(), detail.GetGroupIndex(), detail.GetChannelId());
    detail.StoreDifference(*layer);
    detail.RestoreInto(*layer);
    // The restore changed the temporary layer, so its bitmap and position go back to the channel's
    // region. This must precede EndLayerEdit, which builds a new layer from the channel to read
    // the restored mask.
    if (channelObject) {
        CRegion* region = channelObject->GetRegion();
        region->ReplaceBitmap(layer->GetBitmap());
        region->MoveTo(layer->GetTopLeft());
    }
    if (inverse) {
        // EndLayerEdit expects layer coordinates and adds the top-left back. With a changed left
        // edge of 30 and a restored layer at 10, it is given 20, which becomes 30 again.
        const CRect changed = detail.GetChangedRect() - layer->GetTopLeft();
        inverse->EndLayerEdit(layer, &changed);
    }
}

std::int64_t CUndoDiff::GetMemorySize() const
{
    std::int64_t bytes = 104;
    for (const auto& detail : m_details) bytes += 216 + (detail->GetCopy() ? detail->GetCopy()->GetMemoryUsage() : 0);
    return bytes;
}

void CUndoDiff::Serialize(CArchive& ar)
{
    CUndoEvent::Serialize(ar);
    UndoArchive::SerializeSchema(ar, 10);
    const size_t count = UndoArchive::SerializeCount(ar, m_details.size(), 2);
    if (ar.IsStoring()) {
        for (const auto& detail : m_details) ar.WriteObject(detail.get());
        return;
    }
    m_details.clear();
    for (size_t n = 0; n < count; ++n) {
        std::unique_ptr<CUndoDiffDetail> detail(
            static_cast<CUndoDiffDetail*>(ar.ReadOwnedObject(RUNTIME_CLASS(CUndoDiffDetail))));
        // A null object counts as damage, because the loops over the details dereference them
        // without a test.
        if (!detail) throw CArchiveException(CArchiveException::genericException);
        m_details.push_back(std::move(detail));
    }
}
