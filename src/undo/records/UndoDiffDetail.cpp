/*
 * Keeps one layer's old state and converts its planes between old data and a difference.
 * CaptureLayer copies the layer, AddChangedRect settles the area, and StoreDifference XORs the
 * live planes into the copy; a second run over the same area and pixels gives back the old data
 * that RestoreInto needs. Changed area, plane bounds and clips are in document coordinates and are
 * shifted to a bitmap's origin only on access. Only the changed part of a plane is written, so
 * after reading its clip may be smaller than its bounds.
 */
#include "src/undo/records/UndoDiffDetail.h"

#include "platform/afx/Archive.h"
#include "platform/schema/OCFF.h"
#include "src/document/layer/FilterLayer.h"
#include "src/document/layer/Layer.h"
#include "src/document/layer/SpareBitmaps.h"
#include "src/undo/core/UndoArchive.h"
#include "src/undo/records/PlaneBitmaps.h"
#include "src/util/region/Region.h"

IMPLEMENT_SERIAL(CUndoDiffDetail, CObject, VERSIONABLE_SCHEMA | CUndoDiffDetail::kSchema)

namespace {

// Plane index 0, 1, 2 is the layer plane -1, -2, -3.
constexpr int PlaneOf(int index)
{
    return LayerPlane::Pixels - index;
}

// The pixel plane counts as present even when its bitmap is null, so code that needs the data
// tests the bitmap as well.
bool HasPlane(const CLayer& layer, int plane)
{
    switch (plane) {
    case LayerPlane::Mask: return layer.GetMask() != nullptr;
    case LayerPlane::HeightMap: return layer.GetHeightMap() != nullptr;
    default: return true;
    }
}

[[noreturn]] void Damaged()
{
    throw CArchiveException(CArchiveException::genericException);
}

} // namespace

CUndoDiffDetail::CUndoDiffDetail() = default;
CUndoDiffDetail::~CUndoDiffDetail()
{
    // The pixels of the copy serve the next copy of a layer of that size (paging out releases
    // a detail right after its command ran).
    if (m_copy) SpareBitmaps::Keep(m_copy->ReplaceBitmap(nullptr, LayerPlane::Pixels));
}

// The state and the layer id are not touched; the caller sets them. The changed rectangle starts
// as the union of the plane bounds, so a first edit that ends without a rectangle covers the old
// extent as well as the new one.
void CUndoDiffDetail::CaptureLayer(const CLayer& layer, int target, int groupIndex, int channelId)
{
    m_changed = CRect();
    for (int i = 0; i < kPlanes; ++i) {
        const int plane = PlaneOf(i);
        m_planes[i].bounds = HasPlane(layer, plane) ? layer.GetPlaneBounds(plane) : CRect();
        m_planes[i].clip = m_planes[i].bounds;
        m_changed |= m_planes[i].bounds;
    }
    const auto* filterLayer = target == LayerPlane::FilterMask ? dynamic_cast<const CFilterLayer*>(&layer) : nullptr;
    const CRegion* groupMask = filterLayer ? filterLayer->GetItemMask(groupIndex) : nullptr;
    m_groupMaskBounds = groupMask ? groupMask->GetBounds() : CRect();
    m_editTarget = target;
    m_groupIndex = groupIndex;
    m_channelId = channelId;
    m_copy.reset(layer.Duplicate());
    m_differenceStored = false;
}

void CUndoDiffDetail::AddChangedRect(const CLayer& layer, const CRect* rect)
{
    if (!rect) {
        m_changed |= layer.GetBounds();
        return;
    }
    const CRect moved = *rect + layer.GetTopLeft();
    // Before the first difference the rectangle replaces the captured union, which keeps the
    // stored area small. Afterwards it must grow: with 20 to 30 recorded and a new range of 0 to
    // 10 on a layer at 5, the result is 5 to 30.
    m_changed = m_differenceStored ? (m_changed | moved) : moved;
}

void CUndoDiffDetail::StoreDifference(const CLayer& layer)
{
    // During an edit the copy must stay plain old data, so nothing is mixed in.
    if (m_state == Editing || !m_copy) return;
    for (int i = 0; i < kPlanes; ++i) {
        const int plane = PlaneOf(i);
        LockedBitmap* data = m_copy->GetBitmap(plane);
        const LockedBitmap* present = layer.GetBitmap(plane);
        if (!data || !present || (plane == LayerPlane::Pixels && layer.IsVectorLayer())) continue;
        const CRect presentBounds = layer.GetPlaneBounds(plane);
        // XOR is its own inverse: old 0x5A and new 0x3C store 0x66, and 0x66 with 0x3C gives 0x5A
        // again. Pixels of the copy outside the live plane's bounds have no partner and remain old
        // data.
        const CRect area = m_changed & presentBounds & m_planes[i].clip;
        // Each bitmap has its own origin: for an area starting at 30, a clip at 10 and a live
        // plane at 20, column 20 of the copy meets column 10 of the layer.
        XorBitmapRect(*data, area - m_planes[i].clip.TopLeft(), *present, area - presentBounds.TopLeft());
    }
    // The flag stays set even when this call turned a difference back into old data, so the next
    // edit adds its rectangle to the area.
    m_differenceStored = true;
}

void CUndoDiffDetail::RestoreInto(CLayer& layer)
{
    if (!m_copy) return;
    struct Held {
        Kernel::CPtr<LockedBitmap> present;
        CRect presentBounds;
        Kernel::CPtr<LockedBitmap> recorded;
    } held[kPlanes];
    for (int i = 0; i < kPlanes; ++i) {
        const int plane = PlaneOf(i);
        // The live bitmap and its bounds are held before CopyFrom changes the layer; they supply
        // the parts of a plane that the copy does not hold.
        held[i].present = layer.GetBitmap(plane);
        held[i].presentBounds = layer.GetPlaneBounds(plane);
        // Taken out of the copy, so that CopyFrom does not duplicate them.
        held[i].recorded = m_copy->ReplaceBitmap(nullptr, plane);
    }
    layer.CopyFrom(*m_copy);
    for (int i = 0; i < kPlanes; ++i) {
        const int plane = PlaneOf(i);
        const LockedBitmap* like = held[i].present ? held[i].present.get() : held[i].recorded.get();
        // HasPlane is asked after CopyFrom, so it judges the layer in its restored form, and no
        // bitmap is given to a plane it lacks.
        if (!like || !HasPlane(layer, plane)) continue;
        const Kernel::CPtr<LockedBitmap> restored = ComposePlane(*like, m_planes[i].bounds, held[i].present.get(),
                                                                 held[i].presentBounds, held[i].recorded.get(),
                                                                 m_planes[i].clip);
        if (restored) layer.ReplaceBitmap(restored.get(), plane);
    }
}

void CUndoDiffDetail::Serialize(CArchive& ar)
{
    UndoArchive::SerializeSchema(ar, kSchema);
    UndoArchive::SerializeRect(ar, m_changed);
    for (Plane& plane : m_planes) UndoArchive::SerializeRect(ar, plane.bounds);
    UndoArchive::SerializeRect(ar, m_groupMaskBounds);
    UndoArchive::SerializeRect(ar, m_after);
    if (ar.IsStoring()) {
        ar << WORD(m_state) << m_layerId;
        // The copy goes without its plane data, which follows cut to the changed part.
        Kernel::CPtr<LockedBitmap> data[kPlanes];
        for (int i = 0; i < kPlanes; ++i) data[i] = m_copy ? m_copy->ReplaceBitmap(nullptr, PlaneOf(i)) : nullptr;
        const auto putBack = [&] {
            for (int i = 0; i < kPlanes; ++i)
                if (m_copy) m_copy->ReplaceBitmap(data[i].get(), PlaneOf(i));
        };
        // The planes go back on failure too, so that a failed write leaves the record able to
        // undo.
        try {
            ar.WriteObject(m_copy.get());
        } catch (...) {
            putBack();
            throw;
        }
        putBack();
    } else {
        WORD state = 0;
        ar >> state >> m_layerId;
        if (state > DifferenceStored) Damaged();
        m_state = state;
        UndoArchive::SerializeOwned(ar, m_copy);
        if (!m_copy || m_copy->GetBounds() != m_planes[0].bounds) Damaged();
    }
    OCFF::Serialize(ar, m_editTarget);
    OCFF::Serialize(ar, m_groupIndex);
    OCFF::Serialize(ar, m_channelId);
    SerializePlaneData(ar);
}

void CUndoDiffDetail::SerializePlaneData(CArchive& ar)
{
    for (int i = 0; i < kPlanes; ++i) {
        const int plane = PlaneOf(i);
        Plane& recorded = m_planes[i];
        if (ar.IsStoring()) {
            LockedBitmap* data = m_copy ? m_copy->GetBitmap(plane) : nullptr;
            const CRect part = (m_changed & recorded.clip) - recorded.clip.TopLeft();
            if (!data || part.IsRectEmpty()) {
                // A null object stands for a plane with nothing to store, so the reader still
                // finds one object for each plane.
                ar.WriteObject(nullptr);
                continue;
            }
            // SetClipRect returns the previous clip, which is set again after the write and on
            // failure; the narrowing serves only the archive.
            const CRect whole = data->SetClipRect(part);
            try {
                ar.WriteObject(data);
            } catch (...) {
                data->SetClipRect(whole);
                throw;
            }
            data->SetClipRect(whole);
            continue;
        }
        // The clip is not stored but derived as the writer cut it. Bounds of 0 to 100 and a change
        // from 90 to 120 give 90 to 100, so the data must be 10 wide.
        recorded.clip = m_changed & recorded.bounds;
        const Kernel::CPtr<LockedBitmap> data(
            static_cast<LockedBitmap*>(ar.ReadOwnedObject(RUNTIME_CLASS(LockedBitmap))));
        if (!data) continue;
        if (data->GetSize() != recorded.clip.Size() || !HasPlane(*m_copy, plane)) Damaged();
        m_copy->ReplaceBitmap(data.get(), plane);
    }
}
